#!/usr/bin/env bash
# Runs the game's benchmarks from a build folder; further arguments go to the benchmark binary.
# Usage: bench/run.sh [BUILD_DIR] [--benchmark_... options]
set -euo pipefail
build_dir="${1:-build/bench}"
shift || true
exec "$build_dir/bench/kestrava_bench" --benchmark_counters_tabular=true "$@"
