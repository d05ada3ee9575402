// The 3D honeycomb view's module, loaded on demand. The view itself is not built yet: without a
// `PetekView` export here, the honeycomb surface falls back to the flat grid.
export {};
