#!/usr/bin/env bash
# Runs the Windows edition's tests under wine and an X server: one wine prefix kept in the build folder,
# its server started before anything else (wine's services inherit the standard error of whatever starts
# them, which would keep a piped run's output open), and stopped at the end.
# Usage: tests/windows/run-under-wine.sh BUILD_DIR [ctest arguments...]
set -euo pipefail
build=$(realpath "$1")
shift

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES='winealsa.drv,winepulse.drv=d' # no sound card: keep ALSA's complaints off the terminal
mkdir -p "$WINEPREFIX"

# One X screen for the whole run, wide enough for a console window of more than 146 columns: wine keeps
# the screen it first meets for as long as its server runs. Its framebuffer file gives the screenshots.
export KESTRAVA_XVFB_DIR="$build/xvfb"
mkdir -p "$KESTRAVA_XVFB_DIR"
rm -f "$KESTRAVA_XVFB_DIR/display"
Xvfb -displayfd 3 -screen 0 2560x1200x24 -br -nolisten tcp -fbdir "$KESTRAVA_XVFB_DIR" \
    3>"$KESTRAVA_XVFB_DIR/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$KESTRAVA_XVFB_DIR/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$KESTRAVA_XVFB_DIR/display")"

# A fresh server: after many short runs a long-lived one passes typed keys on seconds late.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb"' EXIT
wineboot -i </dev/null >"$build/wineboot.log" 2>&1

ctest --test-dir "$build" --output-on-failure "$@"
