/** A download link the server can import: http(s), then no white space at all. */
export function importableLink(text: string): boolean {
  return /^https?:\/\/\S+$/i.test(text.trim());
}
