import { expect, test } from 'vitest';
import { records, type RecordName } from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts } from './helpers';

// Only picture fields may point at the client's own bundled files; anything
// that is navigated to, framed, uploaded to or paid at stays an absolute URL.
const bundled = '/assets/sample-sky-dash-1a2b3c4d.webp';

type Change = (example: Record<string, unknown>) => Record<string, unknown>;
const field = (name: string): Change => (example) => ({ ...example, [name]: bundled });
const inner = (outer: string, name: string): Change => (example) => ({
  ...example,
  [outer]: { ...(example[outer] as object), [name]: bundled },
});

test.each<[RecordName, string, Change, boolean]>([
  ['gameCard', 'iconUrl', field('iconUrl'), true],
  ['userCard', 'photoUrl', field('photoUrl'), true],
  ['gamePublic', 'iconUrl', field('iconUrl'), true],
  ['me', 'avatar.photoUrl', inner('avatar', 'photoUrl'), true],
  ['heroView', 'portraitUrl', field('portraitUrl'), true],
  ['clipView', 'posterUrl', field('posterUrl'), true],
  ['gameItem', 'icon', field('icon'), true],
  ['clipView', 'mediaUrl', field('mediaUrl'), false],
  ['gameLaunch', 'packUrl', field('packUrl'), false],
  ['uploadTicket', 'url', field('url'), false],
  ['stripeCheckoutRes', 'url', field('url'), false],
  ['inviteView', 'url', field('url'), false],
  ['gameOwnerView', 'privatePlayUrl', field('privatePlayUrl'), false],
])('%s with a bundled %s -> %s', (name, _field, change, ok) => {
  expect(accepts(records[name], change(examples[name] as Record<string, unknown>))).toBe(ok);
});
