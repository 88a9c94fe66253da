// The editor's own Markdown lexer. A private instance, so that nothing the
// editor configures leaks into the read-only renderer or any other user of
// the shared `marked` object (and the other way round).
import { Marked, type Token, type TokensList } from 'marked';

const lexerInstance = new Marked({ gfm: true, breaks: false, async: false });

export type { Token, TokensList };

export function lexMarkdown(src: string): TokensList {
  return lexerInstance.lexer(src);
}
