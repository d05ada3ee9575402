// axe-core in a page: the serious and critical violations within a part of it, as
// "rule: target (why), ..." lines, so a failing check names what to fix and what axe saw there.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export async function seriousViolations(page: Page, selector = 'html'): Promise<string[]> {
  // Evaluated rather than added as a script tag, which a page's script policy may refuse.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(async (scope) => {
    interface Violation {
      id: string;
      impact: string;
      nodes: { target: string[]; failureSummary?: string }[];
    }
    const axe = Reflect.get(window, 'axe') as { run(context: Element | null, options: object): Promise<{ violations: Violation[] }> };
    const { violations } = await axe.run(document.querySelector(scope), { resultTypes: ['violations'] });
    // The summary's first line says "Fix any of the following:"; the lines after it say why.
    const why = (summary = '') => summary.split('\n').slice(1).map((line) => line.trim()).filter(Boolean).join('; ');
    return violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => `${n.target.join(' ')} (${why(n.failureSummary)})`).join(', ')}`);
  }, selector);
}
