// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { elem, icon } from '../../src/ui/elem';

describe('elem attributes', () => {
  it.each([
    ['null is skipped', { title: null }, 'title', null],
    ['undefined is skipped', { title: undefined }, 'title', null],
    ['false is skipped', { disabled: false }, 'disabled', null],
    ['true is the empty text', { hidden: true }, 'hidden', ''],
    ['a number is its text', { tabindex: 0 }, 'tabindex', '0'],
    ['text is kept', { 'data-testid': 'retry' }, 'data-testid', 'retry'],
    ['class sets the class name', { class: 'qx-btn primary' }, 'class', 'qx-btn primary'],
  ])('%s', (_, attrs, name, expected) => {
    expect(elem('button', attrs).getAttribute(name)).toBe(expected);
  });

  it('turns on-attributes into listeners, not attributes', () => {
    const handler = vi.fn();
    const button = elem('button', { onclick: handler, onKeyDown: handler, disabled: false, hidden: true });
    button.click();
    button.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    expect(handler).toHaveBeenCalledTimes(2);
    expect(button.hasAttribute('onclick')).toBe(false);
    expect(button.hasAttribute('disabled')).toBe(false);
    expect(button.getAttribute('hidden')).toBe('');
  });

  it('sets styles as properties and ignores style text', () => {
    const el = elem('div', { style: { 'font-size': '22px', '--tint': 'red', color: null } });
    expect(el.style.getPropertyValue('font-size')).toBe('22px');
    expect(el.style.getPropertyValue('--tint')).toBe('red');
    // Inline style text is blocked by the shell's policy; only property writes survive there.
    expect(elem('div', { style: 'color: red' }).hasAttribute('style')).toBe(false);
  });
});

describe('elem children', () => {
  it('skips empty children and appends the rest in order', () => {
    const inner = elem('b', null, 'bold');
    const el = elem('p', null, 'a', null, undefined, false, inner, 7, '');
    expect([...el.childNodes].map((node) => node.nodeName)).toEqual(['#text', 'B', '#text', '#text']);
    expect(el.textContent).toBe('abold7');
  });

  it('keeps markup in text children as text', () => {
    const el = elem('p', null, '<img src=x onerror=alert(1)>');
    expect(el.children).toHaveLength(0);
    expect(el.textContent).toBe('<img src=x onerror=alert(1)>');
  });
});

describe('icon', () => {
  it('is a hidden ligature span', () => {
    const el = icon('arrow_back');
    expect(el.outerHTML).toBe('<span class="ico" aria-hidden="true">arrow_back</span>');
  });
});
