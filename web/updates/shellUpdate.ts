// The desktop shell's own updater, through its bridge: the version of a
// downloaded (parked) package, and the restart that installs it.
import { shellBridge } from '../core/platform';

/** The parked version, or null without a bridge, on a failure or a non-text answer. */
export async function shellUpdateStatus(): Promise<string | null> {
  const bridge = shellBridge();
  if (!bridge) return null;
  try {
    const answer = await bridge.invoke('update_status', {});
    return typeof answer === 'string' && answer !== '' ? answer : null;
  } catch {
    return null;
  }
}

/** Starts the installer; the shell then exits. Rejects with the shell's error text. */
export async function installShellUpdate(): Promise<void> {
  const bridge = shellBridge();
  if (!bridge) throw new Error('no shell bridge');
  try {
    await bridge.invoke('install_update', {});
  } catch (error) {
    throw new Error(typeof error === 'string' ? error : String((error as Error)?.message ?? error));
  }
}
