"""The Windows edition end to end: kestrava.exe under wine, on a pseudo-terminal and on pipes."""
import os
import re
import unittest

from campaign_script import CampaignScript
from wine_session import WineSession, run_redirected

KEY_PROMPT = "Aby kontynuować, naciśnij dowolny klawisz . . ."
CLASS_PROMPT = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad):"
BLACK_ON_DARK_YELLOW = ("black", "brown")  # what the terminal emulator calls dark yellow
BANNER_SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "src", "campaign", "title_banner.cpp")


def play_to_class_prompt(test, game):
    for key_wait in range(6):
        test.assertTrue(game.expect(KEY_PROMPT), f"key wait {key_wait}:\n{game.plain}")
        game.type(" ")
    test.assertTrue(game.expect(CLASS_PROMPT), game.plain)


class StartUp(unittest.TestCase):
    def setUp(self):
        self.game = WineSession()
        self.addCleanup(self.game.close)

    def test_title_colours_and_the_hero_sheet(self):
        game = self.game
        self.assertTrue(game.expect(KEY_PROMPT), game.plain)
        game.settle()
        self.assertEqual(game.screen.title, "Kestrava")
        self.assertEqual(game.rows()[0], "Zalecanmy ustawienie konsoli na pełny ekran.")
        # The whole window is black on dark yellow, written cells and empty ones alike.
        for row, column in [(0, 0), (2, 0), (30, 100), (49, 159)]:
            self.assertEqual(game.colours_at(row, column), BLACK_ON_DARK_YELLOW, (row, column))
        game.type(" ")
        for _ in range(5):
            self.assertTrue(game.expect(KEY_PROMPT), game.plain)
            game.type(" ")
        self.assertTrue(game.expect(CLASS_PROMPT), game.plain)
        # Two numbers on one line, a Polish letter and Backspace: the first answers, the rest stays typed.
        game.type("ą\x7f9\x7f\x7f2")
        game.settle()
        self.assertTrue(game.rows()[game.row_with(CLASS_PROMPT)].endswith("Nomad): 2"), game.rows())
        game.type("\r")
        self.assertTrue(game.expect("TWOJA POSTAĆ TO:"), game.plain)
        self.assertTrue(game.expect("Korpo (poziom 1.)"), game.plain)
        game.settle()
        sheet = game.rows()
        self.assertEqual(sheet[0], "=" * 50)
        self.assertEqual(sheet[1], "TWOJA POSTAĆ TO:")
        self.assertIn("80 punktów życia", sheet)
        self.assertEqual(game.colours_at(0), BLACK_ON_DARK_YELLOW)

    def test_end_of_input_ends_the_game(self):
        game = self.game
        play_to_class_prompt(self, game)
        # Ctrl-D: wine swallows the Windows player's Ctrl-Z, which the key table covers instead.
        game.type("\x04")
        self.assertEqual(game.wait_for_exit(), 0)
        row = game.row_with(CLASS_PROMPT)
        self.assertEqual(game.rows()[row], CLASS_PROMPT)  # nothing echoed for the key
        self.assertEqual(game.screen.cursor.y, row + 1, "no line end after the last prompt")
        self.assertNotEqual(game.screen.title, "Kestrava")

    def test_ctrl_c_gives_the_console_back(self):
        game = self.game
        self.assertTrue(game.expect(KEY_PROMPT), game.plain)
        game.settle()
        game.type("\x03")
        self.assertIsNotNone(game.wait_for_exit(), "Ctrl-C did not end the game")
        # The title is the terminal's again. The game's last screen stays in sight, in its colours: wine
        # draws the player's buffer, shown again, only where something is written to it (the console
        # window tests read that buffer's cells themselves).
        self.assertNotEqual(game.screen.title, "Kestrava")


class BannerOnANarrowTerminal(unittest.TestCase):
    def test_rows_cut_at_the_right_edge_never_wrapped(self):
        game = WineSession(columns=100)  # the terminal keeps its own size
        self.addCleanup(game.close)
        self.assertTrue(game.expect(KEY_PROMPT), game.plain)
        game.type(" ")
        self.assertTrue(game.expect(KEY_PROMPT), game.plain)
        game.settle()
        with open(BANNER_SOURCE, encoding="utf-8") as source:
            banner = re.findall(r'^\s*"(\s*[8:].*)",$', source.read(), re.MULTILINE)
        self.assertEqual(game.rows()[:18], [row[:100].rstrip() for row in banner] + ["", "", KEY_PROMPT])


class TypedAhead(unittest.TestCase):
    def test_keys_typed_during_a_story_wait_for_the_next_prompt(self):
        game = WineSession(KESTRAVA_PAUSE_SCALE="0.1")  # the last intro screen takes 450 ms
        self.addCleanup(game.close)
        for _ in range(6):
            self.assertTrue(game.expect(KEY_PROMPT, timeout=60), game.plain)
            game.type(" ")
        # A digit typed during the last intro screen's pauses is not echoed into the story, then shows
        # after the class prompt and answers it on Enter.
        self.assertTrue(game.expect("Goooog mooornig Vietnam..."), game.plain)
        game.type("3")
        self.assertTrue(game.expect(CLASS_PROMPT), game.plain)
        game.settle()
        story = game.plain[game.plain.rfind("Goooog") : game.plain.find(CLASS_PROMPT)]
        self.assertNotIn("3", story)
        self.assertTrue(game.rows()[game.row_with(CLASS_PROMPT)].endswith("Nomad): 3"), game.rows())
        game.type("\r")
        self.assertTrue(game.expect("Nomad (poziom 1.)"), game.plain)


class WholeCampaign(unittest.TestCase):
    """A whole campaign for Nomad, played by the shared script of answers."""

    def check_duel_line_colours(self, game):
        for text, colour in [("Zadałeś przeciwnikowi", "green"), ("Przeciwnik zadał Ci", "red")]:
            row = game.row_with(text)
            if row is not None:
                self.assertEqual(game.colours_at(row), (colour, "brown"), game.rows()[row])
                self.assertEqual(game.colours_at(row + 1), BLACK_ON_DARK_YELLOW, game.rows()[row + 1])
                self.coloured_lines_seen += 1

    def test_from_the_first_screen_to_the_sign_off(self):
        game = WineSession()
        self.addCleanup(game.close)
        script = CampaignScript(chosen_class=3, path=3)
        self.coloured_lines_seen = 0
        while True:
            event = game.expect_first_of(script.texts(), timeout=60)
            self.assertIsNotNone(event, f"the player was left waiting:\n{game.plain[-2000:]}")
            if script.events[event][0] in ("attack", "defence", "skill"):
                self.check_duel_line_colours(game)  # the screen shows all that came before the prompt
            keys = script.react(event)
            if keys is None:
                break
            game.type(keys)
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertGreater(self.coloured_lines_seen, 0, "no duel line seen in its colour")
        for level in ("Osiągnąłeś poziom: 2.", "Osiągnąłeś poziom: 3.", "GRATULACJE! Udało Ci się wyrwać!"):
            self.assertEqual(game.plain.count(level), 1, level)
        rows = [row for row in game.rows() if row]
        self.assertEqual(rows[-2:], ["Dziękujemy za rozgrywkę. :)", "                    ~Quillmoor"])


class RedirectedOutput(unittest.TestCase):
    def test_plain_text_with_form_feeds(self):
        output, status = run_redirected("x\n3\n")
        self.assertEqual(status, 0)
        text = output.decode("utf-8")  # UTF-8 as on Linux, not the console's code page
        self.assertNotIn("\x1b", text)
        self.assertNotIn("\r", text)
        self.assertTrue(text.startswith("Zalecanmy ustawienie konsoli na pełny ekran.\n\n" + KEY_PROMPT + " \n\f"))
        # Six key waits to the class prompt, and two more after the hero's sheet, none of them waiting.
        self.assertIn(
            CLASS_PROMPT + " \nDokonaj poprawnego wyboru klasy postaci: \n\f"
            "==================================================\nTWOJA POSTAĆ TO: \n",
            text,
        )
        # A clear after every key wait, the two of the intro's last screen and the one before the sheet.
        self.assertEqual(text.count("\f"), text.count(KEY_PROMPT + " \n\f") + 3)
        self.assertTrue(text.endswith("Hakowanie): \n"), text[-200:])


if __name__ == "__main__":
    unittest.main()
