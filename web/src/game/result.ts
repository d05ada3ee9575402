// The result chunk, loaded on first use: the view, sharing and the result route.
export { renderResult, formatCount, type ResultOptions } from './result-view';
export { shareResult, publicWebOrigin, isPlatformHost } from './share';
export { resultScreen } from './result-route';
