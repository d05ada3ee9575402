// The fake admin service's sample world: staff, players with their files, games, a review queue of
// every kind, reports in every state, takedowns, safety cases, ledger, audit, flags and core requests.
// Player texts include markup and very long texts on purpose: the console must show them literally.
import type { GameOwnerView, GameStatus, Genre, Json, ReviewFinding, StaffRole, UserCard } from '../../contract';
import { sampleCatalog } from '../../petek/catalog';
import coreMatch3 from '../../../assets/gen/core-match3.webp';
import coreRunner from '../../../assets/gen/core-runner.webp';
import coreShooter from '../../../assets/gen/core-shooter.webp';
import heroPirate from '../../../assets/gen/hero-pirate.webp';
import { stateVersion, type AdminState, type StaffSession, type UserRecord } from './state';

const MINUTE = 60_000;
const HOUR = 3_600_000;
const DAY = 86_400_000;

/** The sample sign-ins: access token, refresh token and whose they are. */
export const sampleSignIns = [
  { token: 'admin', userId: 'u_admin' },
  { token: 'moderator', userId: 'u_mod' },
  { token: 'finance', userId: 'u_fin' },
  { token: 'support', userId: 'u_sup' },
  { token: 'player', userId: 'u_4821' },
].map(({ token, userId }): StaffSession => ({ token, refresh: `${token}-refresh-token`, userId, passed: false }));

/** The one code the fake accepts at the authenticator step. */
export const SAMPLE_TOTP_CODE = '123456';

const HOSTILE = '<img src=x onerror=alert(1)>';
const LONG_NAME = 'Bartholomew the Extraordinarily Long-Named Speedrunner of Every Single Hexagon';

const wallet = (coins: number, gemsPaid: number, gemsFree: number) => ({
  coins,
  gems: gemsPaid + gemsFree,
  gemsPaid,
  gemsFree,
  firstPurchaseBonus: gemsPaid === 0,
});

function users(now: number): UserRecord[] {
  const person = (
    id: string,
    handle: string,
    displayName: string,
    heroId: string,
    daysOld: number,
    more: Partial<UserRecord> = {},
  ): UserRecord => ({
    id,
    handle,
    displayName,
    heroId,
    isGuest: false,
    roles: [],
    createdAt: now - daysOld * DAY,
    identities: [{ provider: 'google', subject: `g-${id}`, linkedAt: now - daysOld * DAY }],
    wallet: wallet(1200 + daysOld * 10, 0, 40),
    ageBand: '18+',
    country: 'TR',
    ...more,
  });
  const staff = (id: string, handle: string, name: string, role: StaffRole, enrolled: boolean) =>
    person(id, handle, name, 'knight', 400, { roles: [role], authenticator: enrolled ? 'enrolled' : 'none' });
  return [
    staff('u_admin', 'zeynep_admin', 'Zeynep', 'admin', true),
    staff('u_mod', 'ali_mod', 'Ali', 'moderator', false),
    staff('u_fin', 'deniz_finance', 'Deniz', 'finance', true),
    staff('u_sup', 'ece_support', 'Ece', 'support', true),
    person('u_4821', 'player_4821', 'You', 'knight', 30, {
      identities: [
        { provider: 'steam', subject: '76561198000004821', linkedAt: now - 30 * DAY },
        { provider: 'google', subject: 'g-4821', linkedAt: now - 12 * DAY },
      ],
      wallet: wallet(12_450, 120, 200),
    }),
    person('u_studio', 'fyx_studio', 'FYX Studio', 'robot', 900, { studio: true }),
    person('u_kaan', 'kaan_builds', 'Kaan', 'astronaut', 212, { wallet: wallet(5400, 800, 65) }),
    person('u_lina', 'lina_plays', 'Lina', 'wizard', 95, { country: 'DE', ageBand: '16-17' }),
    person('u_mert', 'mert_k', 'Mert', 'knight', 61),
    person('u_tag', 'tag_tester', `${HOSTILE} <b>Tag</b>`, 'pirate', 14, { country: 'US' }),
    person('u_long', 'long_name_lover', LONG_NAME, 'ninja', 3, { country: 'GB' }),
    person('u_guest', 'guest_90210', 'Misafir 90210', 'knight', 1, {
      isGuest: true,
      identities: [{ provider: 'guest', subject: 'device-90210', linkedAt: now - DAY }],
      ageBand: 'unknown',
    }),
    person('u_cheat', 'cheater_99', 'Hileci', 'ninja', 44, { bannedUntil: null, country: 'NL' }),
    person('u_lara', 'loud_lara', 'Lara', 'wizard', 120, { mutedUntil: now + 2 * DAY, ageBand: 'u16' }),
  ];
}

export const cardOf = ({ handle, displayName, heroId }: UserRecord): UserCard => ({ handle, displayName, heroId });

function games(people: UserRecord[]): GameOwnerView[] {
  const owner = (id: string) => cardOf(people.find((user) => user.id === id)!);
  const game = (
    slug: string,
    title: string,
    ownerId: string,
    kind: GameOwnerView['kind'],
    status: GameStatus,
    category: Genre,
    plays: number,
    iconUrl: string | null = null,
    versionN = 1,
  ): GameOwnerView => ({
    slug,
    kind,
    title: { en: title },
    description: { en: `${title}: a sample game.` },
    category,
    tags: [],
    ageRating: '9+',
    orientation: 'portrait',
    iconUrl,
    verified: kind === 'studio',
    owner: owner(ownerId),
    stats: { plays, players: Math.round(plays / 3) },
    madeWithAi: kind === 'made',
    status,
    currentVersion: {
      n: versionN,
      findings: [],
      test: { passed: true, errors: [], shots: [] },
      review: { state: status === 'in_review' ? 'pending' : status === 'rejected' ? 'rejected' : 'approved' },
    },
    approvedVersionN: status === 'approved' || status === 'disabled' ? versionN : null,
    privatePlayUrl: null,
  });
  return [
    ...sampleCatalog.map(({ card, popularity }) =>
      game(card.slug, card.title, 'u_studio', 'studio', 'approved', card.category, popularity * 1371, card.iconUrl),
    ),
    game('neon-drift', 'Neon Drift', 'u_kaan', 'made', 'in_review', 'racing', 0),
    game('tap-tap-tag', `${HOSTILE} Tap Tap`, 'u_tag', 'made', 'in_review', 'arcade', 0),
    game('castle-clash', 'Castle Clash', 'u_lina', 'uploaded', 'in_review', 'strategy', 0),
    game('maze-mole', 'Maze Mole', 'u_mert', 'made', 'approved', 'puzzle', 2310, null, 2),
    game('pixel-pals', 'Pixel Pals', 'u_kaan', 'made', 'disabled', 'casual', 980),
    game('rip-off-racer', 'Rip-off Racer', 'u_cheat', 'uploaded', 'approved', 'racing', 15_200),
    game('hex-wars', LONG_NAME, 'u_long', 'made', 'rejected', 'strategy', 0),
  ];
}

const LONG_PROMPT = `<player_request>  Make a    racing game where the cars are <b>neon</b> and the road
bends like a snake. ${'The track should go on and on with more turns, boosts and rivals. '.repeat(24)}</player_request>`;

const finding = (rule: string, severity: ReviewFinding['severity'], detail: string): ReviewFinding => ({
  rule,
  severity,
  detail,
});

export function sampleState(now: number): AdminState {
  const people = users(now);
  const card = (id: string) => cardOf(people.find((user) => user.id === id)!);
  const audit = (
    n: number,
    actor: string,
    action: string,
    target: { type: string; id: string },
    before: Json,
    after: Json,
    hoursAgo: number,
  ) => ({ id: `au_${n}`, actor, action, target, before, after, ip: '203.0.113.7', at: now - hoursAgo * HOUR });
  return {
    version: stateVersion,
    seq: 100,
    sessions: sampleSignIns.map((session) => ({ ...session })),
    users: people,
    games: games(people),
    disabledFrom: { 'pixel-pals': 'approved' },
    clips: [
      { id: 'clip_201', label: 'Triple combo in Gem Swap', ownerId: 'u_lina' },
      { id: 'clip_301', label: 'Playground run', ownerId: 'u_lina' },
      { id: 'clip_302', label: 'Sky Dash world record', ownerId: 'u_mert' },
      { id: 'clip_303', label: 'Copied trailer', ownerId: 'u_cheat' },
      { id: 'clip_304', label: 'Removed clip', ownerId: 'u_cheat', removed: true },
      { id: 'clip_305', label: 'Neon Drift teaser', ownerId: 'u_kaan' },
    ],
    reviews: [
      {
        kind: 'make',
        id: 'neon-drift',
        title: 'Neon Drift',
        owner: card('u_kaan'),
        createdAt: now - 18 * HOUR,
        dueAt: now + 30 * HOUR,
        findings: [
          finding('prompt', 'info', LONG_PROMPT),
          finding('no_external_fetch', 'warn', 'fetch to an undeclared host: tracker.example'),
          finding('frame_rate', 'info', ''),
        ],
        previewUrl: '/#/play/neon-drift',
        shots: [coreRunner, coreShooter],
        state: 'pending',
        mode: 'ultra',
        version: 1,
        ai: { category: 'racing', age: '9+', orientation: 'landscape', input: 'touch' },
        maker: { published: 4, rejected: 1, reports: 0, accountDays: 212 },
      },
      {
        kind: 'make',
        id: 'tap-tap-tag',
        title: `${HOSTILE} Tap Tap`,
        owner: card('u_tag'),
        createdAt: now - 51 * HOUR,
        dueAt: now - 3 * HOUR,
        findings: [
          finding('prompt', 'info', `<script>alert("prompt")</script> a game where you tap ${HOSTILE} fast`),
          finding('blocked_word', 'block', 'title contains markup'),
        ],
        previewUrl: '/#/play/tap-tap-tag',
        shots: [],
        state: 'pending',
        mode: 'hizli',
        version: 1,
        ai: { category: 'arcade', age: '4+', orientation: 'portrait' },
        maker: { published: 0, rejected: 2, reports: 3, accountDays: 14 },
      },
      {
        kind: 'upload',
        id: 'castle-clash',
        title: 'Castle Clash',
        owner: card('u_lina'),
        createdAt: now - 6 * HOUR,
        dueAt: now + 42 * HOUR,
        findings: [finding('pack_size', 'info', 'pack is 18 MB'), finding('no_external_fetch', 'warn', '')],
        previewUrl: '/#/play/castle-clash',
        shots: [coreMatch3],
        state: 'pending',
        version: 1,
        ai: { category: 'strategy', age: '13+', orientation: 'any', input: 'mouse' },
      },
      {
        kind: 'edit',
        id: 'maze-mole',
        title: 'Maze Mole',
        owner: card('u_mert'),
        createdAt: now - 2 * HOUR,
        dueAt: now + 46 * HOUR,
        findings: [finding('prompt', 'info', '<player_request>make the mole faster and add a boss</player_request>')],
        previewUrl: '/#/play/maze-mole',
        shots: [coreMatch3, coreRunner],
        state: 'pending',
        mode: 'hizli',
        version: 2,
        ai: { category: 'puzzle', age: '4+', orientation: 'portrait', input: 'touch' },
        maker: { published: 2, rejected: 0, reports: 1, accountDays: 61 },
      },
      {
        kind: 'clip',
        id: 'clip_201',
        title: 'Triple combo in Gem Swap',
        owner: card('u_lina'),
        createdAt: now - 40 * MINUTE,
        dueAt: now + 47 * HOUR,
        findings: [],
        previewUrl: '/media/clip_201.mp4',
        shots: [coreMatch3],
        state: 'pending',
      },
      {
        kind: 'photo',
        id: 'ph_77',
        title: 'Profil fotoğrafı',
        owner: card('u_lara'),
        createdAt: now - 5 * MINUTE,
        dueAt: now + 24 * HOUR,
        findings: [finding('face_detected', 'info', '')],
        previewUrl: heroPirate,
        shots: [],
        state: 'pending',
      },
    ],
    reports: [
      {
        id: 'rp_1',
        target: { type: 'user', id: 'u_tag' },
        reason: 'harassment',
        text: `He wrote <b>this</b> in chat: <a href="javascript:alert(1)">click me</a> ${HOSTILE}`,
        state: 'open',
        dueAt: now + 20 * HOUR,
        reporter: card('u_mert'),
        createdAt: now - 4 * HOUR,
      },
      {
        id: 'rp_2',
        target: { type: 'clip', id: 'clip_301' },
        reason: 'child_safety',
        text: 'This clip shows a child in an unsafe situation.',
        state: 'open',
        dueAt: now - 2 * HOUR,
        reporter: card('u_lina'),
        createdAt: now - 26 * HOUR,
      },
      {
        id: 'rp_3',
        target: { type: 'game', id: 'rip-off-racer' },
        reason: 'ip',
        text: `This game copies our racer. ${'Every track, every car and every sound is taken from our game. '.repeat(24)}`,
        state: 'open',
        dueAt: now + 5 * HOUR,
        reporter: card('u_kaan'),
        createdAt: now - 43 * HOUR,
      },
      {
        id: 'rp_4',
        target: { type: 'game', id: 'rip-off-racer' },
        reason: 'ip',
        text: 'Same as the other report.',
        state: 'open',
        dueAt: now + 30 * HOUR,
        reporter: card('u_lina'),
        createdAt: now - 18 * HOUR,
      },
      {
        id: 'rp_5',
        target: { type: 'message', id: 'msg_77' },
        reason: 'spam',
        text: '',
        state: 'open',
        dueAt: now + 40 * HOUR,
        reporter: card('u_4821'),
        createdAt: now - 8 * HOUR,
      },
      {
        id: 'rp_6',
        target: { type: 'make', id: 'mk_5521' },
        reason: 'hate',
        text: 'The prompt of this make is hateful.',
        state: 'open',
        dueAt: now + 12 * HOUR,
        reporter: card('u_long'),
        createdAt: now - 30 * MINUTE,
      },
      {
        id: 'rp_7',
        target: { type: 'user', id: 'u_cheat' },
        reason: 'cheating',
        text: 'Impossible scores on every board.',
        state: 'assigned',
        dueAt: now + 2 * HOUR,
        reporter: card('u_lina'),
        createdAt: now - 3 * DAY,
      },
      {
        id: 'rp_8',
        target: { type: 'clip', id: 'clip_304' },
        reason: 'sexual',
        text: 'Explicit content.',
        state: 'resolved',
        dueAt: now - 4 * DAY,
        reporter: card('u_mert'),
        createdAt: now - 5 * DAY,
      },
      {
        id: 'rp_9',
        target: { type: 'user', id: 'u_lara' },
        reason: 'other',
        text: 'She is too loud.',
        state: 'dismissed',
        dueAt: now - 6 * DAY,
        reporter: card('u_guest'),
        createdAt: now - 7 * DAY,
      },
      {
        id: 'rp_10',
        target: { type: 'clip', id: 'clip_304' },
        reason: 'child_safety',
        text: 'A child in this clip.',
        state: 'resolved',
        dueAt: now - 9 * DAY,
        reporter: card('u_lina'),
        createdAt: now - 10 * DAY,
      },
    ],
    takedowns: [
      {
        id: 'td_1',
        target: { type: 'game', id: 'pixel-pals', label: 'Pixel Pals' },
        owner: card('u_kaan'),
        claimant: 'Pixel Pets Ltd. <legal@pixelpets.example>',
        work: 'The "Pixel Pets" characters and their artwork.',
        noticeRef: 'e-mail of 2026-12-01',
        state: 'active',
        createdBy: 'zeynep_admin',
        createdAt: now - 15 * DAY,
        strikes: 1,
        ownerBanned: false,
      },
      {
        id: 'td_2',
        target: { type: 'clip', id: 'clip_302', label: 'Sky Dash world record' },
        owner: card('u_mert'),
        claimant: 'Music Rights Co.',
        work: 'The song playing in the background.',
        noticeRef: '',
        state: 'restored',
        createdBy: 'ali_mod',
        createdAt: now - 20 * DAY,
        restoredAt: now - 12 * DAY,
        restoredBy: 'zeynep_admin',
        restoreNote: 'Counter-notice: the song is licensed. <i>see attachment</i>',
        strikes: 0,
        ownerBanned: false,
      },
      {
        id: 'td_3',
        target: { type: 'clip', id: 'clip_303', label: 'Copied trailer' },
        owner: card('u_cheat'),
        claimant: 'Trailer House',
        work: 'Official trailer of "Racer X".',
        noticeRef: 'TH-2026-118',
        state: 'active',
        createdBy: 'ali_mod',
        createdAt: now - 2 * DAY,
        strikes: 1,
        ownerBanned: true,
      },
    ],
    cases: [
      {
        id: 'sc_1',
        reportId: 'rp_10',
        target: { type: 'clip', id: 'clip_304' },
        ownerId: 'u_cheat',
        ownerHandle: 'cheater_99',
        evidence: {
          reportText: 'A child in this clip.',
          clip: { id: 'clip_304', title: 'Removed clip', uploadedAt: now - 11 * DAY },
          note: `<script>alert("evidence")</script>`,
        },
        state: 'open',
        holdUntil: now + 80 * DAY,
        daysLeft: 80,
        createdBy: 'zeynep_admin',
        createdAt: now - 10 * DAY,
      },
      {
        id: 'sc_2',
        reportId: 'rp_0',
        target: { type: 'user', id: 'u_gone' },
        ownerId: null,
        ownerHandle: null,
        evidence: { messages: ['first message', 'second message'], accountDeletedAt: now - 40 * DAY },
        state: 'filed',
        cyberTipId: '181234567',
        filedBy: 'zeynep_admin',
        filedAt: now - 30 * DAY,
        holdUntil: now + 335 * DAY,
        daysLeft: 335,
        createdBy: 'zeynep_admin',
        createdAt: now - 45 * DAY,
      },
    ],
    ledger: [
      { n: 1, user: 'u_4821', currency: 'gem', bucket: 'paid', delta: 120, after: 120, reason: 'iap', actor: 'apple', h: 200 },
      { n: 2, user: 'u_4821', currency: 'coin', bucket: 'free', delta: 500, after: 12_650, reason: 'reward', actor: 'system', h: 30 },
      { n: 3, user: 'u_4821', currency: 'coin', bucket: 'free', delta: -200, after: 12_450, reason: 'make_hold', actor: 'system', h: 20 },
      { n: 4, user: 'u_kaan', currency: 'gem', bucket: 'paid', delta: 800, after: 800, reason: 'stripe', actor: 'stripe', h: 70 },
      { n: 5, user: 'u_kaan', currency: 'coin', bucket: 'free', delta: -2000, after: 5400, reason: 'make_capture', actor: 'system', h: 19 },
      { n: 6, user: 'u_lina', currency: 'gem', bucket: 'free', delta: 40, after: 40, reason: 'admin_adjust', actor: 'admin:u_admin', h: 9 },
      { n: 7, user: 'u_mert', currency: 'coin', bucket: 'free', delta: 200, after: 1810, reason: 'refund', actor: 'lighthouse', h: 4 },
      { n: 8, user: 'u_tag', currency: 'coin', bucket: 'free', delta: 70, after: 1340, reason: 'ad', actor: 'system', h: 1 },
    ].map(({ n, user, currency, bucket, delta, after, reason, actor, h }) => ({
      id: `lg_${n}`,
      currency: currency as 'gem' | 'coin',
      bucket: bucket as 'paid' | 'free',
      delta,
      balanceAfter: after,
      reason: reason as AdminState['ledger'][number]['reason'],
      ref: { type: reason, id: `ref_${n}` },
      at: now - h * HOUR,
      userId: user,
      actor,
    })),
    audit: [
      audit(1, 'admin:u_admin', 'flag.set', { type: 'flag', id: 'makes.enabled' }, { value: false }, { value: true }, 50),
      audit(2, 'lighthouse', 'game.kill', { type: 'game', id: 'pixel-pals' }, { status: 'approved' }, { status: 'disabled' }, 30),
      audit(
        3,
        'admin:u_mod',
        'report.warn',
        { type: 'report', id: 'rp_0' },
        { state: 'open', text: `${HOSTILE} ${'x'.repeat(1500)}` },
        { state: 'resolved' },
        5,
      ),
    ].reverse(),
    flags: [
      { key: 'makes.enabled', value: true, scope: 'global', scopeId: null, updatedAt: now - 50 * HOUR, updatedBy: 'zeynep_admin' },
      { key: 'ads.enabled', value: false, scope: 'platform', scopeId: 'ios', updatedAt: now - 9 * DAY, updatedBy: 'zeynep_admin' },
      {
        key: 'events.winter',
        value: { from: '2026-12-20', to: '2027-01-06', banner: '<b>Kış</b> etkinliği' },
        scope: 'global',
        scopeId: null,
        updatedAt: now - 3 * DAY,
        updatedBy: 'ali_mod',
      },
      { key: 'chat.enabled', value: false, scope: 'game', scopeId: 'turbo-kart', updatedAt: now - DAY, updatedBy: 'zeynep_admin' },
    ],
    budget: { dailyUsd: 25, ultraStopShare: 0.6 },
    cores: [
      { id: 'cr_1', missingMechanic: 'grappling hook', prompt: LONG_PROMPT, count: 42, state: 'open' },
      {
        id: 'cr_2',
        missingMechanic: 'rhythm tapping',
        prompt: '<player_request>a game where you tap to the beat</player_request>',
        count: 17,
        state: 'planned',
      },
      { id: 'cr_3', missingMechanic: 'card drafting', prompt: `draft cards ${HOSTILE}`, count: 9, state: 'done' },
      { id: 'cr_4', missingMechanic: 'real-money betting', prompt: 'bet real money on races', count: 3, state: 'dismissed' },
    ],
    commands: {},
  };
}
