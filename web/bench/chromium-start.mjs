// Cold starts of the built client in Chromium, shared by the browser benchmark and the shell's
// start-up benchmark (which sets the shell beside the client's own time in a browser). The
// client and a blank page with the same HTML are served over HTTP; each start gets a fresh
// browser context (Playwright's own temporary profile). Times are from navigation start.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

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

  /** First paint, and with `client` the interactive home view and the honeycomb's first frame (NaN when never reached). */
  async function measure(client) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const tab = await context.newPage();
    await tab.route((url) => !url.href.startsWith(origin), (route) => route.abort());
    await tab.goto(origin + (client ? '/?mock' : '/blank.html'));
    const paint = await tab.waitForFunction(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime, null, { timeout: 20000 });
    const result = { paint: await paint.jsonValue() };
    if (client) {
      for (const [key, name] of [['surface', 'fyx:surface'], ['frame', 'fyx:petek-frame']]) {
        const at = await tab.waitForFunction((mark) => performance.getEntriesByName(mark)[0]?.startTime, name, { timeout: 20000 }).catch(() => null);
        result[key] = at ? await at.jsonValue() : NaN;
      }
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
