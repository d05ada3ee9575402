// The name lives in the bottom layer: platform detection in the API layer reads it too.
export { BRIDGE_GLOBAL } from '../base/bridge';

export type Unlisten = () => void;

export interface BridgeEvent {
  payload: unknown;
}

/** The desktop shell's script bridge as the page sees it. */
export interface ShellBridge {
  core: {
    /** Runs a shell command; rejects with the command's error text. */
    invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  };
  event: {
    listen(name: string, handler: (event: BridgeEvent) => void): Promise<Unlisten>;
  };
}
