// Import rules of the web client: a folder of src/ may import only from folders of lower layers
// (imports within one layer are allowed while the folders form no cycle). Reads every import,
// static, type-only and dynamic, with TypeScript's own pre-processor. Exits 1 on a violation.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

/** Layer of each folder, bottom first. The simulated backend sits just below start-up, which builds it. */
export const layers = [
  ['base'],
  ['contract'],
  ['api', 'i18n'],
  ['ui'],
  ['router', 'petek', 'view3d', 'game', 'platform'],
  ['mock', 'screens', 'admin', 'home'],
  ['main'],
];
/** Folders without code (stylesheets) that any layer may import. */
const leaves = new Set(['styles']);

const rank = new Map(layers.flatMap((folders, level) => folders.map((folder) => [folder, level])));

function* sources(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.(ts|mts)$/.test(entry.name) && !entry.name.endsWith('.d.ts')) yield path;
  }
}

/** Folder-to-folder imports of `src`: a map from "from -> to" to the files that make the edge. */
export function folderEdges(src) {
  const edges = new Map();
  for (const file of sources(src)) {
    const from = relative(src, file).split(sep)[0];
    const { importedFiles } = ts.preProcessFile(readFileSync(file, 'utf8'), true, true);
    for (const { fileName } of importedFiles) {
      if (!fileName.startsWith('.')) continue;
      const target = relative(src, resolve(dirname(file), fileName));
      if (target.startsWith('..')) continue;
      const to = target.split(sep)[0];
      if (to === from || leaves.has(to)) continue;
      const key = `${from} -> ${to}`;
      edges.set(key, [...(edges.get(key) ?? []), relative(src, file)]);
    }
  }
  return edges;
}

/** The rule breaks: unknown folders, upward imports and folder cycles. */
export function violations(edges) {
  const found = [];
  const graph = new Map();
  for (const [key, files] of edges) {
    const [from, to] = key.split(' -> ');
    for (const folder of [from, to]) {
      if (!rank.has(folder)) found.push(`folder "${folder}" has no layer (add it to scripts/check-layers.mjs)`);
    }
    if (rank.get(to) > rank.get(from)) found.push(`upward import ${key} (${files.join(', ')})`);
    graph.set(from, [...(graph.get(from) ?? []), to]);
  }
  for (const cycle of cycles(graph)) found.push(`folder cycle ${cycle.join(' -> ')}`);
  return [...new Set(found)];
}

function cycles(graph) {
  const found = [];
  const state = new Map();
  const path = [];
  const visit = (node) => {
    state.set(node, 'open');
    path.push(node);
    for (const next of graph.get(node) ?? []) {
      if (state.get(next) === 'open') found.push([...path.slice(path.indexOf(next)), next]);
      else if (!state.has(next)) visit(next);
    }
    path.pop();
    state.set(node, 'done');
  };
  for (const node of graph.keys()) if (!state.has(node)) visit(node);
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const src = resolve(process.argv[2] ?? fileURLToPath(new URL('../src', import.meta.url)));
  const broken = violations(folderEdges(src));
  for (const line of broken) console.error(`check-layers: ${line}`);
  if (broken.length > 0) process.exit(1);
  console.log('check-layers: imports go only downwards, no folder cycle');
}
