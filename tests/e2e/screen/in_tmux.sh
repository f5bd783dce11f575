#!/usr/bin/env bash
# The game as a player sees it in a real terminal emulator (tmux), started from a shell: the banner cut
# on a narrow window, a resize drawing the screen again with the prompt and the half-typed line in the
# window's colours, Ctrl-Z showing the shell and fg bringing the game back, and after Ctrl-C the
# shell's screen, title and modes as they were.
# Usage: in_tmux.sh path/to/kestrava
set -euo pipefail

game=$1
server="kestrava-screen-test-$$"
pane=play
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $1" >&2
    echo "--- the screen:" >&2
    tmux_ capture-pane -p -t "$pane" >&2 || true
    exit 1
}
screen() { tmux_ capture-pane -p -t "$pane"; }
# True once the command succeeds, trying for up to five seconds.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
shown() { screen | grep -qF -- "$1"; }
not_shown() { ! shown "$1"; }
wait_for() { eventually shown "$1" || fail "never shown: $1"; }
# A line of its own, not the command line that echoes it: the command has run.
printed() { screen | grep -qxF -- "$1"; }
wait_for_line() { eventually printed "$1" || fail "never printed: $1"; }
wait_gone() { eventually not_shown "$1" || fail "still shown: $1"; }

tmux_ new-session -d -s "$pane" -x 80 -y 24 "env -i PATH=$PATH HOME=${HOME:-/tmp} TERM=tmux-256color bash --norc --noprofile"
tmux_ send-keys -t "$pane" 'stty -a | tr " " "\n" | grep -xc -e icanon -e echo; echo BEFORE-THE-GAME' Enter
wait_for_line BEFORE-THE-GAME
title=$(tmux_ display -p -t "$pane" '#{pane_title}')

tmux_ send-keys -t "$pane" "clear; echo BEFORE-THE-GAME; KESTRAVA_PAUSE_SCALE=0 $game" Enter
wait_for "Zalecanmy ustawienie konsoli"
screen | grep -qF BEFORE-THE-GAME && fail "the game plays on the shell's screen"
[ "$(tmux_ display -p -t "$pane" '#{pane_title}')" = Kestrava ] || fail "the title is not the game's"

# 80 columns: each banner row stays one row, so the prompt is on row 18 (15 rows, two empty ones).
tmux_ send-keys -t "$pane" Space
wait_for "Aby kontynuować"
[ "$(screen | grep -n 'Aby kontynuować' | cut -d: -f1)" = 18 ] || fail "the banner's rows wrapped"
screen | head -1 | grep -q '^  888         888' || fail "the banner's first row is not at the top"

# Wide enough for the banner: drawn again whole, in the window's colours.
tmux_ resize-window -t "$pane" -x 160 -y 50
wait_for "888      888888888"
[ "$(screen | head -1 | sed 's/ *$//' | wc -c)" -gt 140 ] || fail "the banner not whole at 160 columns"
tmux_ capture-pane -p -e -t "$pane" | head -1 | grep -qF '48;5;184m' || fail "not drawn in the window's colours"

for _ in 1 2 3 4 5; do
    tmux_ send-keys -t "$pane" Space
    sleep 0.05
done
wait_for "Wybierz klasę postaci"
tmux_ send-keys -t "$pane" 1
wait_for "Nomad): 1"

# A resize at the prompt: the prompt and the half-typed line come back, once the game has drawn the
# screen again (what it writes from the resize on, copied by tmux, ends with them).
redrawn=$(mktemp)
trap 'tmux_ kill-server 2>/dev/null || true; rm -f "$redrawn"' EXIT
tmux_ pipe-pane -t "$pane" "cat >$redrawn"
tmux_ resize-window -t "$pane" -x 100 -y 30
eventually grep -qaF "Nomad): 1" "$redrawn" || fail "the screen never drawn again after the resize"
tmux_ pipe-pane -t "$pane"
wait_for "Nomad): 1"
[ "$(screen | grep -c 'Dzień dobry DUSKPORT!')" = 1 ] || fail "the screen not drawn once after the resize"

# Ctrl-Z shows the shell's screen; fg brings the game back with its prompt and the half-typed line.
tmux_ send-keys -t "$pane" C-z
wait_for "Stopped"
wait_for BEFORE-THE-GAME
tmux_ send-keys -t "$pane" fg Enter
wait_for "Nomad): 1"
screen | grep -qF Stopped && fail "the shell's lines left on the game's screen"
tmux_ send-keys -t "$pane" BSpace 3 Enter
wait_for "Nomad (poziom 1.)"

# Ctrl-C: the shell's screen, its title and its modes as they were, the game's colours gone.
tmux_ send-keys -t "$pane" C-c
wait_gone "Nomad (poziom 1.)"
wait_for BEFORE-THE-GAME
tmux_ send-keys -t "$pane" 'stty -a | tr " " "\n" | grep -xc -e icanon -e echo; echo AFTER-THE-GAME' Enter
wait_for_line AFTER-THE-GAME
[ "$(screen | grep -xc 2)" = 1 ] || fail "icanon or echo not given back"
tmux_ capture-pane -p -e -t "$pane" | grep -q '184m' && fail "the game's colours left on the shell's screen"
[ "$(tmux_ display -p -t "$pane" '#{pane_title}')" = "$title" ] || fail "the title not given back"
echo "the game's screen, resize, Ctrl-Z and Ctrl-C look right in tmux"
