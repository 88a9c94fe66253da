// The one limit of a display name, shared by registration and the account
// settings. Counted in code points, as the server counts, so an emoji is one
// character; the fields carry no maxLength, which would count UTF-16 units and
// cut the text without a word.
export const DISPLAY_NAME_MAX = 50;

export function nameTooLong(text: string): boolean {
  return [...text.trim()].length > DISPLAY_NAME_MAX;
}
