// Follows the links the notes server writes into its mail folder (both
// suites: the browser's here and the shell's in shell-e2e/).
import { expect } from 'vitest';
import type { ServerAccess } from './notesServer';

export type MailLink = 'verify' | 'reset';
type Mailbox = Pick<ServerAccess, 'mails'>;

function tokens(h: Mailbox, to: string | null, kind: MailLink): string[] {
  const pattern = new RegExp(`#/${kind}\\?token=([^\\s&"<>]+)`, 'g');
  const found: string[] = [];
  for (const mail of h.mails()) {
    if (to && !mail.includes(`To: ${to}`)) continue;
    for (const m of mail.matchAll(pattern)) found.push(m[1]!);
  }
  return found;
}

/** Every token of `kind` mailed so far, so a test can wait for a new one. */
export function mailedTokens(h: Mailbox, kind: MailLink): Set<string> {
  return new Set(tokens(h, null, kind));
}

/** Waits for a mail to `to` with a link of `kind` not in `seen`; answers its token. */
export async function nextMailToken(
  h: Mailbox,
  to: string,
  kind: MailLink,
  seen: ReadonlySet<string>,
): Promise<string> {
  let token = '';
  await expect
    .poll(() => (token = tokens(h, to, kind).find((t) => !seen.has(t)) ?? ''), {
      timeout: 15_000,
      interval: 100,
    })
    .not.toBe('');
  return token;
}
