// The user's own account: profile, consents, hero, inventory, mount and photo.
import { ApiError } from '../api/errors';
import { birthYearReq, meUpdateReq, PHOTO_MAX_BYTES, type Loadout, type Me, type SpriteSheet } from '../contract';
import { art, heroArt, heroIds, type HeroId } from '../ui/art';
import { checked, commit, replaceState } from './commit';
import type { MockContext } from './context';
import { defaultState, type AccountState } from './state';
import type { OperationGroup } from './types';
import { newUpload, simulatedUpload, uploadTicket } from './uploads';

const DAY = 86_400_000;
/** Stands in for the user's photo once a moderator approved it. */
const APPROVED_PHOTO_URL = 'https://cdn.fyx.example/photos/placeholder.webp';

const isHero = (id: string): id is HeroId => (heroIds as readonly string[]).includes(id);
const heroOf = (id: string) => heroArt[isHero(id) ? id : 'knight'];

function ageBand(birthYear: number | null, now: number): Me['ageBand'] {
  if (birthYear === null) return 'unknown';
  const age = new Date(now).getUTCFullYear() - birthYear;
  return age < 16 ? 'u16' : age < 18 ? '16-17' : '18+';
}

export function meRecord(state: AccountState, now: number): Me {
  const { me } = state;
  const hero = heroOf(me.heroId);
  const since = now - 20 * DAY;
  return {
    id: 'u_me',
    handle: me.handle,
    displayName: me.displayName,
    heroId: me.heroId,
    ageBand: ageBand(me.birthYear, now),
    birthYearSet: me.birthYear !== null,
    locale: 'en',
    country: 'US',
    roles: [],
    avatar: {
      head: hero.head,
      top: hero.top,
      photoState: me.photoState,
      ...(me.photoState === 'approved' ? { photoUrl: APPROVED_PHOTO_URL } : {}),
    },
    kunye: {
      title: me.title,
      badges: state.games.length > 0 ? ['Early player', 'First make'] : ['Early player'],
      since,
      favGames: [...me.favGames],
    },
    isGuest: true,
    freeMakes: me.freeMakes,
    consents: { tos: me.tos, ai: me.ai },
    identities: ['guest'],
    profilePublic: me.profilePublic,
    createdAt: since,
  };
}

const singleFrame = (url: string, frameW: number, frameH: number, x: number, y: number): SpriteSheet => ({
  url,
  frameW,
  frameH,
  animations: { idle: { row: 0, frames: 1, fps: 1 } },
  anchor: { x, y },
});

const UNICORN = 'mount_unicorn';

function loadoutOf(state: AccountState): Loadout {
  const hero = heroOf(state.me.heroId);
  return {
    hero: { id: state.me.heroId, head: hero.head, top: hero.top, sprite: singleFrame(hero.head, 512, 512, 256, 512) },
    mount:
      state.mount === UNICORN
        ? { id: UNICORN, sprite: singleFrame(art.mountUnicorn, 512, 378, 236, 174), size: { w: 2.03, h: 1.5 }, speed: 1.25 }
        : null,
  };
}

type AccountOperation =
  | 'me' | 'updateMe' | 'setBirthYear' | 'consent' | 'pickHero' | 'heroes' | 'inventory' | 'loadout' | 'equipMount'
  | 'photoTicket' | 'upload' | 'gameToken' | 'signOut' | 'deleteAccount';

export function accountOperations(ctx: MockContext): OperationGroup<AccountOperation> {
  const me = () => meRecord(ctx.state, ctx.now());
  const changeMe = (change: (state: AccountState) => void): Me => {
    commit(ctx, change);
    return me();
  };
  return {
    me: async () => me(),
    updateMe: async (request) => {
      const changes = checked(meUpdateReq, request);
      return changeMe(({ me: stored }) => {
        if (changes.displayName) stored.displayName = changes.displayName;
        if (changes.handle) stored.handle = changes.handle;
        if (changes.kunye?.title !== undefined) stored.title = changes.kunye.title;
        if (changes.kunye?.favGames !== undefined) stored.favGames = [...changes.kunye.favGames];
        if (changes.profilePublic !== undefined) stored.profilePublic = changes.profilePublic;
      });
    },
    pickHero: async (heroId, topId) => {
      if (!isHero(heroId) || (topId !== undefined && !isHero(topId))) throw new ApiError('VALIDATION', 'unknown hero', 400);
      return changeMe((state) => {
        state.me.heroId = heroId;
        // A pick without a top wears the hero's own headgear.
        if (topId === undefined) delete state.me.topId;
        else state.me.topId = topId;
      });
    },
    setBirthYear: async (year) => {
      const { birthYear } = checked(birthYearReq, { birthYear: year });
      return changeMe((state) => {
        state.me.birthYear = birthYear;
      });
    },
    consent: async (kind) =>
      changeMe((state) => {
        if (kind === 'ai') state.me.ai = true;
        else state.me.tos = true;
      }),
    heroes: async () => heroIds.map((id) => ({ id, head: heroArt[id].head, top: heroArt[id].top, portraitUrl: heroArt[id].head })),
    inventory: async () => [
      ...heroIds.map((id) => ({ itemId: `hero_${id}`, source: 'base', equipped: id === ctx.state.me.heroId, at: 0 })),
      ...(ctx.state.mounts ?? []).map((itemId) => ({ itemId, source: 'daily', equipped: itemId === ctx.state.mount, at: 0 })),
    ],
    loadout: async () => loadoutOf(ctx.state),
    equipMount: async (mountId) => {
      if (mountId !== null && !(ctx.state.mounts ?? []).includes(mountId)) {
        throw new ApiError('FORBIDDEN', 'You do not own that mount', 403);
      }
      commit(ctx, (state) => {
        state.mount = mountId;
      });
      return loadoutOf(ctx.state);
    },
    photoTicket: async (_contentType, bytes) => {
      if (bytes > PHOTO_MAX_BYTES) throw new ApiError('PAYLOAD_TOO_LARGE', 'photo too large', 413);
      const id = commit(ctx, (state) => {
        state.me.photoState = 'in_review';
        return newUpload(state, 'photo', bytes);
      });
      return uploadTicket(id, ctx.now());
    },
    upload: simulatedUpload,
    gameToken: async () => {
      throw new ApiError('UNSUPPORTED', 'No FYX tokens in the mock', 501);
    },
    signOut: async () => {},
    deleteAccount: async () => {
      replaceState(ctx, defaultState());
    },
  };
}
