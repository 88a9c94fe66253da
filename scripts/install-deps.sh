#!/usr/bin/env bash
# Installs what the build (and, with --test, the test suites) needs and is
# missing: Debian packages listed in deps/*.apt and the web packages from the
# committed lock. Safe to run repeatedly; does nothing when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(deps/build.apt)
if [[ "${1:-}" == "--test" ]]; then
  lists=(deps/*.apt)
fi

wanted=$(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "Node.js 20 or newer with npm is required" >&2
  exit 1
fi

# npm ci only when the lock changed since the last install.
stamp=web/node_modules/.install-stamp
if [[ ! -f $stamp || web/package-lock.json -nt $stamp ]]; then
  (cd web && npm ci --no-audit --no-fund)
  touch "$stamp"
fi
