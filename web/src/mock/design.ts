// The design fixtures: a lived-in account for design work, and the operations
// that answer it with richer demo content.
import { ApiError } from '../api/errors';
import type { ClipView, ConversationView, GameCard, Genre, Me, MessageView, Profile, UserCard } from '../contract';
import { sampleCatalog } from '../petek/catalog';
import { meRecord } from './account';
import type { MockContext } from './context';
import { localDateOf } from './dates';
import { designMadeGame } from './make';
import { messageOperations } from './messages';
import { notificationOperations, type Notice } from './notifications';
import { userCardOf } from './people';
import { ownerGame } from './publish';
import { alreadyClaimed, claimAnswer, missionView, type MissionSpec } from './rewards';
import { profileOf } from './social';
import { defaultState, samplePlayers, type AccountState, type MockMakeJob } from './state';
import type { OperationGroup } from './types';

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

export const DESIGN_HANDLE = '4821';
const DESIGN_MAKE_ID = 'mk_design';
const DESIGN_GAME_SLUG = 'made-design';
const designGame = designMadeGame(DESIGN_GAME_SLUG);

/** The players the design content adds to the sample players. */
const designPlayers: readonly UserCard[] = [
  ...samplePlayers.map(userCardOf),
  { handle: 'sample_f', displayName: 'Sample F', heroId: 'ninja' },
  { handle: 'sample_g', displayName: 'Sample G', heroId: 'pirate' },
];
const designPlayer = (handle: string): UserCard => designPlayers.find((player) => player.handle === handle)!;

const card = (slug: string): GameCard => ({ ...sampleCatalog.find((game) => game.card.slug === slug)!.card });

function designClips(now: number): ClipView[] {
  const clip = (i: number, handle: string, slug: string, title: string, likes: number, age: number): ClipView => {
    const game = card(slug);
    return {
      id: `clip_design_${i}`,
      status: 'public',
      user: designPlayer(handle),
      game,
      title,
      mediaUrl: null,
      posterUrl: sampleCatalog.find((sample) => sample.card.slug === slug)!.coverUrl,
      durationS: 15 + i,
      likes,
      liked: false,
      at: now - age,
    };
  };
  return [
    clip(0, 'sample_a', 'sky-dash', 'No-hit run to the moon', 185_500, 2 * HOUR),
    clip(1, 'sample_b', 'star-blaster', 'Boss down in 40 seconds', 9_400, 5 * HOUR),
    clip(2, 'sample_f', 'turbo-kart', 'Last-lap overtake', 3_100, 9 * HOUR),
    clip(3, 'sample_g', 'pirate-cove', 'Found the hidden chest', 1_280, DAY),
    clip(4, 'sample_a', 'gem-swap', 'Six-gem cascade', 640, 2 * DAY),
  ];
}

/** The account shown with the design fixtures when nothing is stored yet. */
export function designState(now: number): AccountState {
  const state = defaultState();
  state.me = { ...state.me, heroId: 'knight', displayName: 'Deniz', handle: DESIGN_HANDLE, title: 'Sky Dash champion', photoState: 'none', ai: true };
  state.rewards = { firstOpenClaimed: true, day: 5, claimedDate: localDateOf(now) };
  state.clips = designClips(now);
  // A finished make with its game in review, and a mount on the hero.
  const started = now - DAY;
  const job: MockMakeJob = {
    id: DESIGN_MAKE_ID,
    mode: 'hizli',
    prompt: 'A space cat running over rooftops, collecting fish',
    state: 'queued',
    events: [],
    gameSlug: DESIGN_GAME_SLUG,
    versionN: 1,
    free: true,
    createdAt: started,
    finishedAt: null,
    stage0: started,
  };
  state.makes = [job];
  state.me.freeMakes = 0;
  state.games = [ownerGame(state, designGame)];
  state.mounts = ['mount_unicorn'];
  state.mount = 'mount_unicorn';
  return state;
}

const designMissions: readonly MissionSpec[] = [
  { id: 'try_3_games', title: 'Try 3 games', progress: 2, target: 3, reward: { type: 'coins', amount: 150 }, endsInMs: 8 * HOUR },
  { id: 'share_clip', title: 'Share a clip', progress: 1, target: 1, reward: { type: 'coins', amount: 100 }, endsInMs: 8 * HOUR },
  { id: 'like_5_clips', title: 'Like 5 clips', progress: 1, target: 5, reward: { type: 'coins', amount: 50 }, endsInMs: 20 * HOUR },
];

// Kinds the notification record knows; a like, an event and an achievement are told through the payload.
function designNotices(now: number): Notice[] {
  const notices: Omit<Notice, 'id' | 'initiallySeen'>[] = [
    { kind: 'game_review', payload: { slug: DESIGN_GAME_SLUG, title: designGame.title, approved: true, iconUrl: designGame.iconUrl ?? null }, at: now - 2 * MINUTE },
    { kind: 'game_ready', payload: { slug: DESIGN_GAME_SLUG, title: designGame.title }, at: now - HOUR },
    { kind: 'follow', payload: { from: 'sample_a' }, at: now - 2 * HOUR },
    { kind: 'clip_review', payload: { topic: 'clip_like', from: 'sample_b', clipId: 'clip_design_0' }, at: now - 3 * HOUR },
    { kind: 'daily_reward', payload: { day: 5 }, at: now - 8 * HOUR },
    { kind: 'message', payload: { from: 'sample_b', text: 'Rematch tonight?' }, at: now - 2 * DAY },
    { kind: 'marketing', payload: { topic: 'event', title: 'Weekend speed cup' }, at: now - 3 * DAY },
    { kind: 'marketing', payload: { topic: 'achievement', title: '100 runs in Sky Dash' }, at: now - 4 * DAY },
  ];
  return notices.map((notice, i) => ({ ...notice, id: `nd${i + 1}`, initiallySeen: i >= 2 }));
}

const designGroups: readonly [Genre, readonly string[]][] = [
  ['puzzle', ['bubble-pop', 'gem-swap', 'word-bee']],
  ['action', ['star-blaster', 'hex-hopper', 'goal-kick']],
  ['racing', ['turbo-kart']],
  ['runner', ['sky-dash', 'snake-loop']],
  ['arcade', ['block-tower', 'pirate-cove']],
];

const designConversations: readonly { handle: string; text: string; age: number; unread: number }[] = [
  { handle: 'sample_a', text: 'Your turn, beat 1380 if you can', age: 3 * MINUTE, unread: 3 },
  { handle: 'sample_b', text: 'gg, that last lap was wild', age: 14 * MINUTE, unread: 0 },
  { handle: 'sample_f', text: 'Trying your cat game now', age: HOUR, unread: 0 },
  { handle: 'sample_g', text: 'See you in Pirate Cove', age: DAY, unread: 0 },
];

type DesignOperation =
  | 'missions' | 'claimMission' | 'notifications' | 'markSeen' | 'me' | 'profile' | 'categories' | 'conversations' | 'messages';

/** Operations that answer demo content while the design fixtures are on. */
export function designOverlay(ctx: MockContext): OperationGroup<DesignOperation> {
  const claimed = new Set<string>();
  const plainMessages = messageOperations(ctx).messages;
  const demoMessage = (id: string): MessageView | undefined => {
    const demo = designConversations.find(({ handle }) => `c-${handle}` === id);
    return demo && { id: `${demo.handle}0`, from: demo.handle, text: demo.text, at: ctx.now() - demo.age, mine: false };
  };
  return {
    ...notificationOperations(ctx, designNotices),
    missions: async () => designMissions.map((mission) => missionView(mission, claimed.has(mission.id), ctx.now())),
    claimMission: async (id) => {
      const mission = designMissions.find((candidate) => candidate.id === id);
      if (!mission) throw new ApiError('FORBIDDEN', 'not done yet', 403);
      if (claimed.has(id)) throw alreadyClaimed();
      claimed.add(id);
      return { ...claimAnswer(ctx.state, [{ ...mission.reward }]), day: 5 };
    },
    me: async (): Promise<Me> => {
      const me = meRecord(ctx.state, ctx.now());
      return { ...me, avatar: { ...me.avatar, topId: ctx.state.me.topId ?? me.heroId } as Me['avatar'] };
    },
    profile: async (handle): Promise<Profile> => {
      const profile = profileOf(ctx, handle);
      if (handle !== DESIGN_HANDLE) return profile;
      const extra = { level: 12, heroStats: { speed: 72, power: 48, mind: 83 }, clipCount: 24 };
      return { ...profile, followers: 312, following: 128, skor: 1204, ...extra };
    },
    categories: async () => ({
      categories: designGroups.map(([id, slugs]) => ({ id, games: slugs.map((slug) => ({ ...card(slug), category: id })) })),
    }),
    conversations: async (): Promise<ConversationView[]> =>
      designConversations.map(({ handle, text, age, unread }) => ({
        id: `c-${handle}`,
        with: designPlayer(handle),
        lastAt: ctx.now() - age,
        lastText: text,
        unread,
      })),
    // What the user sends into a demo conversation stays in it, after the demo message.
    messages: async (id, cursor) => {
      const demo = demoMessage(id);
      const stored = await plainMessages(id, cursor);
      return demo ? { items: [...stored.items, demo].sort((a, b) => b.at - a.at), next: null } : stored;
    },
  };
}
