// The fake admin service, for the console's offline runs, design views and tests.
export * from './admin-fake';
