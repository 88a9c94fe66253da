#!/usr/bin/env bash
# Runs every benchmark script (bench/*/run.sh) against the build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build}
for script in bench/*/run.sh; do
  [[ -x $script ]] || continue
  echo "== $script"
  "$script"
done
