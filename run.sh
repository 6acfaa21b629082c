#!/usr/bin/env bash
# Installs what is missing, builds, starts the local server and the game.
#   ./run.sh [--offline] [game options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
offline=0
args=()
for a in "$@"; do
  case "$a" in
    --offline) offline=1 ;;
    -h|--help) echo "usage: ./run.sh [--offline] [tessgrid options]  (see build/release/tessgrid --help)"; exit 0 ;;
    *) args+=("$a") ;;
  esac
done
cd "$root"
tools/install-packages.sh
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
cmake --preset release >/dev/null
cmake --build --preset release --target tessgrid tessgrid-server
bin="$root/build/release"
if [ $offline -eq 0 ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/tessgrid-server"
  mkdir -p "$data"
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  "$bin/tessgrid-server" --port 0 --data-dir "$data" >"$fifo" &
  server=$!
  trap 'kill $server 2>/dev/null || true; rm -f "$fifo"' EXIT
  read -r url <"$fifo"
  cat "$fifo" >/dev/null &
  exec_args=(--server "$url")
  "$bin/tessgrid" "${exec_args[@]}" "${args[@]}"
else
  exec "$bin/tessgrid" "${args[@]}"
fi
