"""The template platform (src/plain) plays whole games with the very bytes the terminal edition writes
where its output is no terminal: the same answers piped to both, their output and exit status compared.
The duels draw on the calendar second, so a comparison counts only where the terminal edition wrote the
same before and after the plain one; and as some seconds' numbers make a duel outlast any answers, a
game is played again in later seconds until one reaches the farewell.
"""
import os
import subprocess
import time
import unittest

TERMINAL_EDITION = os.environ["KESTRAVA_BINARY"]
PLAIN_EDITION = os.environ["KESTRAVA_PLAIN_BINARY"]
ENVIRONMENT = dict(os.environ, KESTRAVA_PAUSE_SCALE="0", LC_ALL="C.UTF-8")
FAREWELL = "Dziękujemy za rozgrywkę. :)".encode()
SECONDS_TRIED = 15


def play(binary, answers):
    run = subprocess.run([binary], input=answers, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=ENVIRONMENT, timeout=60, check=False)
    return run.returncode, run.stdout, run.stderr


class PlainPlatform(unittest.TestCase):
    def compare(self, answers):
        """The terminal edition's game where the plain one played the same second, else None."""
        terminal = play(TERMINAL_EDITION, answers)
        plain = play(PLAIN_EDITION, answers)
        if play(TERMINAL_EDITION, answers) != terminal:
            return None
        self.assertEqual(plain, terminal)
        return terminal

    def test_whole_games(self):
        # Answers in turn, each pattern its own class, stances and ending.
        for pattern in (b"1\n2\n3\n", b"2\n3\n1\n", b"3\n1\n2\n"):
            with self.subTest(pattern=pattern):
                for _ in range(SECONDS_TRIED):
                    game = self.compare(pattern * 2000)
                    if game is not None and FAREWELL in game[1]:
                        self.assertEqual(game[0], 0)
                        break
                    time.sleep(1 - time.time() % 1)  # the next second's numbers
                else:
                    self.fail(f"no game reached the farewell in {SECONDS_TRIED} seconds")

    def test_input_ending_at_once(self):
        while self.compare(b"") is None:
            pass

    def test_answers_out_of_range_and_without_digits(self):
        while self.compare(b"9\n-1\nabc\n\n" * 100) is None:
            pass


if __name__ == "__main__":
    unittest.main()
