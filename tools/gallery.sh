#!/usr/bin/env bash
# Writes a PNG of every screen and dialog in a realistic state, and contact sheets.
#   tools/gallery.sh DIR [--language en|ar] [--size WxH]
# Each scene is a driver script under tools/gallery/ (NAME.drive). A line "#options ..." gives the
# driver's options; the script should bring the game to the state worth seeing. The picture is
# taken at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: tools/gallery.sh DIR [--language en|ar] [--size WxH]"; }
[ $# -ge 1 ] || { usage >&2; exit 2; }
case "$1" in -h|--help) usage; exit 0 ;; -*) echo "gallery.sh: the first argument is the output folder" >&2; exit 2 ;; esac
out="$(mkdir -p "$1" && cd "$1" && pwd)"; shift
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --language|--size) [ $# -ge 2 ] || { echo "gallery.sh: $1 needs a value" >&2; exit 2; }; extra+=("$1" "$2"); shift 2 ;;
    *) echo "gallery.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
drive="$root/build/release/tessgrid-drive"
if [ ! -x "$drive" ]; then
  "$root/tools/install-packages.sh"
  export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target tessgrid-drive)
fi
failed=0
shots=()
for scene in "$root"/tools/gallery/*.drive; do
  [ -e "$scene" ] || continue
  name="$(basename "$scene" .drive)"
  data="$(mktemp -d)"
  opts=()
  read -r -a opts < <(sed -n 's/^#options //p' "$scene" | head -n 1) || true
  png="$out/$name.png"
  # The answers go to a file first: a pipe into grep -q would end the driver at the first match,
  # before its screenshot, and pipefail would then hide the failure.
  { grep -v '^#' "$scene"; echo "screenshot $png"; echo quit; } |
    "$drive" --data-dir "$data" "${opts[@]}" "${extra[@]}" >"$out/$name.answers" 2>"$out/$name.log" || true
  if grep -q '"ok":false' "$out/$name.answers"; then
    echo "gallery: $name had a failing command (see $name.log)" >&2
    failed=1
  fi
  rm -rf "$data"
  [ -f "$png" ] && shots+=("$png")
done
if [ ${#shots[@]} -gt 0 ] && command -v montage >/dev/null; then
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
