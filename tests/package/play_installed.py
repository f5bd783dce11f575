#!/usr/bin/env python3
"""Plays an installed game on a pseudo-terminal to the class prompt, as a player would, and ends it.

Usage: play_installed.py PROGRAM [--music TRACK.wav]

Runs PROGRAM in the current folder with pauses at 0. With --music, SDL's disk driver records what the
game plays, and the recording must be TRACK's own frames from its first one.
"""
import argparse
import os
import signal
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from game_on_terminal import GameOnTerminal  # noqa: E402  (found beside the other editions' tests)

KEY_PROMPT = "Aby kontynuować, naciśnij dowolny klawisz . . . "
CLASS_PROMPT = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): "
KEY_WAITS_BEFORE_CLASS_PROMPT = 6  # the recommendation, the banner and four intro screens
TIMEOUT = 10.0


class Game(GameOnTerminal):
    def __init__(self, program, environment):
        super().__init__([program], environment, screen=False)

    def expect(self, text):
        if not super().expect(text, TIMEOUT):
            sys.exit(f"never showed {text!r}; the screen so far:\n{self.raw.decode(errors='replace')}")

    def exit_status(self):
        status = self.wait_for_exit(TIMEOUT)
        if status is None:
            os.kill(self.pid, signal.SIGKILL)
            sys.exit("the game did not end when its input did")
        return status


def track_frames(path):
    with wave.open(path) as track:
        return track.readframes(track.getnframes()), track.getsampwidth() * track.getnchannels()


def played_music(capture, frame_size):
    """What the device played once the music began: SDL plays silence before playback starts."""
    with open(capture, "rb") as recording:
        played = recording.read()
    played = played[: len(played) - len(played) % frame_size]
    start = 0
    while start < len(played) and not any(played[start : start + frame_size]):
        start += frame_size
    return played[start:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--music")
    arguments = parser.parse_args()

    environment = {"TERM": "xterm-256color", "KESTRAVA_PAUSE_SCALE": "0", "LANG": "C.UTF-8",
                   "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    capture = os.path.join(tempfile.mkdtemp(prefix="kestrava-sound-"), "played.raw")
    if arguments.music:
        environment.update({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture, "SDL_DISKAUDIODELAY": "5"})

    game = Game(arguments.program, environment)
    for _ in range(KEY_WAITS_BEFORE_CLASS_PROMPT):
        game.expect(KEY_PROMPT)
        game.type(" ")
    game.expect(CLASS_PROMPT)

    if arguments.music:
        frames, frame_size = track_frames(arguments.music)
        wanted = 22050 * frame_size  # a second's worth of a 22 kHz track
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(capture) or len(played_music(capture, frame_size)) < wanted:
            if time.monotonic() > deadline:
                sys.exit("the game played none of its music")
            time.sleep(0.05)
        played = played_music(capture, frame_size)[:wanted]
        if played != frames[: len(played)]:
            sys.exit("what the game played is not its own track")

    game.type("\x04")  # Ctrl-D: the input ends, and so does the game
    status = game.exit_status()
    if status != 0:
        sys.exit(f"the game ended with status {status}")
    print(f"{arguments.program}: reached the class prompt" + (" with its music" if arguments.music else ""))


if __name__ == "__main__":
    main()
