// The review queue's model: review items and open reports merged into one list, newest first,
// with tab counts that do not under-report what the service says is waiting.
import type { ReportView, ReviewItem } from '../contract';

export type QueueTab = 'all' | 'make' | 'report' | 'upload' | 'edit' | 'clip' | 'photo';

export const queueTabs: readonly (readonly [QueueTab, string])[] = [
  ['all', 'Hepsi'], ['make', 'Oyun Yap'], ['report', 'Şikayet'], ['upload', 'Yükleme'],
  ['edit', 'Düzenleme'], ['clip', 'Klip'], ['photo', 'Fotoğraf'],
];

export type QueueEntry =
  | { type: 'review'; id: string; kind: ReviewItem['kind']; at: number; item: ReviewItem }
  | { type: 'report'; id: string; kind: 'report'; at: number; report: ReportView };

export function mergeQueue(items: readonly ReviewItem[], reports: readonly ReportView[]): QueueEntry[] {
  const entries: QueueEntry[] = [
    ...items.map((item) => ({ type: 'review' as const, id: `r:${item.kind}:${item.id}`, kind: item.kind, at: item.createdAt, item })),
    ...reports.map((report) => ({ type: 'report' as const, id: `p:${report.id}`, kind: 'report' as const, at: report.createdAt, report })),
  ];
  return entries.sort((a, b) => b.at - a.at);
}

export const entriesOf = (entries: readonly QueueEntry[], tab: QueueTab): QueueEntry[] =>
  tab === 'all' ? [...entries] : entries.filter((entry) => entry.kind === tab);

export interface QueueCounts {
  pending: number;
  open: number;
}

export function tabCount(entries: readonly QueueEntry[], tab: QueueTab, counts: QueueCounts | null): number {
  const n = entriesOf(entries, tab).length;
  if (!counts) return n;
  if (tab === 'all') return Math.max(n, counts.pending + counts.open);
  if (tab === 'report') return Math.max(n, counts.open);
  if (tab === 'make') {
    const others = entries.filter((entry) => entry.type === 'review' && entry.kind !== 'make').length;
    return Math.max(n, counts.pending - others);
  }
  return n;
}

/** Tabs shown: the three main ones always, the others only when they hold something. */
export const visibleTabs = (entries: readonly QueueEntry[], counts: QueueCounts | null): QueueTab[] =>
  queueTabs
    .map(([tab]) => tab)
    .filter((tab) => tab === 'all' || tab === 'make' || tab === 'report' || tabCount(entries, tab, counts) > 0);
