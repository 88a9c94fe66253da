// Follows the links the notes server writes into its mail folder.
import { expect } from 'vitest';
import type { Harness } from './harness';

export type MailLink = 'verify' | 'reset';

/** Waits for the next mail to `to` carrying a link of `kind`; answers its token. */
export async function nextMailToken(
  h: Harness,
  to: string,
  kind: MailLink,
  seen: ReadonlySet<string>,
): Promise<string> {
  const pattern = new RegExp(`#/${kind}\\?token=([^\\s&"<>]+)`);
  let token = '';
  await expect
    .poll(
      () => {
        for (const mail of h.mails()) {
          if (!mail.includes(`To: ${to}`)) continue;
          const found = pattern.exec(mail)?.[1];
          if (found && !seen.has(found)) {
            token = found;
            return true;
          }
        }
        return false;
      },
      { timeout: 15_000, interval: 100 },
    )
    .toBe(true);
  return token;
}

/** Every token of `kind` mailed so far, so a test can wait for a new one. */
export function mailedTokens(h: Harness, kind: MailLink): Set<string> {
  const pattern = new RegExp(`#/${kind}\\?token=([^\\s&"<>]+)`, 'g');
  const tokens = new Set<string>();
  for (const mail of h.mails()) for (const m of mail.matchAll(pattern)) tokens.add(m[1]!);
  return tokens;
}
