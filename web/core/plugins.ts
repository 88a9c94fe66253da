// Mobile-bridge plugins the UI registers. CapacitorCookies and CapacitorHttp
// come registered with @capacitor/core; importing @capacitor/app registers App,
// whose web implementation is a chunk loaded on first use.
import { registerPlugin, WebPlugin } from '@capacitor/core';
import { App } from '@capacitor/app';

export interface SystemBarsPlugin {
  setStyle(options: { style: 'DARK' | 'LIGHT' | 'DEFAULT' }): Promise<void>;
}

// A browser has no system bars to colour; the web form only accepts the call.
class SystemBarsWeb extends WebPlugin implements SystemBarsPlugin {
  async setStyle(): Promise<void> {}
}

export const SystemBars = registerPlugin<SystemBarsPlugin>('SystemBars', {
  web: () => new SystemBarsWeb(),
});

// Native only: callers test `pluginAvailable` before using these.
export const AppUpdate =
  registerPlugin<Record<string, (...args: unknown[]) => Promise<unknown>>>('AppUpdate');
export const ShareReceiver =
  registerPlugin<Record<string, (...args: unknown[]) => Promise<unknown>>>('ShareReceiver');
export const FileShare =
  registerPlugin<Record<string, (...args: unknown[]) => Promise<unknown>>>('FileShare');

export { App };
