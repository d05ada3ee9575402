// The client with one screen of its own chunk (the store), which the test can hold back.
import '../../src/main/index';
import { registerScreenLoader } from '../../src/router/registry';

registerScreenLoader('store', () => import('./fixture-screen').then((module) => module.storeScreen));
