import { describe, expect, test } from 'vitest';
import { gameManifest, isPackPath } from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts, issuesOf } from './helpers';

const minimal = examples.gameManifest;
const withSdk = { ...minimal, sdk: { version: '1.0.0' } };

describe('a minimal manifest', () => {
  test('reads every defaulted section as its default', () => {
    expect(gameManifest.parse(minimal)).toEqual({
      manifestVersion: 1,
      id: 'hex-runner',
      name: { en: 'Hex Runner' },
      kind: 'game',
      genre: 'runner',
      tags: [],
      version: '1.0.0',
      build: 1,
      channel: 'stable',
      entry: 'index.html',
      display: {
        orientation: 'any',
        resize: 'live',
        scaling: 'fit',
        safeArea: 'respect',
        fullscreen: 'supported',
        pointerLock: false,
        rotateBehavior: 'shell-prompt',
      },
      formFactors: {
        phone: { support: 'native' },
        tablet: { support: 'scaled' },
        desktop: { support: 'scaled' },
        tv: { support: 'unsupported' },
      },
      platforms: ['web', 'ios', 'android', 'desktop'],
      requires: [],
      input: {
        touch: { level: 'full' },
        mouse: { level: 'full' },
        keyboard: { level: 'none' },
        gamepad: { level: 'none' },
        back: 'host',
        needsPointerPrecision: false,
        multiTouch: 1,
        motion: false,
      },
      audio: { hasAudio: true, startsMuted: true, background: 'pause' },
      languages: { en: { interface: true, audio: false, subtitles: false } },
      age: { fyx: '4+', descriptors: [], iarc: null },
      contentWarnings: [],
      online: {
        mode: ['single'],
        players: { min: 1, max: 1 },
        needsNetwork: 'optional',
        offlineCapable: true,
        externalHosts: [],
      },
      capabilities: { required: [], optional: [] },
      saves: { cloud: 'sdk', maxBytes: 262_144, schemaVersion: 1 },
      leaderboards: [],
      ads: { placements: [] },
      items: [],
      rewards: [],
      clips: { capture: 'sdk', defaultSeconds: 15, audio: true },
      loadout: { hero: false, mount: false },
      presentation: { icon: 'icon.png', screenshots: [], background: '#0F0D14' },
    });
  });

  test('fills defaults inside a partly given section', () => {
    const parsed = gameManifest.parse({ ...minimal, display: { orientation: 'portrait' }, budgets: { initialDownloadBytes: 1, totalBytes: 2, fileCount: 3 } });
    expect(parsed.display).toMatchObject({ orientation: 'portrait', resize: 'live', scaling: 'fit' });
    expect(parsed.budgets).toEqual({ initialDownloadBytes: 1, totalBytes: 2, fileCount: 3, timeToPlayableMs: 5000 });
  });

  test('parsing twice does not share default objects', () => {
    const first = gameManifest.parse(minimal);
    first.formFactors.tv.support = 'native';
    first.online.mode.push('local');
    const second = gameManifest.parse(minimal);
    expect(second.formFactors.tv.support).toBe('unsupported');
    expect(second.online.mode).toEqual(['single']);
  });
});

describe('pack paths', () => {
  test.each(['index.html', 'a/b/c.js', 'assets/cover%20art.png', 'x'.repeat(200), 'v1.2/game.js'])('accepts %j', (path) =>
    expect(isPackPath(path)).toBe(true),
  );
  test.each([
    '',
    'x'.repeat(201),
    '/index.html',
    '../secret.html',
    'a/../../b',
    'javascript:alert(1)',
    'HTTPS:x',
    'data:text/html,x',
    'a\\..\\b',
    '\\\\host\\share',
    'a\\b.js',
    '%2e%2e/secret',
    'a/%2E%2E/b',
    '.%2e/x',
  ])('refuses %j with the pack message', (entry) => {
    expect(issuesOf(gameManifest, { ...minimal, entry })).toEqual([{ path: 'entry', message: 'relative path inside the pack' }]);
  });
});

describe('field rules', () => {
  test.each<[string, object, boolean]>([
    ['maxBytes at its limit', { saves: { maxBytes: 1_048_576 } }, true],
    ['maxBytes above it', { saves: { maxBytes: 1_048_577 } }, false],
    ['maxFps 15', { display: { maxFps: 15 } }, true],
    ['maxFps 14', { display: { maxFps: 14 } }, false],
    ['maxFps 241', { display: { maxFps: 241 } }, false],
    ['10 tags', { tags: Array.from({ length: 10 }, (_, i) => `t${i}`) }, true],
    ['11 tags', { tags: Array.from({ length: 11 }, (_, i) => `t${i}`) }, false],
    ['an empty tag', { tags: [''] }, false],
    ['multiTouch 10', { input: { multiTouch: 10 } }, true],
    ['multiTouch 11', { input: { multiTouch: 11 } }, false],
    ['no platform', { platforms: [] }, false],
    ['manifestVersion 2', { manifestVersion: 2 }, false],
    ['an aspect ratio', { display: { aspect: { min: '9:16', max: '16:9' } } }, true],
    ['a bad aspect ratio', { display: { aspect: { min: '9/16', max: '16:9' } } }, false],
    ['a background colour', { presentation: { icon: 'i.png', background: '#ff00AA' } }, true],
    ['a short background colour', { presentation: { icon: 'i.png', background: '#f0a' } }, false],
    ['an https external host', { online: { externalHosts: ['https://api.example:443'] } }, true],
    ['an http external host', { online: { externalHosts: ['http://api.example'] } }, false],
    ['9 external hosts', { online: { externalHosts: Array.from({ length: 9 }, (_, i) => `https://h${i}.example`) } }, false],
    ['a clip length of 30', { clips: { defaultSeconds: 30 } }, true],
    ['a clip length of 20', { clips: { defaultSeconds: 20 } }, false],
    ['a sku', { items: [{ sku: 'ab', kind: 'durable', title: { en: 'A' }, icon: 'a.png', suggestedPrice: { currency: 'gems', amount: 1 } }] }, true],
    ['a one-letter sku', { items: [{ sku: 'a', kind: 'durable', title: { en: 'A' }, icon: 'a.png', suggestedPrice: { currency: 'gems', amount: 1 } }] }, false],
    ['an upper-case board id', { leaderboards: [{ id: 'Best', sort: 'desc' }] }, false],
    ['live generation with guardrails', { ai: { preGenerated: { used: ['art'], illegalContentPledge: true }, liveGenerated: { used: true, guardrails: 'filtered' } } }, true],
    ['a fixed design size', { display: { resize: 'fixed', designSize: { w: 720, h: 1280 } } }, true],
  ])('%s', (_, change, ok) => expect(accepts(gameManifest, { ...minimal, ...change })).toBe(ok));

  test.each<[string, object]>([
    ['top level', { extra: 1 }],
    ['display', { display: { extra: 1 } }],
    ['form factor', { formFactors: { phone: { support: 'native', extra: 1 } } }],
    ['input device', { input: { touch: { level: 'full', extra: 1 } } }],
    ['age', { age: { fyx: '4+', extra: 1 } }],
    ['saves', { saves: { extra: 1 } }],
    ['presentation', { presentation: { icon: 'i.png', extra: 1 } }],
    ['compat entry', { compat: { tv: { level: 'unknown', extra: 1 } } }],
  ])('an unknown field at the %s level is refused', (_, change) => {
    expect(issuesOf(gameManifest, { ...minimal, ...change }).map((issue) => issue.message)).toEqual([
      expect.stringMatching(/unrecognized key/i),
    ]);
  });

  test('a fixed size without designSize names the rule', () => {
    expect(issuesOf(gameManifest, { ...minimal, display: { resize: 'fixed' } })).toEqual([
      { path: 'display.designSize', message: 'designSize is required when resize = fixed' },
    ]);
  });

  test('live generation without guardrails names the rule', () => {
    const ai = { preGenerated: { used: [], illegalContentPledge: true }, liveGenerated: { used: true } };
    expect(issuesOf(gameManifest, { ...minimal, ai })).toEqual([
      { path: 'ai.liveGenerated.guardrails', message: 'guardrails text is required when live generation is used' },
    ]);
  });
});

describe('whole-manifest rules', () => {
  const board = { id: 'best', sort: 'desc' };
  const placement = { id: 'double', kind: 'rewarded' };
  const item = { sku: 'life', kind: 'consumable', title: { en: 'Life' }, icon: 'life.png', suggestedPrice: { currency: 'coins', amount: 5 } };

  test.each<[string, object, { path: string; message: string }]>([
    [
      'a capability in both lists',
      { ...withSdk, capabilities: { required: ['skor', 'share', 'wallet'], optional: ['wallet', 'skor'] } },
      { path: 'capabilities', message: 'listed as required and optional: skor, wallet' },
    ],
    ['fewer max than min players', { online: { players: { min: 4, max: 2 } } }, { path: 'online.players', message: 'max < min' }],
    [
      'tv without gamepad input',
      { formFactors: { tv: { support: 'scaled' } } },
      { path: 'formFactors.tv', message: 'tv needs gamepad input' },
    ],
    [
      'an initial download above the total',
      { budgets: { initialDownloadBytes: 10, totalBytes: 9, fileCount: 1 } },
      { path: 'budgets', message: 'initial > total' },
    ],
    ['two boards with one id', { leaderboards: [board, { ...board, sort: 'asc' }] }, { path: 'leaderboards', message: 'duplicate board id' }],
    ['two placements with one id', { ads: { placements: [placement, placement] } }, { path: 'ads', message: 'duplicate placement id' }],
    ['two items with one sku', { items: [item, { ...item, kind: 'durable' }] }, { path: 'items', message: 'duplicate sku' }],
    ['capabilities without the SDK', { capabilities: { optional: ['haptics'] } }, { path: 'sdk', message: 'capabilities need the SDK' }],
  ])('%s', (_, change, issue) => {
    expect(issuesOf(gameManifest, { ...minimal, ...change })).toEqual([issue]);
  });

  test('a tv with gamepad input passes', () => {
    expect(accepts(gameManifest, { ...minimal, formFactors: { tv: { support: 'native' } }, input: { gamepad: { level: 'full' } } })).toBe(true);
  });

  test('every failed rule is reported, in order', () => {
    const manifest = {
      ...minimal,
      capabilities: { required: ['skor'], optional: ['skor'] },
      online: { players: { min: 2, max: 1 } },
      formFactors: { tv: { support: 'native' } },
      leaderboards: [board, board],
    };
    expect(issuesOf(gameManifest, manifest).map((issue) => issue.message)).toEqual([
      'listed as required and optional: skor',
      'max < min',
      'tv needs gamepad input',
      'duplicate board id',
      'capabilities need the SDK',
    ]);
  });

  test('whole-manifest rules wait until the field rules pass', () => {
    const manifest = { ...minimal, version: '', online: { players: { min: 2, max: 1 } } };
    expect(issuesOf(gameManifest, manifest).map((issue) => issue.path)).toEqual(['version']);
  });
});
