// axe-core in a page: the serious and critical violations within a part of it, as
// "rule: targets" lines, so a failing check names what to fix.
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
      nodes: { target: string[] }[];
    }
    const axe = Reflect.get(window, 'axe') as { run(context: Element | null, options: object): Promise<{ violations: Violation[] }> };
    const { violations } = await axe.run(document.querySelector(scope), { resultTypes: ['violations'] });
    return violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, selector);
}
