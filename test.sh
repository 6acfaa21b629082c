#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests.
# TESSGRID_PRESET picks the build (release by default; asan for the sanitizers).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
case "${1:-}" in
  -h|--help) echo "usage: ./test.sh   (TESSGRID_PRESET=release|asan selects the build)"; exit 0 ;;
  "") ;;
  *) echo "test.sh: unknown option '$1'" >&2; exit 2 ;;
esac
tools/install-packages.sh
preset="${TESSGRID_PRESET:-release}"
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
