/** The port and nonce the page hands over in "hello". */
export interface Hello {
  port: MessagePort;
  nonce: string;
}

/**
 * Announces the game to its parent and waits for "hello". Only the parent window may answer;
 * the boot carries nothing secret, so it is posted to any origin.
 */
export function boot(win: Window = window): Promise<Hello> {
  return new Promise((resolve) => {
    const onMessage = (event: MessageEvent) => {
      const data = event.data as Record<string, unknown> | null;
      if (event.source !== win.parent || !data || data.ch !== 'fyx' || data.type !== 'hello') return;
      if (data.proto !== 1 || typeof data.nonce !== 'string' || !event.ports[0]) return;
      win.removeEventListener('message', onMessage);
      resolve({ port: event.ports[0], nonce: data.nonce });
    };
    win.addEventListener('message', onMessage);
    win.parent.postMessage({ ch: 'fyx', type: 'boot', proto: 1 }, '*');
  });
}
