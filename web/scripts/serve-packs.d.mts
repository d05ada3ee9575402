import type { Server } from 'node:http';

export function packPolicy(frameSrc?: string): string;
export function servePacks(roots: string[], options?: { port?: number; frameSrc?: string }): Promise<Server & { origin: string }>;
