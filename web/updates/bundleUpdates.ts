// The mobile app's web bundles: its update plugin downloads a new bundle in the
// background and says so; the bar offers to switch to it. Other hosts have no
// such plugin and nothing here runs.
import { pluginAvailable } from '../core/platform';
import { AppUpdate } from '../core/plugins';
import { createStore, readOnly } from '../core/store';

const store = createStore<string | null>(null);
/** The id of a downloaded bundle waiting to be applied, or null. */
export const pendingBundle = readOnly(store);

export function setPendingBundle(id: string | null): void {
  store.set(id || null);
}

let started = false;

/** Once at app start. */
export function initBundleUpdates(): void {
  if (started || !pluginAvailable('AppUpdate')) return;
  started = true;
  void (async () => {
    try {
      const plugin = AppUpdate as unknown as {
        addListener(event: string, listener: (data: { id?: unknown }) => void): Promise<unknown>;
        ready(): Promise<{ pending_id?: unknown }>;
      };
      await plugin.addListener('bundleReady', (data) => {
        if (typeof data?.id === 'string') setPendingBundle(data.id);
      });
      const answer = await plugin.ready();
      if (typeof answer?.pending_id === 'string') setPendingBundle(answer.pending_id);
    } catch (error) {
      console.warn('AppUpdate unavailable', error);
    }
  })();
}

export async function applyPendingBundle(): Promise<void> {
  await (AppUpdate as unknown as { applyNow(): Promise<unknown> }).applyNow();
}
