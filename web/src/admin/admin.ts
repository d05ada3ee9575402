// The staff console: mounted instead of the player client on the admin path. Decides the opening
// gate, then builds the side bar and routes the page area by the location hash.
import './admin.css';
import type { KeyStore } from '../base/storage';
import { safeStorage } from '../base/storage';
import { adminClient, type AdminClient, type FetchLike } from './client';
import { buildConsole } from './frame';
import { failedGate, noAccessGate, signInGate, totpGate, type GateHost } from './gates';
import { adminSessionStore, type AdminSessionStore } from './session';
import { resolveStart } from './start';
import { elem } from '../ui/elem';
import { createToasts } from './toasts';

export const ADMIN_MARKER = 'fyx-admin-chunk-v1';

export interface AdminOptions {
  client?: AdminClient;
  fetch?: FetchLike;
  /** The session store, or the key store to keep it in. */
  store?: AdminSessionStore | KeyStore;
  now?: () => number;
}

const asSessionStore = (store: AdminSessionStore | KeyStore | undefined): AdminSessionStore =>
  store && 'read' in store ? store : adminSessionStore(store ?? safeStorage);

function prepareDocument(doc: Document): void {
  doc.title = 'FYX Admin';
  doc.documentElement.classList.remove('light');
  let robots = doc.head.querySelector<HTMLMetaElement>('meta[name="robots"]');
  if (!robots) {
    robots = elem('meta', { name: 'robots' });
    doc.head.append(robots);
  }
  robots.content = 'noindex,nofollow';
}

export async function mountAdmin(root: HTMLElement, options: AdminOptions = {}): Promise<void> {
  const doc = root.ownerDocument;
  const client =
    options.client ?? adminClient({ fetch: options.fetch ?? ((input, init) => fetch(input, init)), store: asSessionStore(options.store) });
  const now = options.now ?? (() => Date.now());
  prepareDocument(doc);
  root.setAttribute('data-admin', ADMIN_MARKER);
  const toasts = createToasts();
  const shell = elem('div', { class: 'adm' }, toasts.el);
  root.replaceChildren(shell);
  let current: { destroy(): void } | null = null;

  const clear = (): void => {
    current?.destroy();
    current = null;
    for (const child of [...shell.children]) if (child !== toasts.el) child.remove();
  };
  const host: GateHost = {
    client,
    show(title, ...content) {
      clear();
      const heading = elem('h1', null, title);
      shell.append(elem('main', { class: 'adm-gate' }, elem('div', { class: 'adm-gate-box' }, heading, ...content)));
    },
    restart: () => void start(),
  };

  async function start(): Promise<void> {
    const state = await resolveStart(client);
    if (state.kind === 'signin') signInGate(host, state.error);
    else if (state.kind === 'noaccess') noAccessGate(host);
    else if (state.kind === 'failed') failedGate(host, state.error);
    else if (state.kind === 'totp') totpGate(host, state.enrolled, state.error);
    else {
      clear();
      current = buildConsole(shell, { client, me: state.me, toast: toasts.show, now }, () => doc.location.reload());
    }
  }
  await start();
}
