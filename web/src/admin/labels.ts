// The console's pages in navigation order with the roles that see them, and the label sets the
// pages share. The console speaks Turkish only.
import type { StaffRole } from '../contract';

export type AdminPageId =
  | 'review' | 'reports' | 'takedowns' | 'safety' | 'games' | 'users'
  | 'overview' | 'spend' | 'cores' | 'ledger' | 'audit' | 'flags';

export interface AdminPageInfo {
  id: AdminPageId;
  label: string;
  icon: string;
  roles: readonly StaffRole[];
}

const all: StaffRole[] = ['admin', 'moderator', 'finance', 'support'];

export const adminPages: readonly AdminPageInfo[] = [
  { id: 'review', label: 'İnceleme', icon: 'fact_check', roles: ['admin', 'moderator'] },
  { id: 'reports', label: 'Şikayetler', icon: 'flag', roles: ['admin', 'moderator', 'support'] },
  { id: 'takedowns', label: 'Telif bildirimleri', icon: 'copyright', roles: ['admin', 'moderator'] },
  { id: 'safety', label: 'Çocuk güvenliği', icon: 'shield', roles: ['admin'] },
  { id: 'games', label: 'Oyunlar', icon: 'sports_esports', roles: ['admin', 'moderator'] },
  { id: 'users', label: 'Oyuncular', icon: 'group', roles: all },
  { id: 'overview', label: 'Genel bakış', icon: 'dashboard', roles: ['admin', 'moderator', 'finance'] },
  { id: 'spend', label: 'Yapay zekâ', icon: 'smart_toy', roles: ['admin', 'moderator', 'finance'] },
  { id: 'cores', label: 'Eksik mekanikler', icon: 'extension', roles: ['admin', 'moderator', 'finance'] },
  { id: 'ledger', label: 'Defter', icon: 'receipt_long', roles: ['admin', 'finance', 'support'] },
  { id: 'audit', label: 'Denetim', icon: 'history', roles: ['admin'] },
  { id: 'flags', label: 'Bayraklar', icon: 'toggle_on', roles: ['admin'] },
];

export const pagesFor = (roles: readonly StaffRole[]): AdminPageInfo[] =>
  adminPages.filter((page) => page.roles.some((role) => roles.includes(role)));

export const hasRole = (roles: readonly StaffRole[], ...wanted: StaffRole[]): boolean =>
  wanted.some((role) => roles.includes(role));

/** Text of a label set, or the key itself for values the set does not know. */
export const label = (set: Record<string, string>, key: string): string => set[key] ?? key;

export const reviewKindLabels: Record<string, string> = {
  make: 'Oyun Yap', upload: 'Yükleme', edit: 'Düzenleme', clip: 'Klip', photo: 'Profil fotoğrafı',
};

export const reportReasonLabels: Record<string, string> = {
  spam: 'Spam', harassment: 'Uygunsuz dil', hate: 'Nefret', sexual: 'Cinsel içerik', violence: 'Şiddet',
  self_harm: 'Kendine zarar', child_safety: 'Çocuk güvenliği', ip: 'Telif', cheating: 'Hile', other: 'Diğer',
};

export const staffRoleLabels: Record<string, string> = {
  admin: 'Yönetici', moderator: 'Moderatör', finance: 'Finans', support: 'Destek',
};

export const reportTargetLabels: Record<string, string> = {
  clip: 'Klip', game: 'Oyun', user: 'Oyuncu', photo: 'Profil fotoğrafı', message: 'Mesaj', comment: 'Yorum',
};

export const categoryLabels: Record<string, string> = {
  action: 'Aksiyon', arcade: 'Arcade', adventure: 'Macera', puzzle: 'Bulmaca', runner: 'Koşu', platformer: 'Platform',
  shooter: 'Nişancı', racing: 'Yarış', sports: 'Spor', strategy: 'Strateji', simulation: 'Simülasyon', rpg: 'RPG',
  casual: 'Gündelik', idle: 'Idle', word: 'Kelime', card: 'Kart', music: 'Müzik', sandbox: 'Sandbox', party: 'Parti',
};

export const ageRatings = ['4+', '9+', '13+', '16+', '18+'] as const;

export const orientationLabels: Record<string, string> = { portrait: 'Dikey', landscape: 'Yatay', any: 'Her yön' };

export const inputLabels: Record<string, string> = {
  touch: 'Dokunmatik', mouse: 'Fare', keyboard: 'Klavye', gamepad: 'Kumanda',
};

export const modeListLabels: Record<string, string> = { hizli: 'Hızlı', ultra: 'Ultra' };
export const modeDetailLabels: Record<string, string> = { hizli: 'Hızlı (Haiku)', ultra: 'Ultra (Opus)' };
