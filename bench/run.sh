#!/usr/bin/env bash
# Runs the game's benchmarks and measurements from a build folder; further arguments go to the
# benchmark binary. The pause measurement plays the intro at its real pace, about a minute.
# Usage: bench/run.sh [BUILD_DIR] [--benchmark_... options]
set -euo pipefail
build_dir="${1:-build/bench}"
shift || true
"$build_dir/bench/kestrava_bench" --benchmark_counters_tabular=true "$@"
"$build_dir/bench/kestrava_start_up_probe"
"$build_dir/bench/kestrava_pause_overshoot"
