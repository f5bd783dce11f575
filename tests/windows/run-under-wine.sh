#!/usr/bin/env bash
# Runs the Windows edition's tests under wine: one wine prefix kept in the build folder, its server
# started before anything else (wine's services inherit the standard error of whatever starts them,
# which would keep a piped run's output open), and stopped at the end.
# Usage: tests/windows/run-under-wine.sh BUILD_DIR [ctest arguments...]
set -euo pipefail
build=$(realpath "$1")
shift

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES='winealsa.drv,winepulse.drv=d' # no sound card: keep ALSA's complaints off the terminal
mkdir -p "$WINEPREFIX"

# A fresh server: after many short runs a long-lived one passes typed keys on seconds late.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i </dev/null >"$build/wineboot.log" 2>&1

ctest --test-dir "$build" --output-on-failure "$@"
