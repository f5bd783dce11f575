"""How long kestrava.exe takes under wine, warm, to show its first screen on a terminal, against a C hello
world from the same toolchain: alternating runs, medians. A measurement, not a test.

Usage (with WINEPREFIX set and its server running, so every run is warm):
    KESTRAVA_HELLO=.../kestrava_first_screen_hello.exe python3 first_screen_time.py RUNS GAME.exe [GAME.exe...]
Several games (a build before a change and after it) are timed in the same run, in turn.
"""
import os
import statistics
import sys
import time

from wine_session import WineSession


def time_to(text, exe):
    start = time.monotonic()
    session = WineSession(exe=exe)
    try:
        if not session.expect(text, timeout=60):
            raise RuntimeError(f"{exe} never showed {text!r}")
        return time.monotonic() - start
    finally:
        session.close()


def report(name, times, reference):
    median = statistics.median(times)
    print(f"{name}: median {median * 1000:.0f} ms (min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f})"
          + (f", {median / reference:.2f} x the hello world" if reference else ""))


def main():
    runs, games, hello = int(sys.argv[1]), sys.argv[2:], os.environ["KESTRAVA_HELLO"]
    time_to("hello", hello)  # warm: wine's server and libraries loaded once before timing
    for game in games:
        time_to("Zalecanmy", game)
    hello_times, game_times = [], {game: [] for game in games}
    for _ in range(runs):
        hello_times.append(time_to("hello", hello))
        for game in games:
            game_times[game].append(time_to("Zalecanmy", game))
    reference = statistics.median(hello_times)
    report("hello world", hello_times, None)
    for game in games:
        report(game, game_times[game], reference)


if __name__ == "__main__":
    main()
