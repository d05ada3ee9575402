// Serves the built client (web/dist) to an ordinary browser on 127.0.0.1. Unknown paths fall
// back to the document, as in the desktop shell, since the client routes by the location hash.
// The game packs (games/dist) are served on a second loopback origin, which "/dev-config.json"
// names to the simulated backend; that file exists only here, never in the build.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePacks } from './serve-packs.mjs';

const dist = fileURLToPath(new URL('../dist/', import.meta.url));
const gamesDist = fileURLToPath(new URL('../../games/dist', import.meta.url));
const port = Number(process.env.PORT ?? 5173);
const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.webp': 'image/webp',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.json': 'application/json',
};

async function load(pathname) {
  const path = normalize(decodeURIComponent(pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(dist, path);
  if (file.startsWith(dist) && extname(file)) {
    try {
      return { body: await readFile(file), type: types[extname(file)] ?? 'application/octet-stream' };
    } catch {
      // fall through to the document
    }
  }
  return { body: await readFile(join(dist, 'index.html')), type: 'text/html' };
}

export function serveDist(listenPort = port, devConfig = null) {
  const server = createServer(async (request, response) => {
    try {
      const { pathname } = new URL(request.url ?? '/', 'http://127.0.0.1');
      if (devConfig && pathname === '/dev-config.json') {
        response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
        response.end(JSON.stringify(devConfig));
        return;
      }
      const { body, type } = await load(pathname);
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    } catch (error) {
      response.writeHead(500, { 'Content-Type': 'text/plain' });
      response.end(String(error));
    }
  });
  return new Promise((resolve) => server.listen(listenPort, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const packs = await servePacks([gamesDist], { port: port ? port + 1 : 0 });
  const server = await serveDist(port, { packsOrigin: packs.origin });
  const { port: bound } = server.address();
  console.log(`FYX web client at http://127.0.0.1:${bound}/, game packs at ${packs.origin} (Ctrl-C to stop)`);
}
