// The game-side SDK is built as its own script and declares the records it receives itself; these
// type checks (run by the type-checker) keep its declarations in step with what the host sends.
import { expectTypeOf, test } from 'vitest';
import type { AudioState as SdkAudio, Layout, PlayerInfo } from '../../../games/sdk/src/types';
import type { AudioState } from '../../src/game/bridge';
import type { PlayerRecord } from '../../src/game/context';
import type { LayoutRecord } from '../../src/game/layout';

test('the SDK declares the layout, player and audio records as the host sends them', () => {
  expectTypeOf<LayoutRecord>().toEqualTypeOf<Layout>();
  expectTypeOf<PlayerRecord>().toEqualTypeOf<PlayerInfo>();
  expectTypeOf<AudioState>().toEqualTypeOf<SdkAudio>();
});
