"""kestrava.exe under wine on a pseudo-terminal, its screen read through a terminal emulator (pyte).

Wine turns the console calls into terminal sequences (SGR for attributes, OSC 0 for the title) and
wraps every write in cursor hide/show, so the tests read the rendered screen and the text with the
sequences taken out, not the raw bytes.
"""
import codecs
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import termios
import time

import pyte

COLUMNS, ROWS = 160, 50
EXE = os.environ["KESTRAVA_EXE"]
GAME_DIR = os.path.dirname(EXE)

# Control sequences (CSI, OSC up to BEL or ST, two-byte escapes) and the carriage returns of line ends.
SEQUENCE = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b[@-Z\\^_]|\r")


def game_environment(**extra):
    environment = dict(os.environ, KESTRAVA_PAUSE_SCALE="0", TERM="xterm")
    environment.pop("NO_COLOR", None)
    environment.update(extra)
    return environment


class WineSession:
    """The game on a fresh pseudo-terminal, 160x50 unless told."""

    def __init__(self, columns=COLUMNS, exe=EXE, **environment):
        self.raw = b""
        self.plain = ""  # what was written, sequences and carriage returns taken out
        self.unparsed = b""  # the start of a sequence cut off at the end of a read
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.position = 0  # how far expect() has matched in plain
        self.screen = pyte.Screen(columns, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.status = None
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(os.path.dirname(exe))
            os.execvpe("wine", ["wine", exe], game_environment(**environment))
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, columns, 0, 0))

    def close(self):
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            self.wait_for_exit(5)
        os.close(self.fd)

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # the game and wine are gone
            data = b""
        if not data:
            return None
        self.raw += data
        self.stream.feed(data)
        self.unparsed += data
        cut = self.unparsed.rfind(b"\x1b")
        if cut < 0 or SEQUENCE.match(self.unparsed, cut):
            cut = len(self.unparsed)
        self.plain += self.decoder.decode(SEQUENCE.sub(b"", self.unparsed[:cut]))
        self.unparsed = self.unparsed[cut:]
        return True

    def expect_first_of(self, texts, timeout=30):
        """Waits for the first of texts to appear after what was matched before; moves past it."""
        deadline = time.monotonic() + timeout
        while True:
            found = [(self.plain.find(text, self.position), i) for i, text in enumerate(texts)]
            found = [(at, i) for at, i in found if at >= 0]
            if found:
                at, i = min(found)
                self.position = at + len(texts[i])
                return i
            left = deadline - time.monotonic()
            if left <= 0 or self._read(min(left, 0.2)) is None:
                return None

    def expect(self, text, timeout=30):
        return self.expect_first_of([text], timeout) is not None

    def settle(self, quiet=0.3):
        """Reads until the game has written nothing for a while."""
        while self._read(quiet):
            pass

    def type(self, keys):
        os.write(self.fd, keys.encode("utf-8"))

    def wait_for_exit(self, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.settle(0.2)
                return self.status
            self._read(0.1)
        return None

    def rows(self):
        return [row.rstrip() for row in self.screen.display]

    def row_with(self, text):
        """The screen row holding text, or None."""
        for number, row in enumerate(self.screen.display):
            if text in row:
                return number
        return None

    def colours_at(self, row, column=0):
        cell = self.screen.buffer[row][column]
        return cell.fg, cell.bg


def run_redirected(stdin_text):
    """The game with its standard input and output on pipes: the output's bytes and the exit status."""
    result = subprocess.run(["wine", EXE], input=stdin_text.encode("utf-8"), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, cwd=GAME_DIR, env=game_environment(), timeout=60)
    return result.stdout, result.returncode
