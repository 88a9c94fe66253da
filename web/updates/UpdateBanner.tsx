// The update banner above every screen; empty until update notices land.
export function UpdateBanner() {
  return null;
}
