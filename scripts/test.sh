#!/usr/bin/env bash
# Runs every suite after the build: C++ (CTest: unit, server and shell
# integration tests), web unit tests (Vitest) and browser tests (Playwright).
# Runs them all even when one fails, and fails if any did.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
status=0

echo "== C++ tests (ctest)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TEST_JOBS:-$(nproc)}" || status=1

echo "== web unit tests (vitest)"
(cd web && npx vitest run) || status=1

if compgen -G "web/e2e/*.e2e.ts" >/dev/null; then
  echo "== browser tests (playwright)"
  (cd web && npx vitest run --config e2e/vitest.config.ts) || status=1
fi

exit $status
