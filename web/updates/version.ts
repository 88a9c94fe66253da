// Release versions compared piece by piece: "0.7.0" > "0.6.12", "1.0" equals
// "1.0.0", and a pre-release or build suffix does not count ("0.6.0-beta"
// equals "0.6.0"), so a pre-release never looks older than its release.
function pieces(version: string): number[] {
  const core = version.split(/[-+]/, 1)[0] ?? '';
  return core.split('.').map((piece) => {
    const n = Number.parseInt(piece, 10);
    return Number.isFinite(n) && /^\d+/.test(piece) ? n : 0;
  });
}

/** True when version `a` is greater than version `b`. */
export function isNewerVersion(a: string, b: string): boolean {
  const x = pieces(a);
  const y = pieces(b);
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    const d = (x[i] ?? 0) - (y[i] ?? 0);
    if (d !== 0) return d > 0;
  }
  return false;
}
