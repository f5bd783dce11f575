#!/usr/bin/env bash
# The game as a player gets it: installed under any prefix and started from any folder it plays with
# its music; its menu entry, metainfo, manual and Debian package pass their checkers; the package
# installs, starts, and leaves nothing behind when removed.
# Usage: tests/package/run.sh BUILD_DIR   (a packaging build whose .deb is built; as root, for apt-get)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/kestrava_${version}_$(dpkg --print-architecture).deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/elsewhere"

failures=0
check() {
    local what=$1
    shift
    if "$@" >"$work/log" 2>&1; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        sed 's/^/      /' "$work/log"
        failures=$((failures + 1))
    fi
}

# Fails on any output: these checkers print warnings and still succeed.
silent() {
    local said
    said=$("$@" 2>&1) || {
        echo "$said"
        return 1
    }
    [ -z "$said" ] || {
        echo "$said"
        return 1
    }
}

# An install under a prefix of its own, nothing like /usr.
prefix=$work/stage/opt/gra
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$(find "$prefix" -type f -name kestrava)

installs_every_file_and_no_other() {
    diff -u "$here/installed_files.txt" <(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

plays_its_music_from_another_folder() {
    cd "$work/elsewhere" && "$here/play_installed.py" "$program" --music "$prefix/share/kestrava/muzyka.wav"
}

answers_its_command_line() {
    local out err status
    out=$("$program" --version 2>"$work/err") && err=$(<"$work/err")
    [ "$out" = "kestrava $version" ] && [ -z "$err" ] || {
        echo "--version: '$out' '$err'"
        return 1
    }
    out=$("$program" --help 2>"$work/err") && err=$(<"$work/err")
    [[ $out == "Użycie: kestrava [--help | --version]"*"Usage:  kestrava [--help | --version]"* ]] && [ -z "$err" ] || {
        echo "--help: '$out' '$err'"
        return 1
    }
    status=0
    out=$("$program" --graj 2>"$work/err") || status=$?
    err=$(<"$work/err")
    [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $err == *"--graj"* ]] || {
        echo "a bad argument: status $status, '$out' '$err'"
        return 1
    }
}

metainfo_is_valid_and_of_this_version() {
    local metainfo=$prefix/share/metainfo/pl.kestrava.Kestrava.metainfo.xml
    appstreamcli validate --no-net "$metainfo" && grep -q "<release version=\"$version\"" "$metainfo"
}

manual_renders_without_warnings() {
    local page warnings
    for page in "$prefix/share/man/man6/kestrava.6.gz" "$prefix/share/man/pl/man6/kestrava.6.gz"; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || {
            echo "$warnings"
            return 1
        }
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" | grep -q "Kestrava $version" || {
            echo "$page: no version $version"
            return 1
        }
    done
}

package_depends_on_what_it_links_and_recommends_sdl() {
    local depends recommends
    depends=$(dpkg-deb --field "$deb" Depends)
    recommends=$(dpkg-deb --field "$deb" Recommends)
    echo "Depends: $depends"
    echo "Recommends: $recommends"
    [[ $depends == *libc6* && $depends == *libstdc++6* && $depends == *libtinfo6* && $depends != *sdl* ]] &&
        [ "$recommends" = libsdl2-2.0-0 ]
}

lintian_finds_no_errors() {
    lintian --fail-on error --display-info "$deb"
}

apt() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -qq "$@" </dev/null
}

# Installed by apt as a player would, started from another folder, then purged without a trace.
package_installs_plays_and_leaves_nothing() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "needs root for apt-get: run as root or with sudo"
        return 1
    fi
    apt install "$deb"
    dpkg-query -W -f='${Status} ${Version}\n' kestrava | grep -qx "install ok installed $version"
    (cd "$work/elsewhere" && "$here/play_installed.py" /usr/games/kestrava --music /usr/share/kestrava/muzyka.wav)
    apt purge kestrava
    local left
    left=$(dpkg-deb --contents "$deb" | awk '{print substr($6, 2)}' |
        while read -r path; do
            if [ -d "$path" ]; then
                [[ $path == *kestrava* ]] && echo "$path"
            elif [ -e "$path" ]; then
                echo "$path"
            fi
        done)
    [ -z "$left" ] || {
        echo "left behind:"
        echo "$left"
        return 1
    }
}

check "installs every file under any prefix, and no other" installs_every_file_and_no_other
check "started from another folder, plays its installed music" plays_its_music_from_another_folder
check "--help, --version and a bad argument" answers_its_command_line
check "desktop entry is valid" silent desktop-file-validate "$prefix/share/applications/pl.kestrava.Kestrava.desktop"
check "metainfo is valid and of version $version" metainfo_is_valid_and_of_this_version
check "manual pages render without warnings" manual_renders_without_warnings
check "package dependencies are computed, SDL recommended" package_depends_on_what_it_links_and_recommends_sdl
failures_before_lintian=$failures
check "lintian finds no errors" lintian_finds_no_errors
[ "$failures" -ne "$failures_before_lintian" ] || sed 's/^/      /' "$work/log" # its warnings and notes
check "package installs, plays, and leaves nothing when purged" package_installs_plays_and_leaves_nothing

echo "sizes: .deb $(stat -c %s "$deb") bytes, installed tree $(du -sb "$prefix" | cut -f1) bytes"
[ "$failures" -eq 0 ] || {
    echo "$failures package check(s) failed"
    exit 1
}
