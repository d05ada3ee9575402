// The social pieces other screens share (messages, profiles, the hero screen, the result view),
// loadable without the discover screen.
export { clipCard, type ClipCardOptions } from './clipCard';
export { clipShareUrl, gameShareUrl, profileShareUrl, shareOrigin } from './links';
export { followersAfter, isMutual } from './follows';
export { pagedList, type PageOf, type PagedList } from './paged';
export { confirmBlock, moreMenuButton, openReportSheet, reportReasons, userMoreButton, type ReportTarget } from './report';
