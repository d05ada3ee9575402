// Which screen the console opens with, decided from `GET /admin/me` and, before the authenticator
// step is passed, the insights probe. Plain logic: the gates draw what this decides.
import type { AdminMe } from '../contract';
import { isAdminApiError, type AdminClient } from './client';
import { pagesFor } from './labels';
import { adminErrorText } from './widgets';

export type StartState =
  | { kind: 'signin'; error?: string }
  | { kind: 'noaccess' }
  | { kind: 'totp'; enrolled: boolean | undefined; error?: string }
  | { kind: 'failed'; error: string }
  | { kind: 'console'; me: AdminMe };

export function enrolledFrom(error: unknown): boolean | undefined {
  if (!isAdminApiError(error)) return undefined;
  const enrolled = (error.detail as { enrolled?: unknown } | undefined)?.enrolled;
  return typeof enrolled === 'boolean' ? enrolled : undefined;
}

async function probeEnrolment(client: AdminClient): Promise<boolean | undefined> {
  try {
    await client.get('/admin/insights');
    return undefined;
  } catch (error) {
    return isAdminApiError(error, 'TOTP_REQUIRED') ? enrolledFrom(error) : undefined;
  }
}

export async function resolveStart(client: AdminClient): Promise<StartState> {
  if (!client.store.read()) return { kind: 'signin' };
  let me: AdminMe;
  try {
    me = await client.get<AdminMe>('/admin/me');
  } catch (error) {
    if (isAdminApiError(error, 'TOTP_REQUIRED')) return { kind: 'totp', enrolled: enrolledFrom(error) };
    if (isAdminApiError(error) && error.status === 403) return { kind: 'noaccess' };
    // Only a refusal that survived renewal means the stored session is dead; outages keep it.
    if (isAdminApiError(error) && error.status === 401) {
      client.store.write(null);
      return { kind: 'signin', error: adminErrorText(error) };
    }
    return { kind: 'failed', error: adminErrorText(error) };
  }
  if (typeof me !== 'object' || me === null || !Array.isArray(me.roles)) {
    return { kind: 'failed', error: 'Sunucu yanıtı okunamadı' };
  }
  if (!me.totpVerified) return { kind: 'totp', enrolled: await probeEnrolment(client) };
  if (pagesFor(me.roles).length === 0) return { kind: 'noaccess' };
  return { kind: 'console', me };
}
