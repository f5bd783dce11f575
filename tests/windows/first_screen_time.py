"""How long kestrava.exe takes under wine, warm, to show its first screen on a terminal, against a C hello
world from the same toolchain: alternating runs, medians. A measurement, not a test.

Usage (under tests/windows/run-under-wine.sh's environment, or with WINEPREFIX set):
    KESTRAVA_EXE=.../kestrava.exe KESTRAVA_HELLO=.../first_screen_hello.exe python3 first_screen_time.py [runs]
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


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    game, hello = os.environ["KESTRAVA_EXE"], os.environ["KESTRAVA_HELLO"]
    time_to("hello", hello)  # warm: wine's server and libraries loaded once before timing
    time_to("Zalecanmy", game)
    game_times, hello_times = [], []
    for _ in range(runs):
        hello_times.append(time_to("hello", hello))
        game_times.append(time_to("Zalecanmy", game))
    game_median, hello_median = statistics.median(game_times), statistics.median(hello_times)
    print(f"first screen of kestrava.exe: median {game_median * 1000:.0f} ms "
          f"(min {min(game_times) * 1000:.0f}, max {max(game_times) * 1000:.0f})")
    print(f"hello world:                  median {hello_median * 1000:.0f} ms "
          f"(min {min(hello_times) * 1000:.0f}, max {max(hello_times) * 1000:.0f})")
    print(f"ratio: {game_median / hello_median:.2f}")


if __name__ == "__main__":
    main()
