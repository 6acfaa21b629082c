#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over every file of src/ and tools/ as the release
# build compiles it, and prints each finding once. Exits 1 when there is any finding.
#
#   tools/tidy.sh [--jobs N] [PATH-REGEX ...]     (default: src/ and tools/, 3 jobs)
#
# The full log is kept in build/tidy/tidy.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=3
paths=()
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs)
      [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "tidy.sh: --jobs needs a whole number above 0" >&2; exit 2; }
      jobs="$2"; shift 2 ;;
    -h|--help) echo "usage: tools/tidy.sh [--jobs N] [PATH-REGEX ...]"; exit 0 ;;
    -*) echo "tidy.sh: unknown option '$1'" >&2; exit 2 ;;
    *) paths+=("$1"); shift ;;
  esac
done
[ ${#paths[@]} -gt 0 ] || paths=("$root/src/" "$root/tools/")
command -v run-clang-tidy >/dev/null || { echo "tidy.sh: run-clang-tidy is missing (Debian's clang-tidy)" >&2; exit 2; }

build="$root/build/release"
[ -f "$build/compile_commands.json" ] || (cd "$root" && cmake --preset release >/dev/null)

# The build hands g++ a precompiled header, which clang cannot read: here each file includes the
# header's source instead. -Werror goes too, so that only the checks of .clang-tidy speak.
out="$root/build/tidy"
mkdir -p "$out"
python3 - "$build/compile_commands.json" "$out/compile_commands.json" "$root/src/engine/pch.h" <<'EOF'
import json, re, sys
source, target, header = sys.argv[1:4]
entries = json.load(open(source))
for e in entries:
    command = re.sub(r"-include \S*cmake_pch\.hxx", "-include " + header, e["command"])
    e["command"] = command.replace(" -Winvalid-pch", "").replace(" -Werror", "")
json.dump(entries, open(target, "w"), indent=1)
EOF

log="$out/tidy.log"
status=0
# clang-tidy colours its findings whatever it writes to; the log is kept plain.
nice run-clang-tidy -p "$out" -j "$jobs" -quiet "${paths[@]}" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# A header's finding comes once for every file that includes it.
findings="$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sed "s#^$root/##" | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings (see build/tidy/tidy.log)"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "tidy: clang-tidy failed (see build/tidy/tidy.log)" >&2
  exit 1
fi
echo "tidy: no findings"
