#!/usr/bin/env bash
# Prints the performance figures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
tools/install-packages.sh
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
cmake --preset release >/dev/null
cmake --build --preset release --target tessgrid_bench
for b in build/release/bench/*_bench build/release/bench/tessgrid_bench; do
  [ -x "$b" ] && "$b" "$@"
done 2>/dev/null || true
