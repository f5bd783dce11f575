"""The line typed at a prompt as the player sees it: the game on an 80-column pseudo-terminal, its screen
read through a terminal emulator (pyte), which places wide letters, combining accents and wrapped rows
as xterm does. What the screen shows must be what the game reads.
"""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from game_on_terminal import GameOnTerminal  # noqa: E402  (found beside the other editions' tests)

GAME = os.environ["KESTRAVA_BINARY"]
KEY_PROMPT = "Aby kontynuować, naciśnij dowolny klawisz . . . "
CLASS_PROMPT = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): "
CLASS_ASKED_AGAIN = "Dokonaj poprawnego wyboru klasy postaci: "
BACKSPACE, CTRL_D, CTRL_U, CTRL_W = "\x7f", "\x04", "\x15", "\x17"


class Game(GameOnTerminal):
    """The game at its class prompt, on a fresh pseudo-terminal `columns` wide."""

    def __init__(self, columns=80, rows=24):
        environment = dict(os.environ, KESTRAVA_PAUSE_SCALE="0", TERM="xterm-256color")
        environment.pop("NO_COLOR", None)
        super().__init__([GAME], environment, columns, rows)
        for key_wait in range(1, 7):
            self.wait_for_output(KEY_PROMPT, key_wait)
            os.write(self.fd, b" ")
        self.wait_for_output(CLASS_PROMPT, 1)
        self.settle(0.2)

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    def wait_for_output(self, text, times):
        deadline = time.monotonic() + 10
        while self.raw.count(text.encode()) < times:
            if time.monotonic() > deadline:
                raise AssertionError(f"never written: {text!r}\n" + "\n".join(self.rows()))
            self.read(0.1)

    def type(self, keys):
        super().type(keys)
        self.settle(0.2)

    def resize(self, columns, rows):
        super().resize(columns, rows)
        self.settle(0.2)

    def rows_from(self, prompt):
        """The screen's rows from the last one that begins with `prompt` on."""
        rows = self.rows()
        starts = [at for at, row in enumerate(rows) if row.startswith(prompt.rstrip())]
        if not starts:
            raise AssertionError(f"no row begins with {prompt!r}\n" + "\n".join(rows))
        return rows[starts[-1]:]


class TypedLineOnScreen(unittest.TestCase):
    def setUp(self):
        self.game = Game()
        self.addCleanup(self.game.close)

    def assertTypedLine(self, prompt, shown):
        """The prompt's row shows `shown` after the prompt, with nothing on the rows below it."""
        rows = self.game.rows_from(prompt)
        self.assertEqual(rows[0], (prompt + shown).rstrip(), "\n".join(rows))
        self.assertEqual([row for row in rows[1:] if row], [], "\n".join(rows))

    def test_erases_across_a_wrapped_row(self):
        room = 80 - len(CLASS_PROMPT)
        self.game.type("1" * 40 + BACKSPACE * 40)
        self.assertTypedLine(CLASS_PROMPT, "")
        self.game.type("1" * room)
        self.game.type(BACKSPACE)  # at the window's right edge
        self.assertTypedLine(CLASS_PROMPT, "1" * (room - 1))
        self.game.type("1" * 10 + CTRL_U)
        self.assertTypedLine(CLASS_PROMPT, "")
        self.game.type("1 " + "2" * 40 + CTRL_W)
        self.assertTypedLine(CLASS_PROMPT, "1")
        self.game.type(BACKSPACE * 2 + "2")
        self.assertTypedLine(CLASS_PROMPT, "2")
        self.game.type("\r")
        self.game.wait_for_output("Korpo (poziom 1.)", 1)

    def test_wide_letters_and_combining_accents(self):
        self.game.type("１" + BACKSPACE + "2")
        self.assertTypedLine(CLASS_PROMPT, "2")
        self.game.type(CTRL_U + "e\u0301" + BACKSPACE + "2")
        self.assertTypedLine(CLASS_PROMPT, "e2")
        self.game.type("\r")  # what the screen shows is what the game reads
        self.game.wait_for_output(CLASS_ASKED_AGAIN, 1)
        self.game.type("e\u0301" + BACKSPACE * 3 + "2")
        self.assertTypedLine(CLASS_ASKED_AGAIN, "2")
        self.game.type("\r")
        self.game.wait_for_output("Korpo (poziom 1.)", 1)

    def test_a_resize_after_ctrl_d_on_a_typed_line(self):
        self.game.type("2" + CTRL_D)
        self.game.resize(100, 30)
        self.game.type("3")
        self.assertTypedLine(CLASS_PROMPT, "23")
        self.game.type("\r")  # 23: no class of that number
        self.game.wait_for_output(CLASS_ASKED_AGAIN, 1)


if __name__ == "__main__":
    unittest.main()
