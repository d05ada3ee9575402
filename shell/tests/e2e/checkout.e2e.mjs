// Buying gems in the real window: the hosted checkout opens in the system browser, never in the
// embedded client, which stays on the store. The https checkout address comes from the probe
// script (test builds only), standing in for the Platform API's answer.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { home, launch, waitFor } from './harness.mjs';

const CHECKOUT = 'https://checkout.fyx.example/pay/cs_test_100';

// Run in the app page with the client's debug global: puts the start-up dialogs off, answers the
// checkout with an https address, buys the smallest pack and reports where the page is.
const buyOnePack = String.raw`
  const until = async (pick, bound = 120000) => {
    for (const deadline = Date.now() + bound; Date.now() < deadline; await new Promise((resolve) => setTimeout(resolve, 50))) {
      const value = pick();
      if (value) return value;
    }
    return null;
  };
  const shell = await until(() => document.querySelector('[data-view]') && window.__fyxShell);
  for (const id of ['first-later', 'daily-later']) (await until(() => document.querySelector('[data-testid="' + id + '"]')))?.click();
  const original = shell.api.original();
  await original.setBirthYear(1990);
  shell.api.set(new Proxy(original, {
    get(target, key) {
      if (key === 'checkoutUrl') return async () => ${JSON.stringify(CHECKOUT)};
      const value = Reflect.get(target, key);
      return typeof value === 'function' ? value.bind(target) : value;
    },
  }));
  location.hash = '#/store';
  const buy = await until(() => document.querySelector('[data-testid="buy-100"]'));
  buy.click();
  // The click disables the button at once; it is enabled again once the purchase has settled.
  await until(() => !buy.disabled);
  return JSON.stringify({
    hash: location.hash,
    href: location.href,
    store: Boolean(document.querySelector('[data-testid="tab-store"]')),
    toasts: [...document.querySelectorAll('.qx-toast')].map((toast) => toast.textContent),
  });
`;

/** Registers a stand-in "browser" as this user's handler of web links; it records what it is given. */
function recordingBrowser() {
  const opened = join(home, 'checkout-opened.txt');
  const handler = join(home, 'record-checkout.sh');
  writeFileSync(handler, `#!/bin/sh\necho "$1" >> '${opened}'\n`, { mode: 0o755 });
  const applications = join(home, 'data', 'applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(join(applications, 'fyx-checkout-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Checkout browser\nExec=${handler} %u\nMimeType=x-scheme-handler/https;\n`);
  const config = join(home, 'checkout-config');
  mkdirSync(config, { recursive: true });
  writeFileSync(join(config, 'mimeapps.list'), '[Default Applications]\nx-scheme-handler/https=fyx-checkout-browser.desktop\n');
  return { opened, config };
}

describe('buying gems in the desktop shell', () => {
  test('hands the https checkout to the system browser and stays on the store', async () => {
    const { opened, config } = recordingBrowser();
    const script = join(home, 'buy-one-pack.js');
    writeFileSync(script, buyOnePack);
    const probe = join(home, 'checkout.json');
    const run = launch([], probe, { FYX_PROBE_QUERY: 'shellcheck', FYX_PROBE_SCRIPT: script, XDG_CONFIG_HOME: config });
    try {
      const { script: result } = await waitFor(probe, (s) => s.script, 'the purchase to settle', 180000);
      assert.equal(result.error, undefined, result.error);
      assert.equal(result.hash, '#/store');
      assert.ok(result.href.startsWith('fyx'), `the client's own origin: ${result.href}`);
      assert.equal(result.store, true);
      assert.deepEqual(result.toasts, []);
      const deadline = Date.now() + 30000;
      while (!existsSync(opened) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.equal(readFileSync(opened, 'utf8'), `${CHECKOUT}\n`);
      // Some time after the hand-off, the page is still on the store.
      await waitFor(probe, (s) => s.page?.hash === '#/store' && s.page?.view === 'tab' && s.page?.route === 'store', 'the store screen');
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });
});
