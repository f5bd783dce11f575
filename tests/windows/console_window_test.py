"""The Windows edition in wine's console window, read back from the console's own buffer."""
import os
import re
import subprocess
import time
import unittest

from campaign_script import CampaignScript
from console_window import EXE, GAME_DIR, SCREENSHOT_DIR, ConsoleHolder, Display, contrast

KEY_PROMPT = "Aby kontynuować, naciśnij dowolny klawisz . . ."
CLASS_PROMPT = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad):"
SIGN_OFF = "                    ~Quillmoor"
HELD_TITLE = "Kestrava – aby zamknąć okno, naciśnij dowolny klawisz"
DUEL_LINES = {"hit": "Zadałeś przeciwnikowi", "hurt": "Przeciwnik zadał Ci"}  # in dark green, in dark red
# What cmd showed before the game: more lines than the window's rows, so the first ones are in its scrollback.
EARLIER_LINES = [f"C:\\gry>rem wiersz {number}" for number in range(1, 40)] + ["C:\\gry>kestrava.exe"]
BANNER_SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "src", "campaign", "title_banner.cpp")


def banner_rows():
    with open(BANNER_SOURCE, encoding="utf-8") as source:
        return re.findall(r'^\s*"(\s*[8:].*)",$', source.read(), re.MULTILINE)


def given_back(info):
    """What the game must leave as it found it."""
    return {key: info[key] for key in ("buffer", "window", "attribute", "input-mode", "output-mode", "palette", "title")}


class ConsoleWindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.close)
        self.holder = ConsoleHolder(self.display)
        self.addCleanup(lambda: self.holder.close())

    def write_earlier_lines(self):
        """cmd's lines before the game; returns the player's console as it is then."""
        for line in EARLIER_LINES:
            self.assertEqual(self.holder.ask("print " + line), "ok")
        return self.players_console()

    def players_console(self):
        """The console's text and colours (the first 300 rows of its buffer), what the game gives back and
        the cursor."""
        info = self.holder.info()
        return (self.holder.ask("text 0 300"), self.holder.ask("attributes 0 300"),
                dict(given_back(info), cursor=info["cursor"]))

    def show_the_banner(self):
        """Starts the game and answers its first screen; returns the window with the banner."""
        self.assertEqual(self.holder.start(), "ok")
        self.holder.wait_for(KEY_PROMPT)
        self.holder.type(" ")
        self.holder.wait_for(banner_rows()[-1].rstrip())
        return self.holder.wait_for(KEY_PROMPT)

    def play_to_class_prompt(self):
        """From the banner: its key and the intro's four. Keys typed early wait for their prompt."""
        self.holder.type(" " * 5)
        return self.holder.wait_for(CLASS_PROMPT)


class TheBannerWhole(ConsoleWindowTest):
    def check_banner_and_giving_back(self, columns, rows, buffer_rows, screenshot=None, resized_to=None):
        """resized_to: the window's columns, rows and buffer rows the player sizes it to during the game."""
        holder = self.holder
        self.assertEqual(holder.ask(f"size {columns} {rows} {buffer_rows}"), "ok")
        before = self.write_earlier_lines()
        shown = self.show_the_banner()
        self.assertEqual(shown[:15], [row.rstrip() for row in banner_rows()], "every row whole, on a row of its own")
        during = holder.info()
        self.assertEqual(during["buffer"], f"146x{buffer_rows}")
        self.assertEqual(during["window"], f"0,0,145,{rows - 1}")
        self.assertEqual(during["title"], "Kestrava")
        self.assertTrue(all(set(row) == {"6", "0"} for row in holder.window_attributes()),
                        "the whole window black on dark yellow")
        if screenshot:
            self.display.screenshot(screenshot, holder)
        if resized_to:
            self.assertEqual(holder.ask("size {} {} {}".format(*resized_to)), "ok")
        # Ctrl-Z then Enter at a prompt ends the game, "^Z" echoed as the console does.
        self.play_to_class_prompt()
        holder.type("\x1a")
        prompt_row = holder.wait_for(CLASS_PROMPT + " ^Z")
        self.assertIsNone(holder.exit_status(300), "Ctrl-Z alone ended the game before Enter")
        holder.type("\r")
        self.assertEqual(holder.exit_status(), 0)
        self.assertIn(CLASS_PROMPT + " ^Z", prompt_row)
        self.assertEqual(self.players_console(), before, "the console as it was before the game, scrollback and all")

    def test_at_wines_default_size(self):
        self.check_banner_and_giving_back(80, 25, 150)

    def test_at_the_size_of_a_newer_console(self):
        self.check_banner_and_giving_back(120, 30, 9001, screenshot="banner-120x30")

    def test_made_smaller_during_the_game(self):
        self.check_banner_and_giving_back(120, 30, 300, resized_to=(90, 25, 300))


class CtrlC(ConsoleWindowTest):
    def test_gives_the_players_console_back_as_it_was(self):
        holder = self.holder
        self.assertEqual(holder.ask("size 120 30 300"), "ok")
        before = self.write_earlier_lines()
        self.show_the_banner()
        holder.type("\x03")
        self.assertIsNotNone(holder.exit_status(), "Ctrl+C did not end the game")
        self.assertEqual(self.players_console(), before, "the console as it was before the game, scrollback and all")


class CtrlZInsideALine(ConsoleWindowTest):
    def test_ends_the_lines_text_and_enter_hands_it_on(self):
        holder = self.holder
        self.assertEqual(holder.ask("size 80 25 150"), "ok")
        self.show_the_banner()
        self.play_to_class_prompt()
        holder.type("1\x1a2")
        holder.wait_for(CLASS_PROMPT + " 1^Z")
        self.assertIsNone(holder.exit_status(300))
        holder.type("\r")
        sheet = holder.wait_for("(poziom 1.)")
        self.assertIn("Punk (poziom 1.)", sheet)


class MessagesInPolish(ConsoleWindowTest):
    def test_help_and_a_refused_argument_in_the_console(self):
        holder = self.holder
        holder.start("--help")
        self.assertEqual(holder.exit_status(), 0)
        rows = holder.wait_for("Więcej / more: README.md")
        self.assertIn("Użycie: kestrava [--help | --version]", rows)
        self.assertIn("  --version  pokazuje wersję / shows the version", rows)
        for argument in ["--bogus", "--żółw"]:
            holder.start(argument)
            self.assertEqual(holder.exit_status(), 2)
            rows = holder.wait_for(argument)
            refusal = next(row for row in rows if argument in row)
            self.assertTrue(refusal.startswith(f"kestrava: nieoczekiwany argument „{argument}” (unexpected argument)"),
                            rows)

    def test_a_refused_argument_redirected_is_echoed_whole_in_utf8(self):
        result = subprocess.run(["wine", EXE, "--żółw"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, cwd=GAME_DIR, timeout=60,
                                env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("kestrava: nieoczekiwany argument „--żółw”".encode("utf-8"), result.stderr)

    def test_help_redirected_is_utf8_with_line_feeds(self):
        result = subprocess.run(["wine", EXE, "--help"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, cwd=GAME_DIR, timeout=60)
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith("Użycie: kestrava [--help | --version]\n".encode("utf-8")))
        self.assertTrue(result.stdout.endswith(b"\nWi\xc4\x99cej / more: README.md\n"), result.stdout)
        self.assertNotIn(b"\r", result.stdout)


class TheLastScreen(ConsoleWindowTest):
    """A whole campaign in a window of 120 x 30 over 9001 rows, played by the shared script."""

    def play(self, alone_at_the_end):
        """Plays to the sign-off; alone_at_the_end: the holder lets go of the console before the last
        screen, with the path and the last key typed ahead, while the path's pauses run."""
        holder = self.holder
        self.assertEqual(holder.ask("size 120 30 9001"), "ok")
        self.before = self.write_earlier_lines()
        holder.start()
        script = CampaignScript(chosen_class=3, path=2)
        seen, shots = None, {}
        deadline = time.monotonic() + 600
        while True:
            self.assertLess(time.monotonic(), deadline, "the campaign took too long")
            rows, cursor = holder.cursor_row()
            if (rows, cursor) == seen:
                time.sleep(0.02)
                continue
            if SIGN_OFF in rows:
                if not alone_at_the_end:
                    self.assertEqual(len(shots), 2, "no duel line seen in one of its colours")
                    self.write_contrast(shots)
                break
            for row in rows[:cursor]:
                for event, text in enumerate(script.texts()):
                    if script.is_report(event) and text in row:
                        script.react(event)
            # A prompt is answered once the game waits at it: nothing after it on its row yet.
            events = [event for event, text in enumerate(script.texts())
                      if not script.is_report(event) and text and rows[cursor].endswith(text)]
            if not events:
                time.sleep(0.02)
                continue
            name = script.events[events[0]][0]
            shown = [kind for kind, text in DUEL_LINES.items() if any(text in row for row in rows)]
            if name in ("attack", "defence") and shown:
                self.check_duel_colours(rows)
                for kind in shown:
                    if not alone_at_the_end and kind not in shots:
                        shots[kind] = self.display.screenshot(f"duel-{kind}-120x30", holder)
            keys = script.react(events[0])
            seen = (rows, cursor)
            if alone_at_the_end and name == "path":
                self.assertEqual(holder.ask("type-detach " + (keys + " ").encode().hex()), "ok")
                return
            holder.type(keys)

    def check_duel_colours(self, rows):
        attributes = self.holder.window_attributes()
        for text, attribute in [(DUEL_LINES["hit"], "62"), (DUEL_LINES["hurt"], "64")]:
            for row, line in enumerate(rows):
                if text in line:
                    self.assertEqual(attributes[row][:2], attribute, line)
                    self.assertEqual(attributes[row + 1][:2], "60", rows[row + 1])

    def write_contrast(self, shots):
        """A figure to report, not a verdict: wine keeps its own palette whatever the game sets."""
        black, green, _ = measured_contrast(shots["hit"])
        _, _, red = measured_contrast(shots["hurt"])
        with open(os.path.join(SCREENSHOT_DIR, "contrast.txt"), "w", encoding="utf-8") as figures:
            figures.write(f"on the background: black {black}:1, green {green}:1, red {red}:1\n")

    def test_held_until_a_key_where_the_game_is_alone_in_its_window(self):
        self.holder.close()
        self.holder = ConsoleHolder(self.display, KESTRAVA_PAUSE_SCALE="0.05")  # the path takes 600 ms
        holder = self.holder
        title = holder.info()["title"]
        self.play(alone_at_the_end=True)
        self.assertIsNone(holder.exit_status(3000), "the window closed with the last screen")
        self.assertEqual(holder.ask("attach"), "ok")
        self.assertEqual(holder.info()["title"], HELD_TITLE, "the title says what the window waits for")
        rows = holder.window_rows()
        self.assertEqual([row for row in rows if row][-2:], ["Dziękujemy za rozgrywkę. :)", SIGN_OFF])
        self.display.screenshot("last-screen-120x30", holder)
        holder.type(" ")
        self.assertEqual(holder.exit_status(), 0)
        # The window closes with the game: nothing is left for it on the console it was started in.
        self.assertEqual(self.players_console(), self.before, "the console as it was before the game")
        self.assertEqual(holder.info()["title"], title, "the title given back")

    def test_ends_at_once_where_another_process_shares_the_console(self):
        self.play(alone_at_the_end=False)
        self.assertEqual(self.holder.exit_status(), 0)
        # The console's earlier lines as they were, and the last two screens once more after them.
        rows, _, _ = self.players_console()
        earlier, _, _ = self.before
        self.assertEqual(rows[:len(EARLIER_LINES)], earlier[:len(EARLIER_LINES)])
        farewell = [row.rstrip() for row in rows[len(EARLIER_LINES):] if row.strip()]
        self.assertEqual(farewell[-2:], ["Dziękujemy za rozgrywkę. :)", SIGN_OFF])
        self.assertNotIn(KEY_PROMPT, farewell, "the ending's key prompt left out")
        self.assertEqual(farewell[0], "UDAŁO SIĘ! ŻYJESZ!", "the chosen ending first")


def measured_contrast(pixels):
    """Each text colour's contrast on the background, from the screenshot's most frequent shades."""
    counts = {}
    for row in pixels:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    background = max(counts, key=counts.get)
    def most_frequent(test):
        shades = [pixel for pixel in counts if pixel != background and test(*pixel)]
        return max(shades, key=counts.get) if shades else None
    found = [most_frequent(lambda r, g, b: max(r, g, b) < 60),
             most_frequent(lambda r, g, b: g > r + 40 and g > b + 40),
             most_frequent(lambda r, g, b: r > g + 40 and r > b + 40)]
    return [round(contrast(shade, background), 2) if shade else None for shade in found]


if __name__ == "__main__":
    unittest.main()
