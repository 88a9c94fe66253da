// Builds the bench page, serves it on loopback, drives headless Chromium.
import { createServer } from "node:http";
import { readFileSync, statSync, existsSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { extname, join, resolve } from "node:path";
import { createRequire } from "node:module";
import { measureFirstScreen } from "./firstScreen.mjs";

const here = import.meta.dirname;
const repo = resolve(here, "../..");
const require = createRequire(join(repo, "web/package.json"));
const { build } = await import(require.resolve("vite"));
const { chromium } = require("playwright-core");
const RUNS = Number(process.env.RUNS ?? 3);
const KEYS = Number(process.env.KEYS ?? 150);

const out = resolve(repo, "build/bench/editor/page");
await build({ configFile: join(here, "vite.config.mjs") });

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
};
const server = createServer((req, res) => {
  const path = join(
    out,
    decodeURIComponent(new URL(req.url, "http://x").pathname),
  );
  if (
    !path.startsWith(out) ||
    !existsSync(path) ||
    statSync(path).isDirectory()
  ) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, {
    "Content-Type": types[extname(path)] ?? "application/octet-stream",
  });
  res.end(readFileSync(path));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const chromiumPath =
  process.env.CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ["--disable-gpu"],
});

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const results = {};
for (const kind of ["prose", "mixed"]) {
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    const page = await browser.newPage({
      viewport: { width: 1000, height: 800 },
    });
    page.on("pageerror", (e) => console.error("page error:", e.message));
    await page.goto(url);
    await page.waitForFunction(() => "bench" in window);
    const opened = await page.evaluate((k) => window.bench.open(k), kind);
    for (let k = 0; k < KEYS; k++)
      await page.keyboard.press(k % 10 === 9 ? "Backspace" : "x");
    await page.waitForTimeout(100);
    const keys = await page.evaluate(() => window.bench.keystrokes());
    runs.push({ ...opened, ...keys });
    await page.close();
  }
  results[kind] = {
    bytes: runs[0].bytes,
    openMs: median(runs.map((r) => r.openMs)),
    getMarkdownMs: median(runs.map((r) => r.getMarkdownMs)),
    getMarkdownAfterEditsMs: median(runs.map((r) => r.getMarkdownAfterEditsMs)),
    serializeAllMs: median(runs.map((r) => r.serializeAllMs)),
    keystrokeP50Ms: median(runs.map((r) => r.p50)),
    keystrokeP95Ms: median(runs.map((r) => r.p95)),
    keystrokes: runs[0].count,
    unchangedOnSave: runs.every((r) => r.unchanged),
  };
}
await browser.close();
server.close();

// The first screen's JavaScript for the inbox route, brotli (firstScreen.mjs).
const firstScreen = await measureFirstScreen();

const round = (o) =>
  JSON.parse(
    JSON.stringify(o, (_, v) => (typeof v === "number" ? +v.toFixed(1) : v)),
  );
console.log(
  JSON.stringify(
    round({
      targets: {
        openMs: 400,
        getMarkdownMs: 150,
        keystrokeP95Ms: 16,
        firstScreenBrotliKB: 110,
      },
      ...results,
      firstScreen,
    }),
    null,
    2,
  ),
);
