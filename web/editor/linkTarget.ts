/** Address of a link typed in the link dialog: a web or mail address as is, anything else as https. */
export function linkTarget(text: string): string {
  const trimmed = text.trim();
  return /^(https?:|mailto:)/i.test(trimmed) ? trimmed : `https://${trimmed}`;
}

/** The link dialog takes addresses up to this length (a browser's practical limit). */
export const LINK_MAX_LENGTH = 2048;
