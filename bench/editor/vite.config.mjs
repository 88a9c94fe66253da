import { resolve } from "node:path";
import react from "@vitejs/plugin-react";

const here = import.meta.dirname;

// The UI's build settings matter nowhere in the editor; placeholders do.
const names = [
  "APP_HOST",
  "APP_IDENTIFIER",
  "APP_SCHEME",
  "APP_VERSION",
  "CMD_APP_VERSION",
  "CMD_OPEN_URL",
  "COOKIE_DOMAIN",
  "DOWNLOAD_URL",
  "PRODUCT_NAME",
  "SERVICE_URL",
  "SHELL_BRIDGE",
  "SITE_URL",
];
const define = Object.fromEntries(
  names.map((n) => [`__BUILD_${n}__`, JSON.stringify("bench")]),
);

export default {
  root: resolve(here, "page"),
  base: "./",
  logLevel: "warn",
  plugins: [react()],
  define: { ...define, "process.env.NODE_ENV": '"production"' },
  build: {
    minify: !process.env.BENCH_PLAIN,
    outDir: resolve(here, "../../build/bench/editor/page"),
    emptyOutDir: true,
  },
};
