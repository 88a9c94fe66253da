#!/usr/bin/env bash
# Start to first paint and process-tree memory (PSS) of the shell beside
# Debian's surf opening the same page, on a private Xvfb without GPU.
# Runs each program RUNS times (default 5) with fresh per-user folders and
# prints the medians and the ratios shell / surf.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-5}
SETTLE=${SETTLE:-3}
probe=$BUILD_DIR/bench/shell/shell-bench-probe
shell=$BUILD_DIR/bench/shell/pennory-bench
page=$PWD/bench/shell/page/index.html
for f in "$probe" "$shell"; do
  [[ -x $f ]] || { echo "missing $f: run make build first"; exit 1; }
done
command -v surf >/dev/null || { echo "surf is not installed (apt-get install surf)"; exit 1; }

work=$(mktemp -d /tmp/pennory-bench-XXXXXX)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

measure() {  # name, then the command
  local name=$1; shift
  for i in $(seq "$RUNS"); do
    local home=$work/$name-$i
    mkdir -p "$home/run" && chmod 700 "$home/run"
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" NO_AT_BRIDGE=1 \
      DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/no-bus" \
      "$probe" "$SETTLE" "$@" 2>/dev/null | tail -1
  done >"$work/$name.txt"
}
median() {  # file, field
  sed -n "s/.*$2=\([0-9-]*\).*/\1/p" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

measure shell "$shell"
measure surf surf "file://$page"

sp=$(median "$work/shell.txt" first_paint_ms); sm=$(median "$work/shell.txt" pss_kib)
fp=$(median "$work/surf.txt" first_paint_ms); fm=$(median "$work/surf.txt" pss_kib)
awk -v sp="$sp" -v sm="$sm" -v fp="$fp" -v fm="$fm" 'BEGIN {
  printf "%-8s %16s %14s\n", "", "first paint (ms)", "PSS (MiB)"
  printf "%-8s %16d %14.1f\n", "pennory", sp, sm / 1024
  printf "%-8s %16d %14.1f\n", "surf", fp, fm / 1024
  printf "ratio pennory/surf: first paint %.2f (target <= 0.75), PSS %.2f (target <= 0.80)\n", sp / fp, sm / fm
}'
echo "($RUNS runs each, medians; GPU render node present: $(ls /dev/dri/renderD* >/dev/null 2>&1 && echo yes || echo no))"
