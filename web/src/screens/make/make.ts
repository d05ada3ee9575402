// The make tab, a chunk of its own: the form without an id, else the job with that id, followed
// until it ends. The job lives on the service, so leaving and coming back resumes following it.
import '../forms.css';
import './make.css';
import type { MakeView } from '../../contract';
import { t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import type { TabRoute } from '../../router/route';
import { elem } from '../../ui/elem';
import { releaseLabels } from '../../ui/labels';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { loadingIndicator } from '../../ui/status';
import { failedView, lostView, readyView } from './ends';
import { makeForm } from './form';
import { MakeRequestKeys, isMakeTerminal, pollMake } from './logic';
import { homeLink, makeHeader } from './parts';
import { workingView } from './working';

export const MAKE_POLL_MS = 1500;

export function makeScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const el = elem('div', { class: 'mk-screen', 'data-testid': 'tab-make' });
  const alive = ctx.isAlive;
  // Each view bumps the token; answers meant for an earlier view are dropped.
  let token = 0;
  const keys = new MakeRequestKeys();

  function show(node: Node): void {
    releaseLabels(el);
    el.replaceChildren(node);
  }

  const waiting = () => elem('div', { class: 'mk-job' }, makeHeader(homeLink()), loadingIndicator(ctx.disposables));

  function started(make: MakeView): void {
    // A new version keeps the job's id, so the route may stay as it is.
    if (route.rest[0] === make.id) void followJob(make.id);
    ctx.navigate({ name: 'tab', id: 'make', rest: [make.id] });
  }

  function showForm(editOf?: MakeView): void {
    const mine = ++token;
    const current = () => alive() && mine === token;
    void loadInto(
      el,
      current,
      () => ctx.api.makeQuote(),
      (quote) => makeForm(ctx, { quote, keys, onStarted: started, alive: current, ...(editOf ? { editOf } : {}) }),
      { placeholder: waiting(), owner: ctx.disposables },
    );
  }

  async function editJob(make: MakeView): Promise<void> {
    const mine = ++token;
    show(waiting());
    try {
      const quote = await ctx.api.makeQuote();
      if (!alive() || mine !== token) return;
      show(makeForm(ctx, { quote, keys, editOf: make, onStarted: started, alive: () => alive() && mine === token }));
    } catch (error) {
      console.warn('[make] quote failed', error);
      if (!alive() || mine !== token) return;
      showToast(t('common.error'));
      void showEnd(make, mine);
    }
  }

  async function showEnd(make: MakeView, mine: number): Promise<void> {
    if (make.state !== 'done') return show(failedView(make));
    const view = await readyView(ctx, make, { onEdit: (job) => void editJob(job), alive: () => alive() && mine === token });
    if (view) show(view);
  }

  async function followJob(id: string): Promise<void> {
    const mine = ++token;
    const current = () => alive() && mine === token;
    show(waiting());
    try {
      const first = await ctx.api.makeGet(id);
      if (!current()) return;
      if (isMakeTerminal(first.state)) return await showEnd(first, mine);
      const working = workingView(first);
      show(working.el);
      const end = await pollMake(() => ctx.api.makeGet(id), working.update, { alive: current, intervalMs: MAKE_POLL_MS });
      if (end && current()) await showEnd(end, mine);
    } catch (error) {
      // Not knowing how the job is doing is not a failed job: offer to look again.
      console.warn('[make] job unreadable', error);
      if (current()) show(lostView(() => void followJob(id)));
    }
  }

  const id = route.rest[0];
  if (id) void followJob(id);
  else showForm();
  return { el };
}
