import { Marked } from 'marked';
const m = new Marked({ gfm: true });
const src = process.argv[2].replace(/\\n/g, '\n');
const toks = m.lexer(src);
console.log(JSON.stringify(toks, (k, v) => k === 'links' ? undefined : v, 1));
console.log('links', toks.links);
