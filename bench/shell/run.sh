#!/usr/bin/env bash
# Start to first paint and process-tree memory (PSS) of the shell beside
# Debian's surf, on a private Xvfb without GPU, twice: a one-colour test page
# (the bare cost of a window with a web view), and what a user waits for: the
# real UI's sign-in form, the shell with its packed UI beside surf showing the
# same build served by the development server on loopback.
# Runs each program RUNS times (default 5) with fresh per-user folders and
# prints the medians and the ratios shell / surf.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-5}
SETTLE=${SETTLE:-3}
probe=$BUILD_DIR/bench/shell/shell-bench-probe
shell=$BUILD_DIR/bench/shell/pennory-bench
app=$BUILD_DIR/bin/pennory
server=$BUILD_DIR/bin/notes-server
web_dist=${WEB_DIST:-$PWD/web/dist}
page=$PWD/bench/shell/page/index.html
# The sign-in button's colour (the default theme's accent), and an area a little
# smaller than the button: the logo shares the colour but is far smaller, so
# only the painted form counts.
FORM_COLOUR=${FORM_COLOUR:-$(sed -n 's/^ *--accent: *#\([0-9a-fA-F]\{6\}\);.*/\1/p' web/core/styles/tokens.css | head -1)}
for f in "$probe" "$shell" "$app" "$server"; do
  [[ -x $f ]] || { echo "missing $f: run make build first"; exit 1; }
done
[[ -f $web_dist/index.html ]] || { echo "missing $web_dist: run make build first"; exit 1; }
command -v surf >/dev/null || { echo "surf is not installed (apt-get install surf)"; exit 1; }

work=$(mktemp -d /tmp/pennory-bench-XXXXXX)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
server_pid=
trap 'kill $xvfb $server_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

measure() {  # name, probe options, then the command
  local name=$1 options=$2; shift 2
  for i in $(seq "$RUNS"); do
    local home=$work/$name-$i
    mkdir -p "$home/run" && chmod 700 "$home/run"
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" NO_AT_BRIDGE=1 \
      DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/no-bus" \
      "$probe" $options "$SETTLE" "$@" 2>/dev/null | tail -1
  done >"$work/$name.txt"
}
median() {  # file, field
  sed -n "s/.*$2=\([0-9-]*\).*/\1/p" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

report() {  # title, first-paint target, PSS target
  local sp sm fp fm
  sp=$(median "$work/shell.txt" first_paint_ms); sm=$(median "$work/shell.txt" pss_kib)
  fp=$(median "$work/surf.txt" first_paint_ms); fm=$(median "$work/surf.txt" pss_kib)
  awk -v title="$1" -v pt="$2" -v mt="$3" -v sp="$sp" -v sm="$sm" -v fp="$fp" -v fm="$fm" 'BEGIN {
    printf "%s\n%-8s %16s %14s\n", title, "", "first paint (ms)", "PSS (MiB)"
    printf "%-8s %16d %14.1f\n", "pennory", sp, sm / 1024
    printf "%-8s %16d %14.1f\n", "surf", fp, fm / 1024
    printf "ratio pennory/surf: first paint %.2f (target <= %s), PSS %.2f (target <= %s)\n\n", sp / fp, pt, sm / fm, mt
  }'
}

measure shell "" "$shell"
measure surf "" surf "file://$page"
report "one-colour test page" 0.75 0.80

# The development server with the same UI build, on a free loopback port.
mkdir -p "$work/server-data"
"$server" serve --data "$work/server-data" --listen 127.0.0.1:0 --web "$web_dist" \
  >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q 'listening on' "$work/server.log" && break; sleep 0.1; done
url=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$work/server.log")
[[ -n $url ]] || { echo "the notes server did not start"; cat "$work/server.log"; exit 1; }

form="--colour $FORM_COLOUR --area 300x30 --grid 6"
measure shell "$form" "$app"
measure surf "$form" surf "$url/"
report "real sign-in form (exec until the sign-in button is painted)" 0.60 0.65
echo "($RUNS runs each, medians; GPU render node present: $(ls /dev/dri/renderD* >/dev/null 2>&1 && echo yes || echo no))"
