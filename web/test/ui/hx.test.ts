// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { hxHeader, hxIconButton, relativeTime } from '../../src/ui/hx';

const second = 1000;
const hour = 3600 * second;
const day = 24 * hour;

describe('relativeTime', () => {
  it.each([
    [0, 'now'],
    [-5 * second, 'now'],
    [59 * second, 'now'],
    [59.6 * second, '1 min'],
    [90 * second, '2 min'],
    [89 * second, '1 min'],
    [3599 * second, '60 min'],
    [hour, '1 h'],
    [1.5 * hour, '2 h'],
    [23.9 * hour, '24 h'],
    [30 * hour, 'yesterday'],
    [36 * hour, '2 d'],
    [2.6 * day, '3 d'],
    [10 * day, '10 d'],
  ])('%d ms ago is "%s"', (elapsed, expected) => {
    const now = 1_700_000_000_000;
    expect(relativeTime(now - elapsed, now)).toBe(expected);
  });
});

describe('hx builders', () => {
  it('has no back link by default and sizes the title from a number', () => {
    const plain = hxHeader('Messages');
    expect(plain.querySelector('[data-testid="back"]')).toBeNull();
    const sized = hxHeader('Hero', { back: '#/', size: 30, fade: true });
    expect(sized.className).toBe('hx-top fade');
    expect(sized.querySelector('a.hx-back')?.getAttribute('href')).toBe('#/');
    expect(sized.querySelector('h1')?.style.fontSize).toBe('30px');
    expect(sized.querySelector('h1')?.hasAttribute('style')).toBe(true);
  });

  it('draws the dot only when asked', () => {
    const content = document.createElement('span');
    expect(hxIconButton('#/notifications', 'Alerts', 'bell', content).querySelector('.hx-dot')).toBeNull();
    const withDot = hxIconButton('#/notifications', 'Alerts', 'bell', content, true);
    expect(withDot.querySelector('[data-testid="bell-dot"]')).not.toBeNull();
  });
});
