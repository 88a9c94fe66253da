// The QR code of a text as horizontal runs of dark modules, for a vector image
// with a four-module quiet zone.
import qrcode from 'qrcode-generator';

export const QR_QUIET = 4;

export interface QrRuns {
  /** Modules plus the quiet zone on both sides: the image's width and height in units. */
  size: number;
  /** [x, y, width] of each run, in units, quiet zone included. */
  runs: [number, number, number][];
}

export function qrRuns(text: string): QrRuns {
  const qr = qrcode(0, 'M');
  // The library's byte mode takes one byte per character: hand it UTF-8.
  const bytes = new TextEncoder().encode(text);
  qr.addData(String.fromCharCode(...bytes), 'Byte');
  qr.make();
  const count = qr.getModuleCount();
  const runs: [number, number, number][] = [];
  for (let row = 0; row < count; row++) {
    let start = -1;
    for (let col = 0; col <= count; col++) {
      const dark = col < count && qr.isDark(row, col);
      if (dark && start < 0) start = col;
      if (!dark && start >= 0) {
        runs.push([start + QR_QUIET, row + QR_QUIET, col - start]);
        start = -1;
      }
    }
  }
  return { size: count + 2 * QR_QUIET, runs };
}
