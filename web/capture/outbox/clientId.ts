// The one generator of client ids: every note, image key and shared item the
// UI creates carries one, so that the server can recognise a repeated create.

/** A random UUID where the browser offers one, else a time-and-random text. */
export function newClientId(): string {
  const c = globalThis.crypto;
  if (globalThis.isSecureContext && typeof c?.randomUUID === 'function') return c.randomUUID();
  return `c${Date.now().toString(36)}${Math.random().toString(36).slice(2)}`;
}
