import { useMemo } from 'react';
import { qrRuns } from './qrRuns';

const PIXELS = 132;

/** A scannable QR code: always black on white, whatever the theme. */
export function QrCode({ text, label }: { text: string; label: string }) {
  const { size, runs } = useMemo(() => qrRuns(text), [text]);
  return (
    <svg
      className="clients-qr"
      role="img"
      aria-label={label}
      width={PIXELS}
      height={PIXELS}
      viewBox={`0 0 ${size} ${size}`}
      shapeRendering="crispEdges"
    >
      <rect width={size} height={size} fill="white" />
      {runs.map(([x, y, w]) => (
        <rect key={`${x}-${y}`} x={x} y={y} width={w} height={1} fill="black" />
      ))}
    </svg>
  );
}
