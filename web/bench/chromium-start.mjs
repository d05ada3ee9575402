// Cold starts of the built client in Chromium, shared by the browser benchmark and the shell's
// start-up benchmark (which sets the shell beside the client's own time in a browser). The
// client and a blank page with the same HTML are served over HTTP; each start gets a fresh
// browser context (Playwright's own temporary profile). Times are from navigation start.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

/** The client's start-up marks and their row labels, by the key the benchmarks report them under, in the order they come. */
export const PAGE_MARKS = {
  core: { mark: 'fyx:core', label: 'core module run (fyx:core)' },
  boot: { mark: 'fyx:boot', label: 'client booted (fyx:boot)' },
  data: { mark: 'fyx:data', label: 'home data (fyx:data)' },
  view3d: { mark: 'fyx:3d-module', label: '3D module loaded' },
  layout: { mark: 'fyx:petek-layout', label: 'home view laid out' },
  webgl: { mark: 'fyx:webgl', label: 'WebGL context made' },
  surface: { mark: 'fyx:surface', label: 'interactive home (fyx:surface)' },
  frame: { mark: 'fyx:petek-frame', label: 'honeycomb first frame' },
};
const markNames = Object.values(PAGE_MARKS).map(({ mark }) => mark);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.webp': 'image/webp', '.png': 'image/png', '.woff2': 'font/woff2' };

export async function startChromium(dist) {
  const page = readFileSync(join(dist, 'index.html'), 'utf8');
  // The same document without its scripts and stylesheet links: what the HTML alone costs.
  const blank = page.replace(/<script[^>]*><\/script>/g, '').replace(/<link rel="(stylesheet|modulepreload)"[^>]*>/g, '');
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    if (path === '/blank.html') return response.writeHead(200, { 'Content-Type': 'text/html' }).end(blank);
    try {
      const file = path === '/' ? 'index.html' : path.slice(1);
      const ext = file.slice(file.lastIndexOf('.'));
      response.writeHead(200, { 'Content-Type': types[ext] ?? 'application/octet-stream' }).end(readFileSync(join(dist, file)));
    } catch {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end(page);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  });

  /** First paint, and with `client` each of the client's start-up marks (NaN where never reached). */
  async function measure(client) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const tab = await context.newPage();
    await tab.route((url) => !url.href.startsWith(origin), (route) => route.abort());
    await tab.goto(origin + (client ? '/?mock' : '/blank.html'));
    const paint = await tab.waitForFunction(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime, null, { timeout: 20000 });
    const result = { paint: await paint.jsonValue() };
    if (client) {
      // The last mark comes after all the others, so once it is there every one that will be is.
      await tab.waitForFunction((mark) => performance.getEntriesByName(mark)[0], PAGE_MARKS.frame.mark, { timeout: 20000 }).catch(() => null);
      const marks = await tab.evaluate((names) => names.map((name) => performance.getEntriesByName(name)[0]?.startTime ?? null), markNames);
      Object.keys(PAGE_MARKS).forEach((key, i) => (result[key] = marks[i] ?? NaN));
    }
    await context.close();
    return result;
  }

  return {
    measure,
    async close() {
      await browser.close();
      server.close();
    },
  };
}
