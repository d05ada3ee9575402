// Serves the built client (web/dist) to an ordinary browser on 127.0.0.1. Unknown paths fall
// back to the document, as in the desktop shell, since the client routes by the location hash.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const dist = fileURLToPath(new URL('../dist/', import.meta.url));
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

export function serveDist(listenPort = port) {
  const server = createServer(async (request, response) => {
    try {
      const { body, type } = await load(new URL(request.url ?? '/', 'http://127.0.0.1').pathname);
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
  const server = await serveDist();
  const { port: bound } = server.address();
  console.log(`FYX web client at http://127.0.0.1:${bound}/ (Ctrl-C to stop)`);
}
