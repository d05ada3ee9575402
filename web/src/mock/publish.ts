// The user's own games: game uploads, the owner's records and sending a game for review.
import type { GameOwnerView } from '../contract';
import { ageGate, commit, notFound } from './commit';
import type { MockContext } from './context';
import { myCard } from './people';
import type { AccountState } from './state';
import type { OperationGroup } from './types';
import { newUpload, uploadTicket } from './uploads';

export type OwnerGameFields = Pick<GameOwnerView, 'slug'> & { title: string } & Partial<
    Pick<GameOwnerView, 'kind' | 'description' | 'category' | 'ageRating' | 'iconUrl' | 'status' | 'currentVersion'>
  >;

export function ownerGame(state: AccountState, fields: OwnerGameFields): GameOwnerView {
  const kind = fields.kind ?? 'uploaded';
  return {
    slug: fields.slug,
    kind,
    title: { en: fields.title },
    // A game's page needs some English text; a game without a description gets the plain line of the catalogue.
    description: fields.description ?? { en: `${fields.title} on FYX.` },
    category: fields.category ?? 'casual',
    tags: [],
    ageRating: fields.ageRating ?? '13+',
    orientation: 'portrait',
    iconUrl: fields.iconUrl ?? null,
    verified: false,
    owner: myCard(state),
    stats: { plays: 0, players: 0 },
    madeWithAi: kind === 'made',
    status: fields.status ?? 'private',
    currentVersion: fields.currentVersion ?? {
      n: 1,
      findings: [],
      test: { passed: true, errors: [], shots: [] },
      review: { state: 'pending' },
    },
    approvedVersionN: null,
    privatePlayUrl: null,
  };
}

/** A slug from a game's title: lower-case letters and digits joined by "-", 3 to 28 characters. */
export const slugFromTitle = (title: string): string =>
  title
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, 28)
    .replace(/-+$/, '')
    .padEnd(3, 'x');

/** Sends an owned game for review. */
export function submitOwned(ctx: MockContext, slug: string | undefined): GameOwnerView {
  ageGate(ctx);
  if (!ctx.state.games.some((game) => game.slug === slug)) throw notFound('no such game');
  return commit(ctx, (state) => {
    const game = state.games.find((owned) => owned.slug === slug)!;
    game.status = 'in_review';
    return structuredClone(game);
  });
}

type PublishOperation = 'uploadCreate' | 'uploadComplete' | 'myGames' | 'submitGame';

export function publishOperations(ctx: MockContext): OperationGroup<PublishOperation> {
  return {
    uploadCreate: async ({ kind, bytes }) => {
      ageGate(ctx);
      const id = commit(ctx, (state) => newUpload(state, kind, bytes));
      return uploadTicket(id, ctx.now());
    },
    uploadComplete: async (_id, body) => {
      ageGate(ctx);
      const slug = body.gameSlug ?? slugFromTitle(body.title);
      return commit(ctx, (state) => {
        const game = ownerGame(state, {
          slug,
          title: body.title,
          category: body.category,
          ...(body.description ? { description: { en: body.description } } : {}),
        });
        const at = state.games.findIndex((owned) => owned.slug === slug);
        if (at >= 0) state.games[at] = game;
        else state.games.push(game);
        return structuredClone(game);
      });
    },
    myGames: async () => structuredClone(ctx.state.games),
    submitGame: async (slug) => submitOwned(ctx, slug),
  };
}
