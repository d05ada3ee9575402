// The review queue: made, uploaded and edited games, clips and photos waiting for a decision,
// mixed with open reports; a detail pane with the AI's proposals the reviewer may override.
import type { AdminInsights, ReportPage, ReviewItem, ReviewQueue, ReportView } from '../../contract';
import { elem, icon, type Child } from '../../ui/elem';
import { safeImageUrl } from '../../ui/url';
import { ageLabel, dueLabel, ownerLabel } from '../format';
import {
  ageRatings, categoryLabels, inputLabels, label, modeDetailLabels, modeListLabels, orientationLabels,
  reportReasonLabels, reportTargetLabels, reviewKindLabels,
} from '../labels';
import { entriesOf, mergeQueue, queueTabs, tabCount, visibleTabs, type QueueCounts, type QueueEntry, type QueueTab } from '../queue';
import { adminPager, button, chip, emptyNote, panel, quoted, runAdminAction, safeLink, select, setChildren, textArea, type PageContext } from '../widgets';

type Picks = { category?: string; age?: string };



const kindIcon = (kind: string): string =>
  kind === 'report' ? 'flag' : kind === 'clip' ? 'movie' : kind === 'photo' ? 'photo_camera' : 'sports_esports';

export function reviewPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let tab: QueueTab = 'all';
  let items: ReviewItem[] = [];
  let reports: ReportView[] = [];
  let counts: QueueCounts | null = null;
  let selected: string | null = null;
  let noteShown = false;
  const picks = new Map<string, Picks>();

  const tabs = elem('div', { class: 'adm-tabs', role: 'tablist', 'aria-label': 'Kuyruk' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'review-list' });
  const detail = elem('section', { class: 'adm-detail', 'data-testid': 'review-detail', 'aria-live': 'polite' });
  const note = textArea({ placeholder: 'Not (oyuncuya gider). Reddederken ve düzeltme isterken zorunlu.', 'aria-label': 'Not', 'data-testid': 'decision-note' });

  const pager = adminPager<ReviewItem>(
    (cursor) => ctx.client.get<ReviewQueue>(`/admin/review${ctx.client.q({ kind: 'all', limit: 50, cursor })}`),
    (page, append) => {
      items = append ? [...items, ...page] : page;
      void loadReports();
    },
    ctx,
  );

  async function loadReports(): Promise<void> {
    try {
      reports = (await ctx.client.get<ReportPage>(`/admin/reports${ctx.client.q({ state: 'open', limit: 50 })}`)).items;
    } catch {
      reports = [];
    }
    if (alive) render();
  }

  function render(): void {
    const entries = mergeQueue(items, reports);
    tabs.replaceChildren(
      ...visibleTabs(entries, counts).map((id) => {
        const text = `${label(Object.fromEntries(queueTabs), id)} · ${tabCount(entries, id, counts)}${id === 'all' && pager.hasMore() ? '+' : ''}`;
        return elem(
          'button',
          {
            type: 'button',
            role: 'tab',
            class: `adm-chip tab${id === tab ? ' on' : ''}`,
            'aria-selected': String(id === tab),
            'data-testid': `tab-${id}`,
            onclick: () => {
              tab = id;
              selected = null;
              render();
            },
          },
          text,
        );
      }),
    );
    const shown = entriesOf(entries, tab);
    if (!shown.some((entry) => entry.id === selected)) selected = shown[0]?.id ?? null;
    list.replaceChildren(...(shown.length ? shown.map(row) : [emptyNote('Bekleyen yok.')]));
    drawDetail(shown.find((entry) => entry.id === selected) ?? null);
  }

  function row(entry: QueueEntry): HTMLElement {
    const on = entry.id === selected;
    const shot = entry.type === 'review' ? safeImageUrl(entry.item.shots[0]) : null;
    const fallback = icon(kindIcon(entry.kind));
    // A shot that fails to load gives way to the kind's icon rather than a broken picture.
    const thumb = shot
      ? elem('img', { src: shot, alt: '', width: 48, height: 48, loading: 'lazy', onerror: (event: Event) => (event.target as Element).replaceWith(fallback) })
      : fallback;
    let title: string;
    let second: string;
    let time: HTMLElement;
    if (entry.type === 'review') {
      const { item } = entry;
      title = item.title;
      second = [label(reviewKindLabels, item.kind), item.kind === 'make' && item.mode ? label(modeListLabels, item.mode) : null, ownerLabel(item.owner)]
        .filter(Boolean)
        .join(' · ');
      const late = item.dueAt < ctx.now();
      time = elem('span', { class: `adm-time ${on ? 'sel' : late ? 'bad' : 'muted'}` }, ageLabel(item.createdAt, ctx.now()));
    } else {
      const { report } = entry;
      const target = label(reportTargetLabels, report.target.type);
      title = report.text ? `${target}: "${report.text.slice(0, 40)}"` : target;
      second = ['Şikayet', `${report.count ?? 1} bildirim`, report.reason === 'other' ? null : label(reportReasonLabels, report.reason)]
        .filter(Boolean)
        .join(' · ');
      const due = dueLabel(report.dueAt, ctx.now());
      time = elem('span', { class: `adm-time ${due.late ? 'bad' : 'love'}` }, due.text);
    }
    return elem(
      'button',
      {
        type: 'button',
        class: `qx-item adm-item${on ? ' on' : ''}`,
        'aria-pressed': String(on),
        'data-testid': `row-${entry.id}`,
        onclick: () => {
          selected = entry.id;
          noteShown = false;
          render();
        },
      },
      elem('span', { class: 'adm-thumb' }, thumb),
      elem('span', { class: 'adm-item-text' }, elem('b', null, title), elem('small', null, second)),
      time,
    );
  }

  function drawDetail(entry: QueueEntry | null): void {
    if (!entry) detail.replaceChildren(emptyNote('Kuyruk boş. Bekleyen bir şey yok.'));
    else if (entry.type === 'report') setChildren(detail, ...reportDetail(entry.report));
    else setChildren(detail, ...itemDetail(entry.item));
  }

  function reportDetail(report: ReportView): Child[] {
    const due = dueLabel(report.dueAt, ctx.now());
    return [
      elem(
        'header',
        { class: 'adm-dhead' },
        elem('span', { class: 'adm-big-icon' }, icon('flag')),
        elem('div', null,
          elem('h2', null, `${label(reportTargetLabels, report.target.type)}: ${report.target.id}`),
          elem('p', { class: 'adm-meta' }, [label(reportReasonLabels, report.reason), ownerLabel(report.reporter), ageLabel(report.createdAt, ctx.now()), due.text].join(' · ')),
          elem('a', { href: '#/reports', class: 'adm-link', 'data-testid': 'open-reports' }, 'Şikayetler'),
        ),
      ),
      report.text ? panel('ŞİKAYET METNİ', elem('p', { class: 'adm-quote' }, quoted(report.text))) : null,
    ];
  }

  function preview(item: ReviewItem): Child {
    const target = safeLink(item.previewUrl);
    if (!target) return null;
    const poster = safeImageUrl(item.shots[0]) ?? undefined;
    if (item.kind === 'clip') return elem('video', { src: target, controls: true, preload: 'metadata', playsinline: true, poster, class: 'adm-media' });
    if (item.kind === 'photo') {
      const src = safeImageUrl(target);
      return src ? elem('img', { src, alt: item.title, class: 'adm-media' }) : null;
    }
    return elem(
      'a',
      { href: target, target: '_blank', rel: 'noopener noreferrer', class: 'adm-btn', 'data-testid': 'open-game' },
      icon('open_in_new'),
      elem('span', null, 'Oyunu aç'),
    );
  }

  function pickChip(item: ReviewItem, which: 'category' | 'age'): HTMLElement {
    const proposal = which === 'category' ? item.ai!.category : item.ai!.age;
    const current = picks.get(item.id)?.[which] ?? proposal;
    const options: [string, string][] =
      which === 'category' ? Object.entries(categoryLabels) : ageRatings.map((age) => [age, age]);
    const text = which === 'category' ? label(categoryLabels, current) : current;
    const chipButton = elem(
      'button',
      { type: 'button', class: 'adm-chip pick', 'data-testid': `pick-${which}`, 'aria-label': `${which === 'category' ? 'Kategori' : 'Yaş'}: ${text}` },
      text,
      icon('expand_more'),
    );
    chipButton.addEventListener('click', () => {
      const chooser = select(options, current, { 'data-testid': `pick-${which}-select`, 'aria-label': which === 'category' ? 'Kategori' : 'Yaş' });
      let done = false;
      const finish = (): void => {
        if (done) return;
        done = true;
        render();
      };
      chooser.addEventListener('change', () => {
        picks.set(item.id, { ...picks.get(item.id), [which]: chooser.value });
        finish();
      });
      chooser.addEventListener('blur', finish);
      chipButton.replaceWith(chooser);
      chooser.focus();
      (chooser as HTMLSelectElement & { showPicker?: () => void }).showPicker?.call(chooser);
    });
    return chipButton;
  }

  function itemDetail(item: ReviewItem): Child[] {
    const now = ctx.now();
    const cover = safeImageUrl(item.shots[0]);
    const prompt = item.findings.find((finding) => finding.rule === 'prompt');
    const checks = item.findings.filter((finding) => finding.rule !== 'prompt');
    const meta = [
      ownerLabel(item.owner),
      item.kind === 'make' && item.mode ? label(modeDetailLabels, item.mode) : label(reviewKindLabels, item.kind),
      item.version ? `v${item.version}` : null,
      ageLabel(item.createdAt, now),
    ].filter(Boolean).join(' · ');
    const ai = item.ai
      ? panel(
          'YAPAY ZEKANIN SEÇTİKLERİ',
          elem('div', { class: 'adm-chips' },
            pickChip(item, 'category'),
            pickChip(item, 'age'),
            chip(label(orientationLabels, item.ai.orientation)),
            item.ai.input ? chip(label(inputLabels, item.ai.input)) : null,
          ),
          elem('p', { class: 'adm-note' }, 'Yaşı ve kategoriyi burada değiştirebilirsin.'),
        )
      : null;
    const checkIcon = { info: 'check_circle', warn: 'warning', block: 'error' } as const;
    const auto = panel(
      'OTOMATİK KONTROLLER',
      ...(checks.length
        ? checks.map((finding) =>
            elem('p', { class: `adm-check ${finding.severity}` }, icon(checkIcon[finding.severity]), elem('span', null, finding.detail || finding.rule.replace(/_/g, ' '))),
          )
        : [elem('p', { class: 'adm-note' }, 'Otomatik kontrol bir şey bulmadı.')]),
    );
    const maker = item.kind === 'make' || item.maker ? makerPanel(item) : null;
    const more = item.kind === 'clip' ? [] : item.shots.slice(1).map(safeImageUrl).filter((src): src is string => !!src);
    const reject = button('Reddet', { tone: 'danger', testid: 'reject' });
    const fix = button('Düzeltme iste', { testid: 'request-fix' });
    const approve = button('Onayla ve yayınla', { tone: 'primary', testid: 'approve' });
    reject.addEventListener('click', () => void decide(item, 'reject', reject));
    fix.addEventListener('click', () => void decide(item, 'fix', fix));
    approve.addEventListener('click', () => void decide(item, 'approve', approve));
    return [
      elem('header', { class: 'adm-dhead' },
        cover ? elem('img', { src: cover, alt: '', class: 'adm-cover' }) : null,
        elem('div', null, elem('h2', null, item.title), elem('p', { class: 'adm-meta' }, meta), preview(item)),
      ),
      prompt ? panel('OYUNCUNUN CÜMLESİ', elem('p', { class: 'adm-quote' }, quoted(prompt.detail))) : null,
      elem('div', { class: 'adm-cols' }, ai, auto),
      maker,
      more.length ? elem('div', { class: 'adm-shots' }, ...more.map((src) => elem('img', { src, alt: '', loading: 'lazy' }))) : null,
      noteShown ? note : null,
      elem('div', { class: 'adm-actions' }, reject, fix, approve),
    ];
  }

  function makerPanel(item: ReviewItem): HTMLElement {
    const { owner, maker } = item;
    const face = safeImageUrl(owner.photoUrl);
    const stat = (n: number | string, word: string): HTMLElement => elem('span', { class: 'adm-stat' }, elem('b', null, String(n)), ` ${word}`);
    return elem('section', { class: 'adm-panel adm-maker' },
      face ? elem('img', { src: face, alt: '', class: 'adm-avatar' }) : elem('span', { class: 'adm-avatar', 'aria-hidden': 'true' }, owner.displayName.charAt(0)),
      elem('div', null,
        elem('small', { class: 'adm-label' }, 'YAPAN OYUNCU'),
        elem('b', null, ownerLabel(owner)),
        maker
          ? elem('div', { class: 'adm-stats' }, stat(maker.published, 'yayında oyun'), stat(maker.rejected, 'red'), stat(maker.reports, 'şikayet'), stat(`${maker.accountDays} g`, 'hesap'))
          : null,
      ),
    );
  }

  async function decide(item: ReviewItem, choice: 'reject' | 'fix' | 'approve', pressed: HTMLButtonElement): Promise<void> {
    const text = note.value.trim();
    if (choice !== 'approve' && text.length < 3) {
      noteShown = true;
      render();
      note.focus();
      ctx.toast('Önce oyuncuya gidecek kısa bir gerekçe yaz.', 'bad');
      return;
    }
    const body: Record<string, unknown> = { decision: choice === 'approve' ? 'approve' : 'reject', note: text };
    const pick = picks.get(item.id);
    if (choice === 'approve' && item.ai && pick?.age && pick.age !== item.ai.age) body.ageRating = pick.age;
    if (choice === 'approve' && item.ai && pick?.category && pick.category !== item.ai.category) body.category = pick.category;
    const ok = await runAdminAction(ctx, pressed, () => ctx.client.post(`/admin/review/${item.kind}/${encodeURIComponent(item.id)}`, ctx.client.cmd(body)));
    if (!alive) return;
    if (!ok) {
      void pager.reset();
      return;
    }
    ctx.toast(
      choice === 'reject'
        ? 'Reddedildi, oyuncuya haber verildi.'
        : choice === 'fix'
          ? 'Düzeltme istendi, oyun özel kaldı; oyuncu değiştirip yeniden gönderebilir.'
          : 'Onaylandı.',
    );
    items = items.filter((other) => !(other.kind === item.kind && other.id === item.id));
    note.value = '';
    noteShown = false;
    selected = null;
    render();
  }

  ctx.client.get<AdminInsights>('/admin/insights').then(
    (insights) => {
      if (!alive) return;
      counts = { pending: insights.reviewQueue.pending, open: insights.reports.open };
      render();
    },
    () => undefined,
  );
  void pager.reset();
  render();

  const el = elem(
    'div',
    { class: 'adm-split' },
    elem('section', { class: 'adm-pane' }, elem('h1', null, 'İnceleme kuyruğu'), tabs, list, pager.el),
    detail,
  );
  return { el, destroy: () => void (alive = false) };
}
