#!/usr/bin/env bash
# Runs every suite after the build: C++ (CTest: unit, server and shell
# integration tests), web unit tests (Vitest), browser tests (Playwright) and
# the shell driven through WebDriver.
# Runs them all even when one fails, and fails if any did. BUILD_DIR (default
# build) and WEB_DIST (default web/dist) are relative to the repository or
# absolute; the browser tests take the server and the UI from them.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
WEB_DIST=${WEB_DIST:-web/dist}
absolute() { if [[ $1 == /* ]]; then echo "$1"; else echo "$PWD/$1"; fi; }
# Made absolute here, before any suite changes into web/.
server_bin=${NOTES_SERVER:-$(absolute "$BUILD_DIR")/bin/notes-server}
web_dist=$(absolute "$WEB_DIST")
status=0

echo "== C++ tests (ctest)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TEST_JOBS:-$(nproc)}" || status=1

echo "== web unit tests (vitest)"
(cd web && npx vitest run) || status=1

if compgen -G "web/e2e/*.e2e.ts" >/dev/null; then
  echo "== browser tests (playwright)"
  (cd web && NOTES_SERVER=$server_bin WEB_DIST=$web_dist \
    npx vitest run --config e2e/vitest.config.ts) || status=1
fi

# The real shell in its own engine, driven by WebKitWebDriver under Xvfb; the
# build describes its test shell in shell-e2e/config.json.
shell_e2e_config=$(absolute "$BUILD_DIR")/shell-e2e/config.json
if [[ -f $shell_e2e_config ]]; then
  echo "== shell tests (WebKitWebDriver)"
  (cd web && SHELL_E2E_CONFIG=$shell_e2e_config \
    npx vitest run --config shell-e2e/vitest.config.ts) || status=1
fi

exit $status
