import { describe, expect, it, vi } from 'vitest';
import { nativeSignIn, validateProof } from '../../src/platform/identity';
import { apiError, FakeApi, fakeIdentity, never, rejection, value } from '../support/container';
import { useFakeClock, warnings } from './fake-clock';

const gc = {
  provider: 'gc',
  teamPlayerID: 'T:_0123',
  bundleId: 'example.fyx',
  publicKeyUrl: 'https://keys.example/gc.cer',
  signature: 'c2lnbmF0dXJl',
  salt: 'c2FsdA==',
  timestamp: '1766000000000',
};
const gcBody = {
  teamPlayerId: 'T:_0123',
  bundleId: 'example.fyx',
  publicKeyUrl: 'https://keys.example/gc.cer',
  signature: 'c2lnbmF0dXJl',
  salt: 'c2FsdA==',
  timestamp: 1766000000000,
};
const pgs = { provider: 'pgs', serverAuthCode: '4/0AbCdEf-gh_ij.kl~mn+o=' };

describe('validateProof', () => {
  it.each([
    ['a Game Center proof on iOS', { ok: true, proof: gc }, 'ios', { ok: true, proof: { kind: 'gamecenter', body: gcBody } }],
    ['the other spelling of the player id', { ok: true, proof: { ...gc, teamPlayerID: undefined, teamPlayerId: 'T:_0123' } }, 'ios', { ok: true, proof: { kind: 'gamecenter', body: gcBody } }],
    ['a Play Games proof on Android', { ok: true, proof: pgs }, 'android', { ok: true, proof: { kind: 'playgames', body: { serverAuthCode: pgs.serverAuthCode } } }],
    ['no answer', null, 'ios', { ok: false, reason: 'error', message: 'empty answer' }],
    ['a known refusal', { ok: false, reason: 'needs_ui', message: 'x'.repeat(300) }, 'ios', { ok: false, reason: 'needs_ui', message: 'x'.repeat(200) }],
    ['an unknown refusal', { ok: false, reason: 'whatever' }, 'ios', { ok: false, reason: 'error' }],
    ['no proof record', { ok: true }, 'ios', { ok: false, reason: 'error', message: 'no proof' }],
    ['a key address over http', { ok: true, proof: { ...gc, publicKeyUrl: 'http://keys.example/gc.cer' } }, 'ios', { ok: false, reason: 'error', message: 'bad gc proof' }],
    ['a signature outside base64', { ok: true, proof: { ...gc, signature: 'not base64!' } }, 'ios', { ok: false, reason: 'error', message: 'bad gc proof' }],
    ['a timestamp of zero', { ok: true, proof: { ...gc, timestamp: 0 } }, 'ios', { ok: false, reason: 'error', message: 'bad gc proof' }],
    ['a player id too long', { ok: true, proof: { ...gc, teamPlayerID: 'p'.repeat(129) } }, 'ios', { ok: false, reason: 'error', message: 'bad gc proof' }],
    ['a Game Center proof on Android', { ok: true, proof: gc }, 'android', { ok: false, reason: 'error', message: 'unknown provider' }],
    ['a Play Games proof on iOS', { ok: true, proof: pgs }, 'ios', { ok: false, reason: 'error', message: 'unknown provider' }],
    ['a short auth code', { ok: true, proof: { ...pgs, serverAuthCode: 'short' } }, 'android', { ok: false, reason: 'error', message: 'bad pgs proof' }],
    ['an auth code with a space', { ok: true, proof: { ...pgs, serverAuthCode: 'abc def ghi' } }, 'android', { ok: false, reason: 'error', message: 'bad pgs proof' }],
  ] as const)('%s', (_, answer, platform, expected) => {
    expect(validateProof(answer, platform)).toEqual(expected);
  });
});

describe('nativeSignIn', () => {
  useFakeClock();

  it('sends a valid proof to the platform sign-in and answers its value', async () => {
    const plugin = fakeIdentity().on('proof', value({ ok: true, proof: pgs }));
    const api = new FakeApi({ platformSignIn: value('signed-in') });
    await expect(nativeSignIn({ plugin: plugin as never, platform: 'android', api: api as never })).resolves.toBe('signed-in');
    expect(plugin.callsOf('proof')).toEqual([[{ interactive: false }]]);
    expect(api.callsOf('platformSignIn')).toEqual([['playgames', { serverAuthCode: pgs.serverAuthCode }]]);
  });

  it.each([
    ['no plug-in', undefined],
    ['a refusal', fakeIdentity().on('proof', value({ ok: false, reason: 'whatever' }))],
    ['a rejected proof call', fakeIdentity().on('proof', rejection(new Error('boom')))],
  ])('stays a guest with %s, without asking the server', async (_, plugin) => {
    const api = new FakeApi({ platformSignIn: value('signed-in') });
    await expect(nativeSignIn({ plugin: plugin as never, platform: 'ios', api: api as never })).resolves.toBe('guest');
    expect(api.calls).toEqual([]);
  });

  it('gives up on a proof that does not come within 20 s', async () => {
    const api = new FakeApi({ platformSignIn: value('signed-in') });
    let settled: unknown = 'pending';
    void nativeSignIn({ plugin: fakeIdentity().on('proof', never) as never, platform: 'ios', api: api as never }).then((v) => (settled = v));
    await vi.advanceTimersByTimeAsync(19999);
    expect(settled).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBe('guest');
    expect(api.calls).toEqual([]);
  });

  it('stays a guest when the server refuses, warning with the error code', async () => {
    const api = new FakeApi({ platformSignIn: rejection(apiError('UNAUTHENTICATED', 401)) });
    const plugin = fakeIdentity().on('proof', value({ ok: true, proof: gc }));
    await expect(nativeSignIn({ plugin: plugin as never, platform: 'ios', api: api as never })).resolves.toBe('guest');
    expect(warnings()).toEqual([['[native] platform sign-in failed, staying a guest', 'UNAUTHENTICATED']]);
  });
});
