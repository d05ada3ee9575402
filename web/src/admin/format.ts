// Turkish formatting of times, money, counts and JSON for the console.
import type { UserCard } from '../contract';

const MINUTE = 60_000;
const HOUR = 3_600_000;
const DAY = 86_400_000;

export function dueLabel(due: number, now: number): { text: string; late: boolean } {
  const d = due - now;
  const a = Math.abs(d);
  const span =
    a >= 2 * DAY ? `${Math.round(a / DAY)} gün` : a >= HOUR ? `${Math.floor(a / HOUR)} sa` : `${Math.max(1, Math.round(a / MINUTE))} dk`;
  return d >= 0 ? { text: `kalan ${span}`, late: false } : { text: `gecikti ${span}`, late: true };
}

export function ageLabel(t: number, now: number): string {
  const n = Math.max(0, now - t);
  if (n < MINUTE) return 'şimdi';
  if (n < HOUR) return `${Math.round(n / MINUTE)} dk`;
  if (n < DAY) return `${Math.floor(n / HOUR)} sa`;
  return `${Math.floor(n / DAY)} gün`;
}

export const agoLabel = (t: number, now: number): string => {
  const short = ageLabel(t, now);
  return short === 'şimdi' ? short : `${short} önce`;
};

export function formatUsd(amount: number): string {
  const digits = amount >= 100 ? 0 : amount >= 1 ? 2 : 4;
  return `$${amount.toFixed(digits)}`;
}

export const formatCents = (cents: number): string => `$${(cents / 100).toFixed(2)}`;

const counts = new Intl.NumberFormat('tr-TR');
export const formatCount = (n: number): string => counts.format(n);

const dateTime = new Intl.DateTimeFormat('tr-TR', { dateStyle: 'short', timeStyle: 'short' });
export const formatDateTime = (t: number): string => dateTime.format(new Date(t));

export const isoDate = (t: number): string => new Date(t).toISOString().slice(0, 10);

export function jsonPreview(value: unknown, max = 1200): string {
  if (value === undefined || value === null) return '-';
  const text = typeof value === 'string' ? value : JSON.stringify(value, null, 1);
  return text.length > max ? `${text.slice(0, max)} …` : text;
}

export const ownerLabel = (owner: Pick<UserCard, 'displayName' | 'handle'>): string => `${owner.displayName}#${owner.handle}`;

/** A player's prompt without the request markers the make pipeline wraps it in. */
export const cleanPrompt = (prompt: string): string =>
  prompt.replace(/<\/?player_request>/g, ' ').replace(/\s+/g, ' ').trim();
