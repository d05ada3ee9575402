import { z } from './config';
import { ageRating, currency, genre, localeTag, localizedText, platform, positiveInt, slug } from './scalars';

// A pack path names a file inside the game pack. Besides an absolute path, a
// "..", and a scheme, backslashes and percent-encoded dots are refused: both are
// turned into "/" and "." by the browser and climb out of the pack folder.
export const isPackPath = (value: string): boolean =>
  value.length >= 1 &&
  value.length <= 200 &&
  !value.startsWith('/') &&
  !value.includes('..') &&
  !value.includes('\\') &&
  !/%2e/i.test(value) &&
  !/^[a-z]+:/i.test(value);

export const packPath = z.string().refine(isPackPath, { message: 'relative path inside the pack' });

export const httpsOrigin = z.string().regex(/^https:\/\/[a-z0-9.-]+(:\d+)?$/);

export const capabilityName = z.enum([
  'save.cloud', 'storage', 'wallet', 'wallet.purchase', 'wallet.shop', 'ads.rewarded', 'leaderboards', 'skor',
  'loadout', 'clips.capture', 'clips.mark', 'haptics', 'game.token', 'share', 'analytics',
]);
export type CapabilityName = z.infer<typeof capabilityName>;

const ratio = z.string().regex(/^\d{1,2}:\d{1,2}$/);
const size = z.strictObject({ w: positiveInt, h: positiveInt });
const boardOrPlacementId = z.string().regex(/^[a-z0-9_]{1,48}$/);
const shortLabel = z.string().max(48);

const display = z
  .strictObject({
    orientation: z.enum(['portrait', 'landscape', 'any']).default('any'),
    aspect: z.strictObject({ min: ratio, max: ratio, ideal: ratio.optional() }).optional(),
    resize: z.enum(['live', 'fixed']).default('live'),
    designSize: size.optional(),
    scaling: z.enum(['fit', 'fill']).default('fit'),
    safeArea: z.enum(['respect', 'shell-pads']).default('respect'),
    fullscreen: z.enum(['required', 'supported', 'never']).default('supported'),
    pointerLock: z.boolean().default(false),
    minViewport: size.optional(),
    maxFps: z.int().min(15).max(240).optional(),
    rotateBehavior: z.enum(['shell-prompt', 'game-handles']).default('shell-prompt'),
  })
  .refine((d) => d.resize !== 'fixed' || d.designSize !== undefined, {
    message: 'designSize is required when resize = fixed',
    path: ['designSize'],
  })
  .prefault({});

const formFactor = (support: 'native' | 'scaled' | 'unsupported') =>
  z
    .strictObject({
      support: z.enum(['native', 'scaled', 'unsupported']),
      frame: z.literal('phone-frame').optional(),
    })
    .default(() => ({ support }));

const formFactors = z
  .strictObject({
    phone: formFactor('native'),
    tablet: formFactor('scaled'),
    desktop: formFactor('scaled'),
    tv: formFactor('unsupported'),
  })
  .prefault({});

const inputDevice = (level: 'full' | 'none') =>
  z
    .strictObject({
      level: z.enum(['required', 'full', 'partial', 'none']),
      notes: z.string().max(200).optional(),
    })
    .default(() => ({ level }));

const input = z
  .strictObject({
    touch: inputDevice('full'),
    mouse: inputDevice('full'),
    keyboard: inputDevice('none'),
    gamepad: inputDevice('none'),
    back: z.enum(['host', 'game']).default('host'),
    needsPointerPrecision: z.boolean().default(false),
    multiTouch: z.int().min(1).max(10).default(1),
    motion: z.boolean().default(false),
  })
  .prefault({});

const audio = z
  .strictObject({
    hasAudio: z.boolean().default(true),
    startsMuted: z.boolean().default(true),
    background: z.enum(['pause', 'continue']).default('pause'),
  })
  .prefault({});

const languages = z
  .record(
    localeTag,
    z.strictObject({ interface: z.boolean(), audio: z.boolean().default(false), subtitles: z.boolean().default(false) }),
  )
  .default(() => ({ en: { interface: true, audio: false, subtitles: false } }));

const age = z.strictObject({
  fyx: ageRating,
  descriptors: z.array(shortLabel).default([]),
  iarc: z.string().max(64).nullable().default(null),
});

const ai = z.strictObject({
  preGenerated: z.strictObject({
    used: z.array(z.enum(['art', 'code', 'audio', 'text'])),
    illegalContentPledge: z.boolean(),
  }),
  liveGenerated: z
    .strictObject({ used: z.boolean(), guardrails: z.string().max(2000).nullable().default(null) })
    .refine((live) => !live.used || live.guardrails !== null, {
      message: 'guardrails text is required when live generation is used',
      path: ['guardrails'],
    }),
});

const online = z
  .strictObject({
    mode: z.array(z.enum(['single', 'local', 'online-async', 'online-realtime'])).min(1).default(() => ['single' as const]),
    players: z.strictObject({ min: z.int().min(1), max: z.int().min(1) }).default(() => ({ min: 1, max: 1 })),
    needsNetwork: z.enum(['required', 'optional', 'never']).default('optional'),
    offlineCapable: z.boolean().default(true),
    externalHosts: z.array(httpsOrigin).max(8).default([]),
  })
  .prefault({});

const capabilities = z
  .strictObject({
    required: z.array(capabilityName).default([]),
    optional: z.array(capabilityName).default([]),
  })
  .prefault({});

const saves = z
  .strictObject({
    cloud: z.enum(['none', 'sdk']).default('sdk'),
    maxBytes: z.int().positive().max(1_048_576).default(262_144),
    schemaVersion: z.int().nonnegative().default(1),
  })
  .prefault({});

const leaderboard = z.strictObject({
  id: boardOrPlacementId,
  name: localizedText.optional(),
  sort: z.enum(['desc', 'asc']),
  format: z.enum(['int', 'time_ms', 'distance_m']).default('int'),
  reset: z.enum(['never', 'daily', 'weekly']).default('never'),
});

const ads = z
  .strictObject({
    placements: z.array(z.strictObject({ id: boardOrPlacementId, kind: z.literal('rewarded') })).max(10).default([]),
  })
  .prefault({});

const item = z.strictObject({
  sku: z.string().regex(/^[a-z0-9_.-]{2,64}$/),
  kind: z.enum(['consumable', 'durable']),
  title: localizedText,
  icon: packPath,
  suggestedPrice: z.strictObject({ currency, amount: positiveInt }),
});

const reward = z.strictObject({
  key: boardOrPlacementId,
  description: z.string().max(200),
  capPerDay: positiveInt.optional(),
});

const clips = z
  .strictObject({
    capture: z.enum(['sdk', 'none']).default('sdk'),
    canvas: z.string().max(100).optional(),
    defaultSeconds: z.union([z.literal(10), z.literal(15), z.literal(30)]).default(15),
    audio: z.boolean().default(true),
  })
  .prefault({});

const loadout = z
  .strictObject({ hero: z.boolean().default(false), mount: z.boolean().default(false) })
  .prefault({});

const budgets = z.strictObject({
  initialDownloadBytes: z.int().positive().max(50_000_000),
  totalBytes: z.int().positive().max(250_000_000),
  fileCount: z.int().positive().max(4000),
  timeToPlayableMs: z.int().positive().max(60_000).default(5000),
  memoryMB: z.int().positive().max(4096).optional(),
});

const presentation = z.strictObject({
  icon: packPath,
  cover: z.strictObject({ portrait: packPath.optional(), landscape: packPath.optional() }).optional(),
  hex: packPath.optional(),
  screenshots: z
    .array(z.strictObject({ file: packPath, orientation: z.enum(['portrait', 'landscape']) }))
    .max(10)
    .default([]),
  background: z.string().regex(/^#[0-9a-fA-F]{6}$/).default('#0F0D14'),
});

const compatEntry = z
  .strictObject({
    level: z.enum(['verified', 'playable', 'unsupported', 'unknown']),
    testedBuild: z.int().optional(),
    reasons: z.array(z.string().max(64)).optional(),
  })
  .optional();

const compat = z.strictObject({ phone: compatEntry, tablet: compatEntry, desktop: compatEntry, tv: compatEntry });

const manifestFields = z.strictObject({
  $schema: z.string().optional(),
  manifestVersion: z.literal(1),
  id: slug,
  name: localizedText,
  description: localizedText.optional(),
  kind: z.enum(['game', 'demo', 'toy']).default('game'),
  genre,
  tags: z.array(z.string().min(1).max(32)).max(10).default([]),
  madeWith: z.string().max(40).optional(),
  publisher: z.strictObject({ id: z.string().min(1).max(64), name: z.string().min(1).max(64) }).optional(),
  version: z.string().min(1).max(32),
  build: z.int().nonnegative().default(1),
  channel: z.enum(['stable', 'beta', 'playtest', 'dev']).default('stable'),
  entry: packPath.default('index.html'),
  sdk: z.strictObject({ version: z.string().max(32), minPlatformApi: positiveInt.default(1) }).optional(),
  display,
  formFactors,
  platforms: z.array(platform).min(1).default(() => ['web' as const, 'ios' as const, 'android' as const, 'desktop' as const]),
  requires: z.array(z.enum(['webgl', 'webgl2', 'webgpu', 'wasm', 'audio-worklet', 'sab', 'gamepad-api'])).default([]),
  input,
  audio,
  languages,
  age,
  ai: ai.optional(),
  contentWarnings: z.array(shortLabel).default([]),
  online,
  server: z.strictObject({ origin: httpsOrigin, tokenAudience: z.string().min(3).max(200) }).optional(),
  capabilities,
  saves,
  leaderboards: z.array(leaderboard).max(10).default([]),
  ads,
  items: z.array(item).max(100).default([]),
  rewards: z.array(reward).max(20).default([]),
  clips,
  loadout,
  budgets: budgets.optional(),
  presentation,
  compat: compat.optional(),
});

const hasDuplicate = (values: string[]): boolean => new Set(values).size !== values.length;

/** The whole-manifest rules, checked in order once every field rule passed; each failure is one issue. */
const manifestIssues = (m: z.output<typeof manifestFields>): { path: PropertyKey[]; message: string }[] => {
  const issues: { path: PropertyKey[]; message: string }[] = [];
  const both = m.capabilities.required.filter((name) => m.capabilities.optional.includes(name));
  if (both.length > 0) issues.push({ path: ['capabilities'], message: `listed as required and optional: ${both.join(', ')}` });
  if (m.online.players.max < m.online.players.min) issues.push({ path: ['online', 'players'], message: 'max < min' });
  if (m.formFactors.tv.support !== 'unsupported' && m.input.gamepad.level === 'none')
    issues.push({ path: ['formFactors', 'tv'], message: 'tv needs gamepad input' });
  if (m.budgets && m.budgets.initialDownloadBytes > m.budgets.totalBytes)
    issues.push({ path: ['budgets'], message: 'initial > total' });
  if (hasDuplicate(m.leaderboards.map((board) => board.id)))
    issues.push({ path: ['leaderboards'], message: 'duplicate board id' });
  if (hasDuplicate(m.ads.placements.map((placement) => placement.id)))
    issues.push({ path: ['ads'], message: 'duplicate placement id' });
  if (hasDuplicate(m.items.map((entry) => entry.sku))) issues.push({ path: ['items'], message: 'duplicate sku' });
  if (!m.sdk && (m.capabilities.required.length > 0 || m.capabilities.optional.length > 0))
    issues.push({ path: ['sdk'], message: 'capabilities need the SDK' });
  return issues;
};

export const gameManifest = manifestFields.superRefine(
  (m, ctx) => {
    for (const issue of manifestIssues(m)) ctx.addIssue({ code: 'custom', input: m, ...issue });
  },
  { when: (payload) => payload.issues.length === 0 },
);
export type GameManifest = z.infer<typeof gameManifest>;
