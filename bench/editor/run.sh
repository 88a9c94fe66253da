#!/usr/bin/env bash
# The editor with a 1 MB note in headless Chromium: open to first paint,
# getMarkdown and keystroke latency (p95), for a prose note and for a mixed
# one (about 4,000 code blocks, tables and lists); and the first screen's
# JavaScript after brotli (the editor's chunks excluded). Prints figures.
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ -d web/node_modules ]] || { echo "missing web/node_modules: run scripts/install-deps.sh"; exit 1; }
# The bench page resolves packages through the web UI's node_modules.
ln -sfn ../../web/node_modules bench/editor/node_modules
exec node bench/editor/run.mjs "$@"
