// Sign-in with the device's game identity (Game Center on iOS, Play Games on Android). The proof
// comes from the container and is checked here before anything of it reaches the server.
import { errorCode, withTimeout, type NativePlatform } from './plugins';

export const PROOF_TIMEOUT_MS = 20000;

const REASONS = ['unavailable', 'not_signed_in', 'needs_ui', 'cancelled', 'restricted', 'error', 'timeout'] as const;
export type ProofFailure = (typeof REASONS)[number];

export type ValidatedProof =
  | {
      kind: 'gamecenter';
      body: { teamPlayerId: string; bundleId: string; publicKeyUrl: string; signature: string; salt: string; timestamp: number };
    }
  | { kind: 'playgames'; body: { serverAuthCode: string } };

export type ProofAnswer = { ok: true; proof: ValidatedProof } | { ok: false; reason: ProofFailure; message?: string };

export interface IdentityPlugin {
  proof(options: { interactive: boolean }): Promise<unknown>;
}

export interface SignInApi {
  platformSignIn(kind: ValidatedProof['kind'], body: ValidatedProof['body']): Promise<'already' | 'signed-in'>;
}

export interface IdentityDeps {
  plugin: IdentityPlugin | undefined;
  platform: NativePlatform | undefined;
  api: SignInApi;
  timeoutMs?: number;
}

const BASE64 = /^[A-Za-z0-9+/]+={0,2}$/;
const AUTH_CODE = /^[A-Za-z0-9/_.~+=-]{8,2048}$/;

const isText = (value: unknown): value is string => typeof value === 'string';
const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;
const refuse = (reason: ProofFailure, message?: string): ProofAnswer =>
  message === undefined ? { ok: false, reason } : { ok: false, reason, message: message.slice(0, 200) };

function gameCenter(proof: Record<string, unknown>): ProofAnswer {
  const player = proof.teamPlayerID ?? proof.teamPlayerId;
  const { bundleId, publicKeyUrl, signature, salt } = proof;
  const timestamp = Number(proof.timestamp);
  const valid =
    isText(player) && player.length >= 1 && player.length <= 128 &&
    isText(bundleId) && bundleId.length <= 128 &&
    isText(publicKeyUrl) && publicKeyUrl.startsWith('https://') &&
    isText(signature) && BASE64.test(signature) &&
    isText(salt) && BASE64.test(salt) &&
    Number.isSafeInteger(timestamp) && timestamp > 0;
  if (!valid) return refuse('error', 'bad gc proof');
  return { ok: true, proof: { kind: 'gamecenter', body: { teamPlayerId: player, bundleId, publicKeyUrl, signature, salt, timestamp } } };
}

/** Checks what the identity plug-in answered; anything unexpected is a refusal with a reason. */
export function validateProof(answer: unknown, platform: NativePlatform | undefined): ProofAnswer {
  if (!isRecord(answer)) return refuse('error', 'empty answer');
  if (answer.ok !== true) {
    const reason = REASONS.find((known) => known === answer.reason) ?? 'error';
    return refuse(reason, isText(answer.message) ? answer.message : undefined);
  }
  const proof = answer.proof;
  if (!isRecord(proof)) return refuse('error', 'no proof');
  if (proof.provider === 'gc' && platform !== 'android') return gameCenter(proof);
  if (proof.provider === 'pgs' && platform !== 'ios') {
    const code = proof.serverAuthCode;
    if (isText(code) && AUTH_CODE.test(code)) return { ok: true, proof: { kind: 'playgames', body: { serverAuthCode: code } } };
    return refuse('error', 'bad pgs proof');
  }
  return refuse('error', 'unknown provider');
}

/** Asks the plug-in for a proof without showing any of its own UI. */
export async function requestProof(deps: Pick<IdentityDeps, 'plugin' | 'platform' | 'timeoutMs'>): Promise<ProofAnswer> {
  const { plugin } = deps;
  if (!plugin) return refuse('unavailable');
  const timedOut = Symbol('timeout');
  const answer = await withTimeout(() => plugin.proof({ interactive: false }), timedOut, deps.timeoutMs ?? PROOF_TIMEOUT_MS);
  if (answer === timedOut) return refuse('timeout');
  return validateProof(answer, deps.platform);
}

export async function nativeSignIn(deps: IdentityDeps): Promise<'guest' | 'already' | 'signed-in'> {
  const answer = await requestProof(deps);
  if (!answer.ok) return 'guest';
  try {
    return await deps.api.platformSignIn(answer.proof.kind, answer.proof.body);
  } catch (error) {
    console.warn('[native] platform sign-in failed, staying a guest', errorCode(error));
    return 'guest';
  }
}
