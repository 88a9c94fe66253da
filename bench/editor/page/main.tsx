// Runs in the bench page; run.mjs drives it and reads window.bench.
import { createRoot } from "react-dom/client";
import type { Editor } from "@tiptap/core";
import { RichEditor } from "../../../web/editor/RichEditor";
import { documentToMarkdown } from "../../../web/editor/markdown/document";
import { mixedNote, proseNote } from "./documents";

const frame = () => new Promise<void>((r) => requestAnimationFrame(() => r()));
/** After the next paint: a frame, then a task after it. */
const painted = async () => {
  await frame();
  await new Promise<void>((r) => setTimeout(r, 0));
};

let editor: Editor | null = null;
const latencies: number[] = [];

async function open(kind: "prose" | "mixed") {
  const md = kind === "prose" ? proseNote() : mixedNote();
  const mount = document.getElementById("mount")!;
  const root = createRoot(mount);
  const ready = new Promise<Editor>((resolve) => {
    const start = performance.now();
    (window as unknown as { openStart: number }).openStart = start;
    root.render(
      <RichEditor
        initialMarkdown={md}
        editable
        onReady={(e) => e && resolve(e)}
        onChange={() => {}}
        onOutline={() => {}}
      />,
    );
  });
  const start = (window as unknown as { openStart: number }).openStart;
  editor = await ready;
  await painted();
  const openMs = performance.now() - start;
  const t1 = performance.now();
  const out = editor.getMarkdown();
  const getMarkdownMs = performance.now() - t1;
  const t2 = performance.now();
  const full = documentToMarkdown(editor.state.doc, null);
  const serializeAllMs = performance.now() - t2;
  // The cursor into the middle of the note.
  const middle = Math.floor(editor.state.doc.content.size / 2);
  editor.commands.setTextSelection(middle);
  editor.commands.focus();
  editor.view.dom.addEventListener("keydown", () => {
    const t = performance.now();
    requestAnimationFrame(() =>
      setTimeout(() => latencies.push(performance.now() - t), 0),
    );
  });
  return {
    bytes: md.length,
    openMs,
    getMarkdownMs,
    serializeAllMs,
    unchanged: out === md,
    fullBytes: full.length,
  };
}

function keystrokes() {
  const sorted = [...latencies].sort((a, b) => a - b);
  const at = (q: number) =>
    sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const t = performance.now();
  const md = editor?.getMarkdown() ?? "";
  return {
    count: sorted.length,
    p50: at(0.5),
    p95: at(0.95),
    getMarkdownAfterEditsMs: performance.now() - t,
    bytes: md.length,
  };
}

(window as unknown as { bench: object }).bench = { open, keystrokes };
