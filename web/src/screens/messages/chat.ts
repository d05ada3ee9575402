// One conversation: the peer in the header, the log of bubbles, and the bar to write in. The log
// asks for new messages every five seconds while the page is visible.
import { isApiError } from '../../api/errors';
import { interval } from '../../base/clock';
import type { MessageView, UserCard } from '../../contract';
import { t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { userHref } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { hxHeader } from '../../ui/hx';
import { liveAttr, liveText } from '../../ui/labels';
import { showToast } from '../../ui/sheet';
import { inlineError, skeletonList } from '../../ui/status';
import { withAgeGate } from '../ageGate';
import { openReportSheet, userMoreButton } from '../social';
import { mergeMessages } from './conversations';

export const POLL_MS = 5000;
const MAX_LENGTH = 1000;

const sendRefusals: Readonly<Record<string, string>> = { NOT_MUTUAL: 'messages.mutualOnly', MUTED: 'messages.muted' };

export function chatView(ctx: ScreenContext, id: string, isAlive: () => boolean): HTMLElement {
  const listRoute: TabRoute = { name: 'tab', id: 'messages', rest: [] };
  let held: MessageView[] = [];
  let loaded = false;
  let loading = false;
  let sending = false;

  const header = hxHeader('', { back: routeHref(listRoute), size: 22, fade: true });
  const log = elem('div', { class: 'chat-log', 'data-testid': 'chat-log', 'aria-live': 'polite' }, skeletonList(2, 'row', ctx.disposables));
  const input = elem('input', { class: 'qx-inp', type: 'text', maxlength: MAX_LENGTH, 'data-testid': 'chat-input' });
  liveAttr(liveAttr(input, 'placeholder', 'messages.placeholder'), 'aria-label', 'messages.placeholder');
  const send = liveAttr(
    elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'chat-send' }, icon('send')),
    'aria-label',
    'messages.send',
  );
  const root = elem(
    'div',
    { class: 'tab-body hx chat', 'data-testid': 'tab-conversation', 'data-conv': id },
    header,
    log,
    elem('div', { class: 'chat-bar' }, input, send),
  );

  function bubble(message: MessageView): HTMLElement {
    const report = message.mine
      ? null
      : liveAttr(
          elem(
            'button',
            {
              class: 'flag',
              type: 'button',
              'data-testid': 'msg-report',
              onclick: () =>
                openReportSheet({
                  type: 'message',
                  id: message.id,
                  label: t('report.messageFrom', { name: message.from }),
                  handle: message.from,
                  owner: ctx.disposables,
                }),
            },
            icon('flag'),
          ),
          'aria-label',
          'report.message',
        );
    return elem(
      'div',
      { class: `bubble ${message.mine ? 'me' : 'them'}`, 'data-testid': 'msg', 'data-id': message.id },
      elem('span', null, message.text),
      report,
    );
  }

  function render(): void {
    if (held.length === 0) {
      log.replaceChildren(liveText(elem('p', { class: 'chat-empty', 'data-testid': 'chat-empty' }), 'messages.chatEmpty'));
    } else {
      log.replaceChildren(...held.map(bubble));
    }
    log.scrollTop = log.scrollHeight;
  }

  function showPeer(peer: UserCard): void {
    const title = header.querySelector('.title')!;
    title.replaceChildren(elem('a', { class: 'peer', href: userHref(peer.handle) }, peer.displayName));
    header.append(userMoreButton(peer.handle, () => ctx.navigate(listRoute), ctx.disposables));
  }

  async function load(): Promise<void> {
    // A slow answer must not stack another request behind it.
    if (loading) return;
    loading = true;
    try {
      const page = await ctx.api.messages(id);
      if (!isAlive()) return;
      held = mergeMessages(held, page.items);
      loaded = true;
      render();
    } catch (error) {
      if (!isAlive()) return;
      if (isApiError(error, 'NOT_FOUND')) ctx.navigate(listRoute);
      else if (!loaded) log.replaceChildren(inlineError(() => void load(), error));
    } finally {
      loading = false;
    }
  }

  async function submit(): Promise<void> {
    if (sending) return;
    const text = input.value.trim();
    if (!text) return;
    sending = true;
    send.disabled = true;
    try {
      const message = await withAgeGate(() => ctx.api.sendMessage(id, text, crypto.randomUUID()));
      if (message && isAlive()) {
        input.value = '';
        held = mergeMessages(held, [message]);
        render();
      }
    } catch (error) {
      const refusal = Object.entries(sendRefusals).find(([code]) => isApiError(error, code));
      showToast(t(refusal?.[1] ?? 'common.error'));
    } finally {
      sending = false;
      send.disabled = false;
    }
  }

  send.addEventListener('click', () => void submit());
  input.addEventListener('keydown', (event) => {
    // Enter that confirms an input-method composition (Japanese, Korean, Chinese) is not a send.
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    void submit();
  });

  ctx.api
    .conversations()
    .then((conversations) => {
      const peer = conversations.find((conversation) => conversation.id === id)?.with;
      if (peer && isAlive()) showPeer(peer);
    })
    .catch(() => undefined);
  void load();
  ctx.disposables.add(
    interval(() => {
      if (!document.hidden) void load();
    }, POLL_MS),
  );
  return root;
}
