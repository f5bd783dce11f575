"""kestrava.exe under wine on a pseudo-terminal, its screen read through a terminal emulator (pyte).

Wine turns the console calls into terminal sequences (SGR for attributes, OSC 0 for the title) and
wraps every write in cursor hide/show, so the tests read the rendered screen and the text with the
sequences taken out, not the raw bytes.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from game_on_terminal import GameOnTerminal  # noqa: E402  (found beside the other editions' tests)

COLUMNS, ROWS = 160, 50
EXE = os.environ["KESTRAVA_EXE"]
GAME_DIR = os.path.dirname(EXE)


def game_environment(**extra):
    environment = dict(os.environ, KESTRAVA_PAUSE_SCALE="0", TERM="xterm")
    environment.pop("NO_COLOR", None)
    environment.update(extra)
    return environment


class WineSession(GameOnTerminal):
    """The game on a fresh pseudo-terminal, 160x50 unless told."""

    def __init__(self, columns=COLUMNS, exe=EXE, **environment):
        super().__init__(["wine", exe], game_environment(**environment), columns, ROWS,
                         folder=os.path.dirname(exe))


def run_redirected(stdin_text):
    """The game with its standard input and output on pipes: the output's bytes and the exit status."""
    result = subprocess.run(["wine", EXE], input=stdin_text.encode("utf-8"), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, cwd=GAME_DIR, env=game_environment(), timeout=60)
    return result.stdout, result.returncode
