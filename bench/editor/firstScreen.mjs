// The first screen's JavaScript after brotli for the inbox route: the entry
// chunk with what it imports, plus the inbox screen's lazy chunk with what it
// imports (all fetched before the inbox can paint). The editor's chunks must
// not be among them. Builds the UI with a manifest into build/bench/first-screen.
// Run alone (`node bench/editor/firstScreen.mjs`) or through run.sh.
import { readFileSync } from "node:fs";
import { brotliCompressSync, constants } from "node:zlib";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";

const repo = resolve(import.meta.dirname, "../..");
const web = join(repo, "web");
const ROUTE_SCREEN = "capture/inbox/InboxScreen.tsx";
const EDITOR_MARKERS = /ProseMirror|prosemirror|@tiptap|hljs-/;

const brotliBytes = (buf) =>
  brotliCompressSync(buf, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
  }).length;

export async function measureFirstScreen() {
  const require = createRequire(join(web, "package.json"));
  const { build } = await import(pathToFileURL(require.resolve("vite")).href);
  const outDir = join(repo, "build/bench/first-screen");
  await build({
    root: web,
    configFile: join(web, "vite.config.ts"),
    logLevel: "warn",
    build: { outDir, emptyOutDir: true, manifest: true },
  });
  const manifest = JSON.parse(
    readFileSync(join(outDir, ".vite/manifest.json"), "utf8"),
  );
  const entryKey = Object.keys(manifest).find((k) => manifest[k].isEntry);
  const seen = new Set();
  const walk = (key) => {
    if (seen.has(key)) return;
    seen.add(key);
    for (const dep of manifest[key].imports ?? []) walk(dep);
  };
  const part = (keys) => {
    const files = keys.map((k) => manifest[k].file);
    let bytes = 0;
    const editor = [];
    for (const f of files) {
      const text = readFileSync(join(outDir, f));
      bytes += brotliBytes(text);
      if (EDITOR_MARKERS.test(text.toString())) editor.push(f);
    }
    return { files, brotliKB: +(bytes / 1024).toFixed(1), editor };
  };
  walk(entryKey);
  const entry = part([...seen]);
  if (!manifest[ROUTE_SCREEN]) throw new Error(`no chunk for ${ROUTE_SCREEN}`);
  const before = new Set(seen);
  walk(ROUTE_SCREEN);
  const route = part([...seen].filter((k) => !before.has(k)));
  return {
    entryBrotliKB: entry.brotliKB,
    inboxScreenBrotliKB: route.brotliKB,
    inboxRouteBrotliKB: +(entry.brotliKB + route.brotliKB).toFixed(1),
    chunks: [...entry.files, ...route.files],
    editorCodeInFirstScreen: [...entry.editor, ...route.editor],
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  console.log(
    JSON.stringify(
      { targetBrotliKB: 110, ...(await measureFirstScreen()) },
      null,
      2,
    ),
  );
}
