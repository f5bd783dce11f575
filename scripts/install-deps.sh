#!/usr/bin/env bash
# Installs the Debian packages that a task needs and the machine lacks.
# As root it runs apt-get; otherwise it prints the command to run with sudo and fails.
# Usage: scripts/install-deps.sh play|test|bench|fuzz|package|windows|web
set -euo pipefail

# libncurses-dev links the terminfo library (-ltinfo), which tells the terminal edition its colours.
packages=(cmake make g++ pkg-config libsdl2-dev libasound2-dev libncurses-dev)
fuzzing=(clang-14 libclang-rt-14-dev) # libFuzzer and the sanitizers' runtimes
# The web edition: its compiler, GoogleTest's sources for its tests, python3 to put the page together
# and serve it, lame to compress the page's music, rsvg-convert to render its home screen icons, and the
# browsers and font its tests play in: Chromium, Firefox ESR, and WebKitGTK's WebDriver with its
# MiniBrowser on Xvfb. npm comes with node where node is not Debian's.
web=(emscripten googletest python3 lame librsvg2-bin chromium firefox-esr webkit2gtk-driver xvfb fonts-dejavu-core)
if ! command -v npm >/dev/null; then
    web+=(npm)
fi
case "${1:-play}" in
play) ;;
# The terminal edition's tests: plain, sanitized, fuzzed, and its screen through tmux and a terminal
# emulator (pyte); locales has the definitions the tests make a Polish ISO-8859-2 locale from, and the
# benchmarks are built with them. The other editions' tests install theirs with their own task.
test) packages+=(libgtest-dev libbenchmark-dev clang-format tmux python3-pyte locales "${fuzzing[@]}") ;;
bench) packages+=(libbenchmark-dev) ;;
fuzz) packages+=("${fuzzing[@]}") ;;
# dpkg-dev and file compute the package's dependencies; python3 plays the installed game on a terminal;
# rsvg-convert renders the menu entry's icon.
package) packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db python3 librsvg2-bin) ;;
# The Windows cross-build (mingw-w64, GoogleTest's sources) and its tests under wine, read through pyte,
# and in wine's console window on Xvfb, whose framebuffer file gives the screenshots; rsvg-convert and
# icotool make the .exe's icon.
windows) packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools googletest wine64 wine python3-pyte xvfb librsvg2-bin icoutils) ;;
web) packages+=("${web[@]}") ;;
*)
    echo "usage: $0 play|test|bench|fuzz|package|windows|web" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" </dev/null
else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
