#!/usr/bin/env bash
# Runs the game's benchmarks and measurements from a build folder; further arguments go to the
# benchmark binary. The pause measurement plays the intro at its real pace, about a minute, and again
# on the portable POSIX calls from a second build folder where one is given.
# Usage: bench/run.sh [BUILD_DIR [PORTABLE_BUILD_DIR]] [--benchmark_... options]
set -euo pipefail
build_dir="${1:-build/bench}"
shift || true
portable_dir=""
if [ $# -gt 0 ] && [[ "$1" != --* ]]; then
    portable_dir="$1"
    shift
fi
"$build_dir/bench/kestrava_bench" --benchmark_counters_tabular=true "$@"
"$build_dir/bench/kestrava_start_up_probe"
echo "pauses (on Linux with its timer descriptor):"
"$build_dir/bench/kestrava_pause_overshoot"
if [ -n "$portable_dir" ]; then
    echo "pauses on the portable POSIX calls (poll, then an absolute sleep):"
    "$portable_dir/bench/kestrava_pause_overshoot"
fi
