/** Starts the mobile app's bundle updates; nothing to do in other hosts yet. */
export function initBundleUpdates(): void {}
