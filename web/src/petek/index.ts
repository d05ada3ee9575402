// The player's honeycomb: model, controller, sample catalogue and surface.
export * from './catalog';
export * from './controller';
export * from './model';
export * from './plays';
export * from './surface';
