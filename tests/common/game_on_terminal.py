"""A game on a fresh pseudo-terminal, for the Python tests of every edition: what it writes as bytes, as
text with the control sequences taken out, and (with pyte) as the screen a terminal shows."""
import codecs
import fcntl
import os
import pty
import re
import select
import signal
import struct
import termios
import time

# Control sequences (CSI, OSC up to BEL or ST, two-byte escapes) and the carriage returns of line ends.
SEQUENCE = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b[@-Z\\^_]|\r")


def window_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class GameOnTerminal:
    """`command` started on a pseudo-terminal `columns` by `rows`, in `folder` if given. With `screen`,
    what it writes also goes through a terminal emulator (pyte)."""

    def __init__(self, command, environment, columns=80, rows=24, folder=None, screen=True):
        self.raw = b""
        self.plain = ""  # what was written, sequences and carriage returns taken out
        self.unparsed = b""  # the start of a sequence cut off at the end of a read
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.position = 0  # how far expect() has matched in plain
        self.screen = self.stream = None
        if screen:
            import pyte  # only the tests that read the screen need it

            self.screen = pyte.Screen(columns, rows)
            self.stream = pyte.ByteStream(self.screen)
        self.status = None
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            window_size(0, columns, rows)  # before the game starts, so it never sees another size
            if folder:
                os.chdir(folder)
            os.execvpe(command[0], command, environment)

    def close(self):
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            self.wait_for_exit(5)
        os.close(self.fd)

    def read(self, timeout):
        """True if something was read, False if nothing came within `timeout`, None once the terminal is
        closed."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # the game is gone
            data = b""
        if not data:
            return None
        self.raw += data
        if self.stream:
            self.stream.feed(data)
        self.unparsed += data
        cut = self.unparsed.rfind(b"\x1b")
        if cut < 0 or SEQUENCE.match(self.unparsed, cut):
            cut = len(self.unparsed)
        self.plain += self.decoder.decode(SEQUENCE.sub(b"", self.unparsed[:cut]))
        self.unparsed = self.unparsed[cut:]
        return True

    def expect_first_of(self, texts, timeout=30):
        """Waits for the first of texts to appear after what was matched before; moves past it and says
        which it was, or None."""
        deadline = time.monotonic() + timeout
        while True:
            found = [(self.plain.find(text, self.position), i) for i, text in enumerate(texts)]
            found = [(at, i) for at, i in found if at >= 0]
            if found:
                at, i = min(found)
                self.position = at + len(texts[i])
                return i
            left = deadline - time.monotonic()
            if left <= 0 or self.read(min(left, 0.2)) is None:
                return None

    def expect(self, text, timeout=30):
        return self.expect_first_of([text], timeout) is not None

    def settle(self, quiet=0.3):
        """Reads until the game has written nothing for a while."""
        while self.read(quiet):
            pass

    def type(self, keys):
        os.write(self.fd, keys.encode("utf-8") if isinstance(keys, str) else keys)

    def resize(self, columns, rows):
        window_size(self.fd, columns, rows)  # the game hears of it as the player's terminal tells it
        self.screen.resize(rows, columns)

    def wait_for_exit(self, timeout=15):
        """The exit status once the game has ended, reading what it writes meanwhile; None if it has not."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.settle(0.2)
                return self.status
            self.read(0.1)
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
