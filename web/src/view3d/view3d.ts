// The 3D honeycomb view's module. Until the view is built, mounting it fails and the caller
// falls back to the flat grid.
export async function mountView3d(): Promise<never> {
  throw new Error('3D view unavailable in this build');
}
