"""kestrava.exe in a real wine console window under Xvfb, held and read back by kestrava_console_holder.exe.

The holder owns the console: it sizes it as a player's would be, types into it as the keyboard does and
reads back its buffer cell by cell. Screenshots come from Xvfb's own framebuffer file.
"""
import os
import struct
import subprocess
import tempfile
import time
import zlib

EXE = os.environ["KESTRAVA_EXE"]
HOLDER = os.environ["KESTRAVA_CONSOLE_HOLDER"]
GAME_DIR = os.path.dirname(EXE)
SCREENSHOT_DIR = os.environ.get("KESTRAVA_SCREENSHOTS", os.path.join(GAME_DIR, "screenshots"))


class Display:
    """The X screen the tests share (run-under-wine.sh starts it, since wine keeps the screen it first
    met for as long as its server runs), or one of its own when the module runs alone."""

    def __init__(self, width=2560, height=1200):
        self.server = None
        self.folder = os.environ.get("KESTRAVA_XVFB_DIR")
        self.name = os.environ.get("DISPLAY")
        if self.folder and self.name:
            return
        self.own_folder = tempfile.TemporaryDirectory()
        self.folder = self.own_folder.name
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-br", "-nolisten", "tcp",
             "-fbdir", self.folder], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            self.name = ":" + announced.readline().strip()

    def close(self):
        if self.server:
            self.server.terminate()
            self.server.wait(10)
            self.own_folder.cleanup()

    def screenshot(self, name):
        """The console window, saved as a PNG once wine has drawn it; returns its rows of (r, g, b)."""
        time.sleep(0.5)  # wine draws the window a moment after the console's buffer changes
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as frame:
            data = frame.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height, bytes_per_line, colours = header[0], header[4], header[5], header[12], header[19]
        pixels = data[header_size + 12 * colours:]
        rows = [[(pixels[y * bytes_per_line + 4 * x + 2], pixels[y * bytes_per_line + 4 * x + 1],
                  pixels[y * bytes_per_line + 4 * x]) for x in range(width)] for y in range(height)]
        # The window is where its background is: the commonest shade but the screen's black.
        counts = {}
        for row in rows[::8]:
            for pixel in row[::8]:
                counts[pixel] = counts.get(pixel, 0) + 1
        counts.pop((0, 0, 0), None)
        background = max(counts, key=counts.get)
        inside = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel == background]
        left, right = min(x for x, _ in inside), max(x for x, _ in inside) + 1
        top, bottom = min(y for _, y in inside), max(y for _, y in inside) + 1
        cropped = [row[left:right] for row in rows[top:bottom]]
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        write_png(os.path.join(SCREENSHOT_DIR, name + ".png"), cropped)
        return cropped


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def contrast(first, second):
    def luminance(colour):
        channels = [c / 255 for c in colour]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    lighter, darker = sorted([luminance(first), luminance(second)], reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class ConsoleHolder:
    """The holder and, once started, the game in its console window."""

    def __init__(self, display, **environment):
        env = dict(os.environ, DISPLAY=display.name, KESTRAVA_PAUSE_SCALE="0")
        env.pop("NO_COLOR", None)
        env.update(environment)
        self.process = subprocess.Popen(["wine", HOLDER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, cwd=GAME_DIR, env=env)

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(30)

    def ask(self, request):
        self.process.stdin.write(request.encode("utf-8") + b"\n")
        self.process.stdin.flush()
        if not request.startswith(("text", "attributes")):
            return self.process.stdout.readline().decode("utf-8").rstrip("\n")
        lines = []
        while (line := self.process.stdout.readline().decode("utf-8").rstrip("\n")) != ".":
            lines.append(line)
        return lines

    def info(self):
        words = self.ask("info").split(" ", 17)
        return dict(zip(words[0::2], words[1::2]))

    def start(self, *arguments):
        return self.ask(" ".join(["start", "kestrava.exe", *arguments]))

    def type(self, keys):
        self.ask("type " + keys.encode("utf-8").hex())

    def window_rows(self, info=None):
        _, top, _, bottom = (int(edge) for edge in (info or self.info())["window"].split(","))
        return [row.rstrip() for row in self.ask(f"text {top} {bottom - top + 1}")]

    def window_attributes(self):
        _, top, _, bottom = (int(edge) for edge in self.info()["window"].split(","))
        return self.ask(f"attributes {top} {bottom - top + 1}")

    def cursor_row(self):
        """The window's rows and the index among them of the row the cursor is on."""
        info = self.info()
        cursor = int(info["cursor"].split(",")[1]) - int(info["window"].split(",")[1])
        return self.window_rows(info), cursor

    def wait_for(self, text, timeout=60):
        """Waits until the window shows text; returns the window's rows."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            rows = self.window_rows()
            if any(text in row for row in rows):
                return rows
            time.sleep(0.05)
        raise AssertionError(f"not shown within {timeout} s: {text!r}\n" + "\n".join(self.window_rows()))

    def exit_status(self, milliseconds=60000):
        answer = self.ask(f"exit {milliseconds}")
        return int(answer.split()[1]) if answer.startswith("exited") else None
