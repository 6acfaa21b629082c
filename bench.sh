#!/usr/bin/env bash
# Prints the performance figures: ./bench.sh [Google Benchmark options, e.g. --benchmark_filter=Board]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
case "${1:-}" in
  -h|--help) echo "usage: ./bench.sh [--benchmark_filter=REGEX ...]"; exit 0 ;;
esac
tools/install-packages.sh
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
cmake --preset release >/dev/null
cmake --build --preset release --target tessgrid_bench
exec build/release/bench/tessgrid_bench "$@"
