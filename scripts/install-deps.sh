#!/usr/bin/env bash
# Installs the Debian packages that a task needs and the machine lacks.
# As root it runs apt-get; otherwise it prints the command to run with sudo and fails.
# Usage: scripts/install-deps.sh play|test|bench|web
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl2-dev libasound2-dev)
# The web edition: its compiler, GoogleTest's sources for its tests, python3 to put the page together
# and serve it, and the browser and font its tests play in. npm comes with node where node is not Debian's.
web_packages=(emscripten googletest python3 chromium fonts-dejavu-core)
if ! command -v npm >/dev/null; then
    web_packages+=(npm)
fi
case "${1:-play}" in
play) ;;
test) packages+=(libgtest-dev clang-format "${web_packages[@]}") ;;
bench) packages+=(libbenchmark-dev) ;;
web) packages+=("${web_packages[@]}") ;;
*)
    echo "usage: $0 play|test|bench|web" >&2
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
