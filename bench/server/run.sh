#!/usr/bin/env bash
# Notes-server benchmark at 100,000 generated notes (mixed Chinese/English):
# p50/p95 of listing pages and searches, then JSON-read throughput under wrk
# (8 connections) beside the trivial /health endpoint as the floor.
# Then connections (notes-conn-bench): 1,000 idle keep-alive connections and 200
# clients dripping header bytes held open while a fresh client is measured,
# 256 concurrent connections on the listing, and the entry chunk's time to
# first byte (with web/dist built).
# Targets: listing p95 <= 10 ms, search p95 <= 20 ms, note read >= 0.5 x floor;
# under held connections /health p99 <= 20 ms and listing p95 <= 10 ms; 256
# connections with 0 timeouts and none unserved; entry chunk first byte <= 5 ms.
# Last, the server's resident memory before and after a burst of searches on
# 64 connections and after 60 s idle (BENCH_IDLE_SECONDS).
#   BENCH_NOTES=N      number of notes (default 100000)
#   BENCH_DATA=DIR     reuse (or keep) a seeded data folder
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BUILD_DIR:-build}/bin
NOTES=${BENCH_NOTES:-100000}
for tool in "$BIN/notes-server" "$BIN/notes-bench" "$BIN/notes-conn-bench"; do
  [[ -x $tool ]] || { echo "missing $tool (build first)"; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)"; exit 1; }

if [[ -n ${BENCH_DATA:-} ]]; then
  DATA=$BENCH_DATA
  keep=1
else
  DATA=$(mktemp -d)
  keep=0
fi
if [[ ! -f $DATA/notes.db ]]; then
  echo "seeding $NOTES notes into $DATA …"
  "$BIN/notes-bench" seed --data "$DATA" --notes "$NOTES"
fi

# Over a thousand sockets are held open below.
ulimit -n "$(ulimit -Hn)"
web=()
entry=
if [[ -f web/dist/index.html ]]; then
  web=(--web web/dist)
  entry=/$(grep -o 'assets/index-[^"]*\.js' web/dist/index.html | head -1)
fi
"$BIN/notes-server" serve --data "$DATA" --listen 127.0.0.1:0 "${web[@]}" >"$DATA/server.out" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  if ((keep == 0)); then rm -rf "$DATA"; fi
}
trap cleanup EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$DATA/server.out")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "server did not start"; cat "$DATA/server.out"; exit 1; }

out=$("$BIN/notes-bench" measure --port "$port" --rounds 200)
echo "$out" | grep -v '^token='
token=$(echo "$out" | sed -n 's/^token=\([^ ]*\) .*/\1/p')
note=$(echo "$out" | sed -n 's/.* note=\(.*\)$/\1/p')

rps() { wrk -t2 -c8 -d"${BENCH_SECONDS:-8}s" "$@" | awk '/Requests\/sec/ {print $2}'; }
floor=$(rps "http://127.0.0.1:$port/api/v1/health")
read=$(rps -H "Authorization: Bearer $token" "http://127.0.0.1:$port/api/v1/notes/$note")
printf 'wrk, 8 connections: /health %s req/s, GET /notes/{id} %s req/s, ratio %.2f (target >= 0.5)\n' \
  "$floor" "$read" "$(awk -v a="$read" -v b="$floor" 'BEGIN { print a / b }')"

"$BIN/notes-conn-bench" --port "$port" --token "$token" ${entry:+--entry "$entry"} \
  --idle "${BENCH_IDLE:-1000}" --drip "${BENCH_DRIP:-200}" --concurrent "${BENCH_CONCURRENT:-256}"

rss() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$server/status"; }
before=$(rss)
burst() { wrk -t4 -c64 -d"${BENCH_SECONDS:-8}s" -H "Authorization: Bearer $token" "$@" >/dev/null; }
burst "http://127.0.0.1:$port/api/v1/notes?limit=50&q=%E7%BC%93%E5%AD%98"
burst "http://127.0.0.1:$port/api/v1/notes?limit=50&q=e"
after=$(rss)
sleep "${BENCH_IDLE_SECONDS:-60}"
printf 'RSS: %s MB before, %s MB after a search burst on 64 connections, %s MB after %s s idle\n' \
  "$before" "$after" "$(rss)" "${BENCH_IDLE_SECONDS:-60}"
