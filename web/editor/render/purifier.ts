// DOMPurify instances of our own: hooks added here must not leak into other
// users of the library (the editor's paste handling has its own rules), and
// nobody else's hooks may weaken ours.
import DOMPurify, { type DOMPurify as Purifier } from 'dompurify';

export function createPurifier(): Purifier {
  return DOMPurify(window);
}
