// The missions chunk: the missions screen.
export { missionsScreen } from './screen';
