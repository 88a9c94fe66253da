// Tags typed or pasted as text: split at commas (ASCII and full-width) and
// white space, one leading "#" dropped, empty pieces dropped.
export function tagPieces(text: string): string[] {
  return text
    .split(/[,，\s]+/u)
    .map((piece) => piece.trim().replace(/^#/, ''))
    .filter((piece) => piece.length > 0);
}

/** The list followed by the new tags, without duplicates (first occurrence wins). */
export function addTags(list: readonly string[], pieces: readonly string[]): string[] {
  return [...new Set([...list, ...pieces])];
}
