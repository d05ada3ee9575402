// Feature flags and the global switches: maintenance, the feature kill switches and the AI breaker.
import type { FlagList, FlagView } from '../../contract';
import { elem } from '../../ui/elem';
import { ageLabel, jsonPreview } from '../format';
import { adminErrorText, button, card, code, pageHead, runAdminAction, setChildren, table, type PageContext } from '../widgets';

/** The global switches in display order; `onWhenTrue` ones are off unless set. */
export const adminSwitches: readonly { key: string; name: string; onWhenTrue: boolean }[] = [
  { key: 'maintenance', name: 'Bakım modu', onWhenTrue: true },
  { key: 'makes.enabled', name: 'Oyun Yap açık', onWhenTrue: false },
  { key: 'uploads.enabled', name: 'Oyun yükleme açık', onWhenTrue: false },
  { key: 'clips.enabled', name: 'Klip yükleme açık', onWhenTrue: false },
  { key: 'ads.enabled', name: 'Reklamlar açık', onWhenTrue: false },
  { key: 'ai.breaker', name: 'Yapay zekâ kesicisi', onWhenTrue: true },
];

export const switchIsOn = (sw: { onWhenTrue: boolean }, flag: FlagView | undefined): boolean =>
  sw.onWhenTrue ? flag?.value === true : flag?.value !== false;

/** Unusual: a stop switch on or a feature switch off. */
export const switchIsUnusual = (sw: { onWhenTrue: boolean }, on: boolean): boolean => (sw.onWhenTrue ? on : !on);

export function flagsPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  const out = elem('div', { class: 'adm-cards', 'data-testid': 'flag-list' });

  async function load(): Promise<void> {
    try {
      const { items } = await ctx.client.get<FlagList>('/admin/flags');
      if (alive) draw(items);
    } catch (error) {
      if (alive) out.replaceChildren(elem('p', { class: 'adm-error', role: 'alert' }, adminErrorText(error)));
    }
  }

  function draw(items: FlagView[]): void {
    const global = (key: string): FlagView | undefined => items.find((f) => f.key === key && f.scope === 'global');
    const rows = adminSwitches.map((sw) => {
      const flag = global(sw.key);
      const on = switchIsOn(sw, flag);
      const toggle = button(on ? 'Açık' : 'Kapalı', { tone: switchIsUnusual(sw, on) ? 'danger' : 'ghost', testid: `flag-${sw.key}`, label: `${sw.name}: ${on ? 'Açık' : 'Kapalı'}` });
      toggle.addEventListener('click', async () => {
        const body = ctx.client.cmd({ value: !on, scope: 'global', scopeId: null });
        if (await runAdminAction(ctx, toggle, () => ctx.client.put(`/admin/flags/${encodeURIComponent(sw.key)}`, body))) {
          ctx.toast(`${sw.name}: ${on ? 'kapatıldı' : 'açıldı'}.`);
          if (alive) void load();
        }
      });
      return [sw.name, code(sw.key), toggle, flag ? `${flag.updatedBy} · ${ageLabel(flag.updatedAt, ctx.now())}` : 'hiç değişmedi'];
    });
    const others = items.filter((f) => !(f.scope === 'global' && adminSwitches.some((sw) => sw.key === f.key)));
    setChildren(
      out,
      card('Anahtarlar', table(['Ad', 'Anahtar', 'Durum', 'Son değişiklik'], rows)),
      others.length
        ? card('Diğer bayraklar', table(['Anahtar', 'Kapsam', 'Değer', 'Kim'], others.map((f) => [
            code(f.key),
            f.scopeId ? `${f.scope}:${f.scopeId}` : f.scope,
            jsonPreview(f.value, 80),
            f.updatedBy,
          ])))
        : null,
    );
  }

  void load();
  const el = elem('div', { class: 'adm-page' }, pageHead('Bayraklar ve kapatma anahtarları'), out);
  return { el, destroy: () => void (alive = false) };
}
