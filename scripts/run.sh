#!/usr/bin/env bash
# Starts the development notes server (creating an administrator on first
# run) and, when a display is available, the desktop shell.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${BUILD_DIR:-build}/bin
DATA=${PENNORY_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/pennory-server}
LISTEN=${LISTEN:-127.0.0.1:8780}
# Who may sign up: open, invite (an invite code from an administrator) or closed.
REGISTRATION=${REGISTRATION:-invite}

if [[ ! -x $BIN/notes-server ]]; then
  echo "notes server not built yet; skipping it"
  if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} && -x $BIN/pennory ]]; then exec "$BIN/pennory"; fi
  echo "No display found; nothing else to start."
  exit 0
fi

mkdir -p "$DATA"
if [[ ! -f $DATA/.admin-created ]]; then
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 16)
  email=${ADMIN_EMAIL:-admin@pennory.local}
  printf '%s' "$password" | "$BIN/notes-server" user add --data "$DATA" --email "$email" --name Admin --admin
  touch "$DATA/.admin-created"
  echo "Administrator created (shown once): $email / $password"
fi

# A release folder (manifest.json, desktop/latest.json, packages) to serve at the
# download location, for trying update notices; without one it answers 404.
downloads=()
if [[ -n ${DOWNLOADS:-} ]]; then downloads=(--downloads "$DOWNLOADS"); fi

"$BIN/notes-server" serve --data "$DATA" --listen "$LISTEN" --web "${WEB_DIST:-web/dist}" --public-url "http://$LISTEN" --mail-dir "$DATA/mail" --registration "$REGISTRATION" "${downloads[@]}" &
server=$!
echo "Mails the server sends (verification, password reset, invites) are written to $DATA/mail."
trap 'kill $server 2>/dev/null' EXIT INT TERM

if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} && -x $BIN/pennory ]]; then
  "$BIN/pennory" || true
else
  echo "No display found: open http://$LISTEN/ in a browser (Ctrl+C stops the server)."
fi
wait $server
