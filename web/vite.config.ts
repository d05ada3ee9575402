import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { defineConfig, type Plugin } from 'vite';

const gen = join(import.meta.dirname, 'assets/gen');

// Shapes the built page: the logo inlined as a data URI, the splash art as a hashed asset
// behind the logo, the main stylesheet switched in late (media "print", `data-late`), and a
// modulepreload of the 3D view. Vite's own injection of the stylesheet is moved for this.
function pagePlugin(): Plugin {

  return {
    name: 'fyx-page',
    buildStart() {
      if (this.meta.watchMode) return;
      this.emitFile({ type: 'asset', name: 'splash-bg.webp', source: readFileSync(join(gen, 'splash-bg.webp')) });
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        const logo = `data:image/webp;base64,${readFileSync(join(gen, 'logo-mark.webp')).toString('base64')}`;
        html = html.replace('__FYX_LOGO__', logo);
        const bundle = ctx.bundle;
        // The splash art's url() is written here, once its hashed name is known; the source holds a
        // stand-in the build's CSS pass leaves alone.
        const splashArt = (href: string) => html.replace('var(--fyx-splash-art)', `url(${href})`);
        if (!bundle) return splashArt('/assets/gen/splash-bg.webp');
        const splash = Object.values(bundle).find((item) => item.type === 'asset' && item.names.includes('splash-bg.webp'));
        if (splash) html = splashArt(`/${splash.fileName}`);
        const view3d = Object.values(bundle).find((item) => item.type === 'chunk' && item.name === 'view3d');
        let stylesheet = '';
        html = html.replace(/\s*<link rel="stylesheet" crossorigin href="([^"]+)">/, (_, href: string) => {
          stylesheet = href;
          return '';
        });
        // Vite moves the entry script into the head; it belongs after the page's content.
        let script = '';
        html = html.replace(/\s*<script type="module" crossorigin src="([^"]+)"><\/script>/, (_, src: string) => {
          script = src;
          return '';
        });
        const tail = [
          `<script type="module" crossorigin src="${script}"></script>`,
          stylesheet ? `<link rel="stylesheet" crossorigin href="${stylesheet}" media="print" data-late>` : '',
          view3d ? `<link rel="modulepreload" crossorigin href="/${view3d.fileName}">` : '',
        ].filter(Boolean).join('\n');
        return html.replace('</body>', `${tail}\n</body>`);
      },
    },
  };
}

// zod's schema classes each hold a JSON Schema writer, so every schema kind the contract uses
// keeps the writer in the core module. The client validates and never writes JSON Schema: the
// build gives zod's schemas stand-ins that throw if called, keeping only the check summary
// (`aggregateChecks`) that the schemas' bound getters read.
function zodWithoutJsonSchema(): Plugin {
  const prefix = '\0zod-json-schema:';
  const writers = /\/core\/(json-schema-processors|to-json-schema)\.js$/;
  return {
    name: 'fyx-zod-without-json-schema',
    enforce: 'pre',
    async resolveId(source, importer) {
      if (!importer?.replaceAll('\\', '/').endsWith('/zod/v4/classic/schemas.js') || !writers.test(source)) return null;
      const real = await this.resolve(source, importer, { skipSelf: true });
      return real && `${prefix}${real.id}`;
    },
    load(id) {
      if (!id.startsWith(prefix)) return null;
      const real = id.slice(prefix.length);
      const names = [...readFileSync(real, 'utf8').matchAll(/^export (?:function|const) (\w+)/gm)].map((m) => m[1]);
      const standIn = (name: string) => {
        if (name === 'aggregateChecks') return `export { ${name} } from ${JSON.stringify(real)};`;
        // The `create…` exports make the writer a schema method; the rest are the writer's parts.
        return `export const ${name} = ${name.startsWith('create') ? '() => unavailable' : 'unavailable'};`;
      };
      const lines = [
        `const unavailable = () => { throw new Error('JSON Schema output is not part of this build'); };`,
        ...names.map(standIn),
      ];
      return lines.join('\n');
    },
  };
}

export default defineConfig({
  base: '/',
  plugins: [pagePlugin(), zodWithoutJsonSchema()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    reportCompressedSize: false,
  },
});
