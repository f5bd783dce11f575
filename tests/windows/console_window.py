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

    def screenshot(self, name, holder, timeout=30):
        """The console window, saved as a PNG once wine has drawn what the console holds (every row of
        the window with text shows ink, every empty one but the cursor's none); returns its rows of
        (r, g, b)."""
        rows, cursor = holder.cursor_row()

        def drawn(window):
            inked = window.ink_rows(len(rows)) if window else []
            return bool(inked) and all(ink == bool(text) for row, (text, ink) in enumerate(zip(rows, inked))
                                       if row != cursor)

        deadline = time.monotonic() + timeout
        while not drawn(window := self.window_frame()):
            if time.monotonic() > deadline:
                raise AssertionError(f"wine never drew the console's rows within {timeout} s:\n" + "\n".join(rows))
            time.sleep(0.05)
        cropped = window.pixel_rows()
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        write_png(os.path.join(SCREENSHOT_DIR, name + ".png"), cropped)
        return cropped

    def window_frame(self):
        """The console window in Xvfb's framebuffer as it is now, or None before it shows."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as frame:
            data = frame.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height, bytes_per_line, colours = header[0], header[4], header[5], header[12], header[19]
        return WindowFrame.find(data[header_size + 12 * colours:], width, height, bytes_per_line)


class WindowFrame:
    """The console window's rectangle in a frame of 32-bit pixels: where its background is."""

    def __init__(self, pixels, bytes_per_line, background, left, top, right, bottom):
        self.pixels, self.bytes_per_line, self.background = pixels, bytes_per_line, background
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    @staticmethod
    def find(pixels, width, height, bytes_per_line):
        # The window's background is the commonest shade but the screen's black.
        counts = {}
        for y in range(0, height, 8):
            for x in range(0, width, 8):
                pixel = pixels[y * bytes_per_line + 4 * x: y * bytes_per_line + 4 * x + 4]
                counts[pixel] = counts.get(pixel, 0) + 1
        counts = {pixel: count for pixel, count in counts.items() if pixel[:3] != b"\0\0\0"}
        if not counts:
            return None
        background = max(counts, key=counts.get)
        spans = []
        for y in range(height):
            line = pixels[y * bytes_per_line: y * bytes_per_line + 4 * width]
            first, last = line.find(background), line.rfind(background)
            while first >= 0 and first % 4:
                first = line.find(background, first + 1)
            while last >= 0 and last % 4:
                last = line.rfind(background, 0, last + 3)
            if first >= 0 and last >= 0:
                spans.append((y, first // 4, last // 4 + 1))
        return WindowFrame(pixels, bytes_per_line, background, min(left for _, left, _ in spans), spans[0][0],
                           max(right for _, _, right in spans), spans[-1][0] + 1)

    def line(self, y):
        start = y * self.bytes_per_line
        return self.pixels[start + 4 * self.left: start + 4 * self.right]

    def ink_rows(self, rows):
        """For each of the window's rows of text, whether anything but its background is drawn there."""
        height = (self.bottom - self.top) // rows
        blank = self.background * (self.right - self.left)
        return [any(self.line(y) != blank for y in range(self.top + row * height, self.top + (row + 1) * height))
                for row in range(rows)]

    def pixel_rows(self):
        return [[(line[x + 2], line[x + 1], line[x]) for x in range(0, len(line), 4)]
                for line in (self.line(y) for y in range(self.top, self.bottom))]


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
