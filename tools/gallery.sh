#!/usr/bin/env bash
# Writes a PNG of every screen and dialog in a realistic state, and contact sheets.
#   tools/gallery.sh DIR [--language en|ar] [--size WxH] [--jobs N] [--only GLOB]
# Each scene is a driver script under tools/gallery/ (NAME.drive). A line "#options ..." gives the
# driver's options; the script should bring the game to the state worth seeing. The picture is
# taken at the end. A line "relaunch" quits there and launches again on the same data folder, as a
# returning player would. A line "#server" gives the scene a local server of its own
# (tessgrid-server) until a line "relaunch offline", whose launch and those after it go without.
# A scene fails when one of its commands fails or when the game counted errors
# (failed tasks, missing assets, widgets or terms) by the time of the picture, or when a text of
# the picture overlaps another, runs past the screen, lies partly under a panel, a picture or a
# button of its own screen, ends cut short with an ellipsis that no text of the game has, or when
# a text or a button of a dialog stands under the ad banner (tools/text_check.py, over the
# driver's `widgets`). --jobs runs that
# many scenes at once; --only keeps the scenes whose name matches the glob (say 'J*').
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: tools/gallery.sh DIR [--language en|ar] [--size WxH] [--jobs N] [--only GLOB]"; }
[ $# -ge 1 ] || { usage >&2; exit 2; }
case "$1" in -h|--help) usage; exit 0 ;; -*) echo "gallery.sh: the first argument is the output folder" >&2; exit 2 ;; esac
out_arg="$1"; shift
extra=()
jobs=1
only="*"
while [ $# -gt 0 ]; do
  case "$1" in
    --language)
      [ $# -ge 2 ] || { echo "gallery.sh: $1 needs a value" >&2; exit 2; }
      [[ "$2" =~ ^(en|ar)$ ]] || { echo "gallery.sh: --language takes en or ar, not '$2'" >&2; exit 2; }
      extra+=("$1" "$2"); shift 2 ;;
    --size)
      [ $# -ge 2 ] || { echo "gallery.sh: $1 needs a value" >&2; exit 2; }
      # The game's own rule: WxH, each from 100 to 8192 pixels.
      if ! [[ "$2" =~ ^([0-9]{3,4})x([0-9]{3,4})$ ]] || ((10#${BASH_REMATCH[1]} < 100 || 10#${BASH_REMATCH[1]} > 8192 ||
        10#${BASH_REMATCH[2]} < 100 || 10#${BASH_REMATCH[2]} > 8192)); then
        echo "gallery.sh: --size takes WxH, each from 100 to 8192 pixels, like 1080x1920, not '$2'" >&2; exit 2
      fi
      extra+=("$1" "$2"); shift 2 ;;
    --jobs)
      [ $# -ge 2 ] || { echo "gallery.sh: $1 needs a value" >&2; exit 2; }
      [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "gallery.sh: --jobs needs a whole number above 0" >&2; exit 2; }
      jobs="$2"; shift 2 ;;
    --only) [ $# -ge 2 ] || { echo "gallery.sh: $1 needs a value" >&2; exit 2; }; only="$2"; shift 2 ;;
    *) echo "gallery.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
out="$(mkdir -p "$out_arg" && cd "$out_arg" && pwd)" || { echo "gallery.sh: cannot make the folder '$out_arg'" >&2; exit 2; }
drive="$root/build/release/tessgrid-drive"
if [ ! -x "$drive" ]; then
  "$root/tools/install-packages.sh"
  export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target tessgrid-drive)
fi

# Runs one scene; prints its problems on stderr and returns 1 when it failed.
run_scene() {
  local scene="$1" name data png opts=() given=() status=0 i
  name="$(basename "$scene" .drive)"
  data="$(mktemp -d)"
  read -r -a opts < <(sed -n 's/^#options //p' "$scene" | head -n 1) || true
  # A scene that fixes its own language or size (an Arabic scene, say) keeps it.
  for ((i = 0; i < ${#extra[@]}; i += 2)); do
    [[ " ${opts[*]} " == *" ${extra[i]} "* ]] || given+=("${extra[i]}" "${extra[i + 1]}")
  done
  png="$out/$name.png"
  rm -f "$png"
  # The answers go to a file first: a pipe into grep -q would end the driver at the first match,
  # before its screenshot, and pipefail would then hide the failure.
  : >"$out/$name.answers"
  : >"$out/$name.log"
  local line part=() server=() server_pid="" server_dir=""
  if grep -q '^#server$' "$scene"; then
    server_dir="$(mktemp -d)"
    coproc SERVER { exec "$root/build/release/tessgrid-server" --port 0 --data-dir "$server_dir" 2>/dev/null; }
    server_pid="$SERVER_PID"
    local url=""
    read -r url <&"${SERVER[0]}" || true
    [ -n "$url" ] && server=(--server "$url")
  fi
  while IFS= read -r line; do
    if [ "$line" = relaunch ] || [ "$line" = "relaunch offline" ]; then
      { printf '%s\n' "${part[@]}"; echo quit; } |
        "$drive" --data-dir "$data" "${opts[@]}" "${given[@]}" "${server[@]}" >>"$out/$name.answers" \
          2>>"$out/$name.log" || true
      [ "$line" = relaunch ] || server=()
      part=()
    else
      part+=("$line")
    fi
  done < <(grep -v '^#' "$scene")
  { printf '%s\n' "${part[@]}"; echo state; echo widgets; echo "screenshot $png"; echo quit; } |
    "$drive" --data-dir "$data" "${opts[@]}" "${given[@]}" "${server[@]}" >>"$out/$name.answers" \
      2>>"$out/$name.log" || true
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -rf "$server_dir"
  fi
  if grep -q '"ok":false' "$out/$name.answers"; then
    echo "gallery: $name had a failing command (see $name.log)" >&2
    status=1
  fi
  # The state asked for just before the picture is the last answer that counts errors.
  local errors
  errors="$(grep -o '"errors":[0-9]*' "$out/$name.answers" | tail -n 1 | cut -d: -f2)" || true
  if [ -z "$errors" ]; then
    echo "gallery: $name gave no state (see $name.log)" >&2
    status=1
  elif [ "$errors" -gt 0 ]; then
    echo "gallery: $name counted $errors errors (see $name.log)" >&2
    status=1
  fi
  local size="1080x1920"
  for ((i = 0; i < ${#opts[@]}; i++)); do [ "${opts[i]}" = "--size" ] && size="${opts[i + 1]:-$size}"; done
  for ((i = 0; i < ${#given[@]}; i++)); do [ "${given[i]}" = "--size" ] && size="${given[i + 1]:-$size}"; done
  if ! python3 "$root/tools/text_check.py" "$out/$name.answers" "$size" >"$out/$name.texts"; then
    echo "gallery: $name has texts that overlap or run off ($name.texts)" >&2
    status=1
  fi
  rm -rf "$data"
  return $status
}

scenes=()
for scene in "$root"/tools/gallery/*.drive; do
  # shellcheck disable=SC2053
  [ -e "$scene" ] && [[ "$(basename "$scene" .drive)" == $only ]] && scenes+=("$scene")
done
failed=0
running=0
for scene in "${scenes[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_scene "$scene" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

shots=()
for scene in "${scenes[@]}"; do
  png="$out/$(basename "$scene" .drive).png"
  [ -f "$png" ] && shots+=("$png")
done
if [ ${#shots[@]} -gt 0 ] && command -v montage >/dev/null; then
  rm -f "$out"/contact-*.png
  printf '%s\n' "${shots[@]}" | split -l 12 - "$out/.sheet-"
  n=0
  for list in "$out"/.sheet-*; do
    n=$((n + 1))
    montage -label '%t' -pointsize 28 -geometry 360x640+12+12 -background '#101c33' -fill '#f7f0e1' \
      -tile 6x $(cat "$list") "$out/contact-$n.png"
    rm -f "$list"
  done
fi
echo "gallery: ${#shots[@]} pictures in $out"
exit $failed
