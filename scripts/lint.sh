#!/usr/bin/env bash
# clang-format check of every C++ file, then TypeScript, ESLint and Prettier.
# With --fix, rewrites files instead of checking.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=${1:-}
mapfile -t cxx < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.cc' | while read -r f; do [[ -f $f ]] && echo "$f"; done)
if ((${#cxx[@]})); then
  if [[ $fix == --fix ]]; then clang-format -i "${cxx[@]}"; else clang-format --dry-run -Werror "${cxx[@]}"; fi
fi
python3 scripts/check_server_layers.py
cd web
npx tsc --noEmit -p .
if [[ $fix == --fix ]]; then
  npx eslint --fix .
  npx prettier --write --log-level warn .
else
  npx eslint --max-warnings 0 .
  npx prettier --check --log-level warn .
fi
echo "lint: ok"
