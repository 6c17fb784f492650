# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built quendra binary from outside, as a player would, in a private Xvfb.

Everything goes through real X: xdotool for keys, mouse buttons and window events,
ImageMagick's import for screenshots, the game's own glyphs for the figures it writes (exact
reading, see hudread.py) and tesseract for the other texts, SDL's disk audio driver for the
sound, and the process's console output and exit status.
Every wait has a deadline; a failed check says what it saw and where its screenshot is.
"""

import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

import hudread

BUILD_DIR = os.path.abspath(os.environ.get("QUENDRA_BUILD_DIR", os.getcwd()))
ARTIFACT_ROOT = os.environ.get("QUENDRA_E2E_ARTIFACTS", os.path.join(BUILD_DIR, "e2e-artifacts"))
# A square screen: the HUD's 30-pixel letters at their size, and every scenario's views the same.
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 1024
# Every scenario flies the same waste field: its start view leaves the HUD clear, and its
# flights meet the same waste. (In a field laid out anew, a white piece of waste can sit behind
# a HUD figure at a view the scenario waits at, and nothing can read that figure there.)
FIELD_SEED = "5"
# Xvfb with only its two compiled-in fonts: SDL's own question box finds no font to draw with.
NO_FONTS = "built-ins"

# Deadlines are generous: Mesa renders in software on a machine other builds share.
START_TIMEOUT = 150.0
STEP_TIMEOUT = 120.0
# A view that has not changed for this many game frames has stopped moving.
STILL_FRAMES = 3
POLL_INTERVAL = 0.25
# A key let go stays up at least this long, and this many frames, before it is pressed again.
KEY_UP_SECONDS = 1.0
KEY_UP_FRAMES = 2

# Lines the game prints on a healthy run; anything else on the console is a fault.
EXPECTED_CONSOLE = [
    re.compile(r"^GL_VERSION_3_3 SUPPORTED BY THIS SYSTEM$"),
    re.compile(r"^SYSTEM SUPPORT OK$"),
]
# SDL announces its disk audio driver, which only the tests choose, on standard error.
EXPECTED_STDERR = [
    re.compile(r"^CRITICAL: You are using the SDL disk i/o audio driver!$"),
    re.compile(r"^CRITICAL:\s+Writing to file \["),
]


class CheckFailed(AssertionError):
    pass


def log(text):
    print(text, flush=True)


# ---------------------------------------------------------------------------------------------
# Pictures

class Picture:
    """An RGB picture: whole screenshots and parts of them."""

    def __init__(self, width, height, rgb, origin=(0, 0)):
        self.width = width
        self.height = height
        self.rgb = rgb
        # Where the picture's top-left pixel lies on the screen.
        self.origin = origin

    @staticmethod
    def from_ppm(blob):
        # P6 header: magic, width, height, maxval, each followed by whitespace (no comments from import).
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        pos += 1
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise CheckFailed("unexpected screenshot format %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, bytes(blob[pos:pos + width * height * 3]))

    def crop(self, x, y, w, h):
        x, y = max(0, int(x)), max(0, int(y))
        w, h = min(int(w), self.width - x), min(int(h), self.height - y)
        rows = []
        stride = self.width * 3
        for row in range(y, y + h):
            start = row * stride + x * 3
            rows.append(self.rgb[start:start + w * 3])
        return Picture(w, h, b"".join(rows), (self.origin[0] + x, self.origin[1] + y))

    def crop_fraction(self, fx, fy, fw, fh):
        return self.crop(fx * self.width, fy * self.height, fw * self.width, fh * self.height)

    def mean(self):
        """Mean brightness, 0..255."""
        return sum(self.rgb) / max(1, len(self.rgb))

    def channel_means(self):
        n = max(1, len(self.rgb) // 3)
        return tuple(sum(self.rgb[c::3]) / n for c in range(3))

    def bright_fraction(self, threshold=200):
        """Share of pixels whose three channels are all at least threshold (white-ish text)."""
        r, g, b = self.rgb[0::3], self.rgb[1::3], self.rgb[2::3]
        lut = bytes(1 if v >= threshold else 0 for v in range(256))
        hits = bytes(a & c & d for a, c, d in zip(r.translate(lut), g.translate(lut), b.translate(lut)))
        return sum(hits) / max(1, len(hits))

    def difference(self, other, step=7):
        """Mean absolute difference per byte, sampled every step bytes."""
        if (self.width, self.height) != (other.width, other.height):
            return 255.0
        a, b = self.rgb[::step], other.rgb[::step]
        return sum(abs(x - y) for x, y in zip(a, b)) / max(1, len(a))

    def changed_pixels(self, other, threshold=24):
        """How many pixels differ by more than threshold in some colour byte."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        lut = bytes(1 if v > threshold else 0 for v in range(256))
        diffs = bytes(abs(a - b) for a, b in zip(self.rgb, other.rgb)).translate(lut)
        return sum(max(diffs[i:i + 3]) for i in range(0, len(diffs), 3))

    def save_png(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        stride = self.width * 3
        raw = b"".join(b"\x00" + self.rgb[r * stride:(r + 1) * stride] for r in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            out.write(chunk(b"IEND", b""))

    def half_size(self):
        """Half width and height, each output pixel the mean of a 2x2 block."""
        w, h = self.width // 2, self.height // 2
        stride = self.width * 3
        out = bytearray(w * h * 3)
        for row in range(h):
            top = self.rgb[2 * row * stride:(2 * row + 1) * stride]
            bottom = self.rgb[(2 * row + 1) * stride:(2 * row + 2) * stride]
            for c in range(3):
                a, b = top[c::6][:w], top[c + 3::6][:w]
                d, e = bottom[c::6][:w], bottom[c + 3::6][:w]
                out[row * w * 3 + c:(row + 1) * w * 3:3] = bytes(
                    (p + q + s + t + 2) >> 2 for p, q, s, t in zip(a, b, d, e))
        return Picture(w, h, bytes(out))

    def scaled(self, k):
        """k times larger, each pixel repeated (small dialog text reads better enlarged)."""
        rows = []
        stride = self.width * 3
        for r in range(self.height):
            row = self.rgb[r * stride:(r + 1) * stride]
            wide = b"".join(row[i:i + 3] * k for i in range(0, stride, 3))
            rows.extend([wide] * k)
        return Picture(self.width * k, self.height * k, b"".join(rows))

    def text_mask(self, match, pad=0):
        """A black-on-white grey picture for tesseract: black where match(r, g, b) holds,
        with a white margin of pad pixels."""
        px = self.rgb
        width = self.width + 2 * pad
        blank = b"\xff" * (width * pad)
        side = b"\xff" * pad
        rows = []
        for r in range(self.height):
            base = r * self.width * 3
            rows.append(side + bytes(0 if match(px[base + 3 * i], px[base + 3 * i + 1], px[base + 3 * i + 2]) else 255
                                     for i in range(self.width)) + side)
        return b"P5\n%d %d\n255\n" % (width, self.height + 2 * pad) + blank + b"".join(rows) + blank


def white_text(r, g, b):
    # The HUD is pure white. Only the letters' solid cores count: a light grey piece of waste or a
    # tinted star behind the text must not fill the holes of its letters or join them into blots.
    return r >= 230 and g >= 230 and b >= 230 and max(r, g, b) - min(r, g, b) < 40


def dim_text(r, g, b):
    # The question box writes light grey on dark grey.
    return r >= 160 and g >= 160 and b >= 160


def dark_text(r, g, b):
    # Windows' own boxes (Wine's) write black on light grey, in letters so small that their
    # smoothed edges are needed to read them.
    return r <= 176 and g <= 176 and b <= 176


# ---------------------------------------------------------------------------------------------
# Waiting

def wait_for(what, probe, timeout=STEP_TIMEOUT, interval=POLL_INTERVAL, on_timeout=None):
    """Polls probe() until it returns (True, seen); fails after timeout naming the last seen."""
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        ok, seen = probe()
        if ok:
            return seen
        if time.monotonic() > deadline:
            extra = on_timeout() if on_timeout else ""
            raise CheckFailed("timed out after %.0f s waiting for %s; last seen: %s%s"
                              % (timeout, what, seen, extra))
        time.sleep(interval)


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


# ---------------------------------------------------------------------------------------------
# X server

class XServer:
    """A private Xvfb on a free display number, picked by the server itself."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, font_path=None):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        cmd = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
               "-nolisten", "tcp", "-noreset"]
        if font_path:
            cmd += ["-fp", font_path]
        self.proc = subprocess.Popen(cmd, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            part = os.read(read_end, 32)
            if not part:
                break
            number += part
        os.close(read_end)
        if not number.strip():
            self.stop()
            raise CheckFailed("Xvfb did not start (exit status %s)" % self.proc.poll())
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def run(self, *args, check_status=True, timeout=20):
        result = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if check_status and result.returncode != 0:
            raise CheckFailed("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                      result.stderr.decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    def xdotool(self, *args, check_status=True):
        return self.run("xdotool", *args, check_status=check_status)

    def screenshot(self):
        blob = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30).stdout
        return Picture.from_ppm(blob)

    def save_small_png(self, path, width=640, window="root"):
        """A downscaled screenshot of the screen or of one window straight from ImageMagick (for
        the README)."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # A 256-colour PNG keeps the committed pictures small.
        self.run("import", "-window", window, "-resize", "%dx" % width, "-depth", "8", "-dither", "FloydSteinberg",
                 "-colors", "256", "-strip", "png8:" + path)

    def windows_named(self, name):
        """Top-level windows with exactly this title, from xwininfo's tree of the root window."""
        text = self.run("xwininfo", "-root", "-children", check_status=False)
        return re.findall(r"^\s+(0x[0-9a-f]+) \"%s\":" % re.escape(name), text, re.MULTILINE)

    def window_info(self, window):
        """Geometry, map state and override-redirect flag from xwininfo."""
        text = self.run("xwininfo", "-id", window, check_status=False)
        info = {}
        for key, pattern in (("x", r"Absolute upper-left X:\s+(-?\d+)"),
                             ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                             ("width", r"Width:\s+(\d+)"), ("height", r"Height:\s+(\d+)")):
            m = re.search(pattern, text)
            info[key] = int(m.group(1)) if m else None
        m = re.search(r"Map State:\s+(\w+)", text)
        info["map"] = m.group(1) if m else None
        m = re.search(r"Override Redirect State:\s+(\w+)", text)
        info["override_redirect"] = m.group(1) if m else None
        return info

    def window_properties(self, window):
        return self.run("xprop", "-id", window, check_status=False)

    def ocr(self, picture, match=white_text, whitelist=None, words=False, sparse=False, line=False, pad=0):
        """Reads text in a picture with tesseract; match picks the text pixels.
        With words=True returns [(word, left, top, width, height)] instead of the text."""
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "text.pgm")
            with open(path, "wb") as out:
                out.write(picture.text_mask(match, pad))
            cmd = ["tesseract", path, "stdout", "--psm", "11" if sparse else "7" if line else "6"]
            if whitelist:
                cmd += ["-c", "tessedit_char_whitelist=" + whitelist]
            if words:
                cmd += ["tsv"]
            result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                    timeout=60, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
            text = result.stdout.decode(errors="replace")
        if not words:
            return text
        found = []
        for row in text.splitlines()[1:]:
            cols = row.split("\t")
            if len(cols) == 12 and cols[11].strip():
                found.append((cols[11].strip(), int(cols[6]), int(cols[7]), int(cols[8]), int(cols[9]),
                              (int(cols[2]), int(cols[3]), int(cols[4]))))
        return found

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()


# ---------------------------------------------------------------------------------------------
# The game

class Game:
    """The real ./quendra, started from the build directory in the given X server (or the
    program given, from the folder given)."""

    def __init__(self, x, name, extra_env=None, sound_file=None, program="./quendra", cwd=BUILD_DIR, command=None):
        self.x = x
        self.name = name
        env = dict(x.env)
        env["SDL_AUDIODRIVER"] = "disk"
        self.sound_file = sound_file or os.path.join(artifact_dir(name), "sound.raw")
        if os.path.exists(self.sound_file):
            os.remove(self.sound_file)
        env["SDL_DISKAUDIOFILE"] = self.sound_file
        env["QUENDRA_SEED"] = FIELD_SEED
        env.update(extra_env or {})
        self.lines = []
        self.err_lines = []
        self.lock = threading.Lock()
        # command: the whole command line, where the program is started through another (Wine).
        self.proc = subprocess.Popen(command or [program], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     start_new_session=True)
        self.readers = [threading.Thread(target=self._read, args=(self.proc.stdout, self.lines), daemon=True),
                        threading.Thread(target=self._read, args=(self.proc.stderr, self.err_lines), daemon=True)]
        for reader in self.readers:
            reader.start()
        self.window = None
        # When each key was last let go, and the latest frame time read from the HUD.
        self.released = {}
        self.frame_seconds = 1.0

    def _read(self, stream, into):
        for raw in iter(stream.readline, b""):
            with self.lock:
                # A Windows program ends its lines with "\r\n".
                into.append(raw.decode(errors="replace").rstrip("\n").removesuffix("\r"))

    def console(self):
        with self.lock:
            return list(self.lines)

    def errors(self):
        with self.lock:
            return list(self.err_lines)

    def alive(self):
        return self.proc.poll() is None

    def cpu_seconds(self):
        """Processor time the game has used so far, all its threads together (Linux /proc)."""
        with open("/proc/%d/stat" % self.proc.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime, the 14th and 15th fields, counted from the state after the name.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def describe(self):
        return "\n  console: %r\n  stderr: %r\n  status: %s" % (self.console()[-15:], self.errors()[-15:],
                                                               self.proc.poll())

    # -- window --------------------------------------------------------------------------------
    def wait_for_window(self, timeout=START_TIMEOUT):
        def probe():
            if not self.alive():
                raise CheckFailed("the game ended before its window appeared" + self.describe())
            for w in self.x.windows_named("Quendra"):
                info = self.x.window_info(w)
                if info["map"] == "IsViewable":
                    return True, w
            return False, "no viewable window titled Quendra"
        self.window = wait_for("the window titled \"Quendra\"", probe, timeout, on_timeout=self.describe)
        return self.window

    def wait_for_question(self, timeout=START_TIMEOUT, letters=dim_text):
        """The start-up question box: its window id, geometry and the text it shows. letters picks
        the pixels of its text."""
        return self.wait_for_box("Question", ("FULLSCREEN", "No", "Yes"), "question box", timeout, letters)

    def answer_question(self, button):
        """Clicks the question box's button labelled button ("Yes" or "No")."""
        self.click_box_button(button)

    def wait_for_box(self, title, wanted, what, timeout=START_TIMEOUT, letters=dim_text):
        """Waits for a message box of the game, titled title, until every word in wanted is read
        in it; returns the text read. Its window id, geometry and words are kept for
        click_box_button."""
        def probe():
            if not self.alive():
                raise CheckFailed("the game ended while waiting for its %s%s" % (what, self.describe()))
            boxes = self.x.windows_named(title)
            if not boxes:
                return False, "no window titled %s" % title
            info = self.x.window_info(boxes[0])
            if info["map"] != "IsViewable":
                return False, "box not shown yet: %s" % info
            return True, (boxes[0], info)
        box, info = wait_for("the %s" % what, probe, timeout, on_timeout=self.describe)

        def read(picture):
            words = self.x.ocr(picture.crop(info["x"], info["y"], info["width"], info["height"]).scaled(2),
                               letters, words=True, sparse=True)
            text = " ".join(w[0] for w in words)
            return all(w in text for w in wanted), (words, text)
        words, text = self.wait_screen("the %s to show %s" % (what, ", ".join(wanted)), read,
                                       label=re.sub(r"\W+", "-", what))
        self.box = (box, info, words)
        return text

    def click_box_button(self, button):
        """Clicks the button labelled button in the box wait_for_box found last."""
        box, info, words = self.box
        hits = [w for w in words if w[0] == button]
        check(hits, "no button %r read in the box: %r" % (button, words))
        _, left, top, width, height, _ = hits[0]
        # OCR ran on the box enlarged twice.
        cx = info["x"] + (left + width // 2) // 2
        cy = info["y"] + (top + height // 2) // 2
        self.x.xdotool("mousemove", str(cx), str(cy), "click", "1")

    def focus(self):
        """With no window manager, keys go to the window under the pointer: put it there."""
        self.x.xdotool("mousemove", str(self.x.width // 2), str(self.x.height // 2))

    # -- input ---------------------------------------------------------------------------------
    def key(self, name):
        self.x.xdotool("key", "--delay", "0", name)

    def press(self, name, settle=0.6):
        """One press held long enough for a slow frame to see it down, then released."""
        self.key_down(name)
        time.sleep(settle)
        self.key_up(name)

    def tap(self, name, seconds):
        """Down and up again after seconds, however long the game's frames are."""
        self.x.xdotool("keydown", name)
        time.sleep(seconds)
        self.x.xdotool("keyup", name)

    def key_down(self, name):
        # The game looks at its keys once a frame: a key let go and pressed again within one
        # frame looks held all along, and the second press is lost. Let a frame see it up.
        up_for = time.monotonic() - self.released.get(name, float("-inf"))
        time.sleep(max(0.0, max(KEY_UP_SECONDS, KEY_UP_FRAMES * self.frame_seconds) - up_for))
        self.x.xdotool("keydown", name)

    def key_up(self, name, check_status=True):
        self.x.xdotool("keyup", name, check_status=check_status)
        self.released[name] = time.monotonic()

    def mouse_down(self, button):
        self.x.xdotool("mousedown", str(button))

    def mouse_up(self, button):
        self.x.xdotool("mouseup", str(button))

    # -- watching ------------------------------------------------------------------------------
    def screenshot(self):
        if not self.alive():
            raise CheckFailed("the game is no longer running" + self.describe())
        return self.x.screenshot()

    def keep(self, picture, label):
        path = os.path.join(artifact_dir(self.name), label + ".png")
        picture.save_png(path)
        return path

    def fail(self, picture, label, message):
        path = self.keep(picture, label)
        raise CheckFailed("%s (screenshot: %s)%s" % (message, path, self.describe()))

    def wait_screen(self, what, test, timeout=STEP_TIMEOUT, label=None):
        """Takes screenshots until test(picture) returns (True, seen)."""
        state = {"picture": None}

        def probe():
            picture = self.screenshot()
            state["picture"] = picture
            return test(picture)

        try:
            return wait_for(what, probe, timeout)
        except CheckFailed as failure:
            if state["picture"] is not None:
                self.fail(state["picture"], label or re.sub(r"\W+", "-", what)[:60], str(failure))
            raise

    def wait_exit(self, timeout=STEP_TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the game did not end within %.0f s%s" % (timeout, self.describe()))

    def recorded_sound(self):
        try:
            with open(self.sound_file, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return b""

    # -- console -------------------------------------------------------------------------------
    def unexpected_console_lines(self, also_expected=()):
        patterns = EXPECTED_CONSOLE + [re.compile(p) for p in also_expected]
        bad = [line for line in self.console() if not any(p.search(line) for p in patterns)]
        bad += ["stderr: " + line for line in self.errors()
                if line.strip() and not any(p.search(line) for p in EXPECTED_STDERR)]
        return bad

    def check_console_healthy(self, also_expected=()):
        gl_errors = [line for line in self.console() if "GL ERROR DETECTED" in line]
        check(not gl_errors, "OpenGL errors on the console: %r" % gl_errors[:5])
        bad = self.unexpected_console_lines(also_expected)
        check(not bad, "unexpected console lines: %r" % bad[:10])

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        for reader in self.readers:
            reader.join(timeout=5)


# ---------------------------------------------------------------------------------------------
# HUD reading

def read_figures(x, picture, labels):
    """Reads "label: number" lines of the HUD exactly (see hudread): a figure counts only when
    the picture given and a second screenshot taken right after both show it, each read exactly;
    anything else is None, and the caller looks again with its next screenshot.
    picture: the game window (a whole screenshot, or its crop when the window is smaller).
    labels: key -> the label as the HUD writes it, colon included.
    Returns key -> int or None, and under "text" what was read, for failure messages."""
    wanted = {key: hudread.slot_for_label(label) for key, label in labels.items()}
    first = read_exactly(picture, wanted)
    figures = {key: first[key] for key in labels}
    text = first["text"]
    if any(value is not None for value in figures.values()):
        second = read_exactly(second_screenshot(x, picture), wanted)
        for key in labels:
            if figures[key] != second[key]:
                if figures[key] is not None:
                    text += " || %s %s, then %s" % (key, figures[key], second[key])
                figures[key] = None
    figures["text"] = text
    return figures


def read_exactly(picture, wanted):
    """One exact reading of the wanted (block, slot) figures, each block read once per picture."""
    readings = getattr(picture, "hud_readings", None)
    if readings is None:
        readings = picture.hud_readings = {}
    found, texts = {}, []
    for key, (block, slot) in wanted.items():
        if block.name not in readings:
            readings[block.name] = hudread.read_block(picture, block)
        reading = readings[block.name]
        found[key] = reading.figures[slot]
        if reading.text not in texts:
            texts.append(reading.text)
    found["text"] = " || ".join(texts)
    return found


def second_screenshot(x, picture):
    """The same part of the screen, taken again now; one per picture however often it is read."""
    again = getattr(picture, "second_screenshot", None)
    if again is None:
        again = x.screenshot().crop(picture.origin[0], picture.origin[1], picture.width, picture.height)
        picture.second_screenshot = again
    return again


def read_life_block(x, picture):
    """Life, collected count and distance from the HUD's top-right block, or None where unread."""
    return read_figures(x, picture, {"life": "Life:", "collected": "Collected waste:",
                                     "distance": "Distance from basis:"})


def read_status_block(x, picture):
    return read_figures(x, picture, {"culled": "Culled Objects:", "frametime": "Frametime:"})


def read_score_line(x, picture):
    """The game-over lines: "points" and "cubes" from "you got N points for M cubes! ...", and
    "again" when the line under it ("Press ENTER TO START AGAIN, OR ESC TO EXIT") is there too.
    Read exactly in the picture and in a second screenshot, like the HUD figures."""
    first, second = (hudread.read_block(p, hudread.GAME_OVER) for p in (picture, second_screenshot(x, picture)))
    score = {key: first.figures[key] if first.figures[key] == second.figures[key] else None
             for key in ("points", "cubes")}
    score["again"] = 1 in first.lines and 1 in second.lines
    score["text"] = first.text + ("" if first.text == second.text else " || then " + second.text)
    return score


def life_block_placed(picture):
    """Whether the HUD's top-right block stands exactly where a game window of the picture's size
    puts it: some line of it fits there exactly, its figure read or not. Returns (bool, text)."""
    reading = hudread.read_block(picture, hudread.LIFE)
    return reading.placed, reading.text


# ---------------------------------------------------------------------------------------------
# Sound recording: SDL's disk driver writes the raw mixed stream. The game's one mixer channel
# plays each WAV at full volume, so its samples reach the recording unchanged.

def wav_frames(path):
    import wave
    with wave.open(path, "rb") as w:
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), w.readframes(w.getnframes())


def contains_sound(recording, samples, probe_offsets=(0.25, 0.5, 0.75), probe_bytes=4096):
    """True when pieces of samples occur byte for byte in the recording."""
    found = 0
    for offset in probe_offsets:
        start = int(len(samples) * offset) // 4 * 4
        piece = samples[start:start + probe_bytes]
        if piece and piece.count(piece[:4]) < len(piece) // 4 and piece in recording:
            found += 1
    return found


# ---------------------------------------------------------------------------------------------
# Running a scenario

def artifact_dir(name):
    path = os.path.join(ARTIFACT_ROOT, name)
    os.makedirs(path, exist_ok=True)
    return path


def docs_screenshot_dir():
    """Where the README's pictures go: the build tree, or the source tree when asked for."""
    target = os.environ.get("QUENDRA_SCREENSHOT_DIR")
    return target or os.path.join(BUILD_DIR, "docs", "screenshots")


def run(name, scenario, font_path=None, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """Runs scenario(x) in its own X server; exit status 0 when every check held."""
    x = None
    started = time.monotonic()
    try:
        x = XServer(screen[0], screen[1], font_path=font_path)
        log("[%s] X server %s" % (name, x.display))
        scenario(x)
    except Exception as failure:  # noqa: BLE001 - every failure is reported the same way
        log("[%s] FAILED after %.0f s: %s" % (name, time.monotonic() - started, failure))
        if not isinstance(failure, CheckFailed):
            traceback.print_exc()
        return 1
    finally:
        if x is not None:
            x.stop()
    log("[%s] passed in %.0f s" % (name, time.monotonic() - started))
    return 0


def main(scenarios):
    """scenarios: name -> function(x), or a dict with "run" and optionally "font_path" and
    "screen" (width, height). Runs the named ones, or all."""
    wanted = sys.argv[1:] or list(scenarios)
    status = 0
    for name in wanted:
        entry = scenarios[name]
        entry = entry if isinstance(entry, dict) else {"run": entry}
        status |= run(name, entry["run"], entry.get("font_path"),
                      entry.get("screen", (SCREEN_WIDTH, SCREEN_HEIGHT)))
    sys.exit(status)


# ---------------------------------------------------------------------------------------------
# Common steps

def start_game(x, name, answer="No", **kwargs):
    """Starts the game, answers its question box and waits for its window."""
    game = Game(x, name, **kwargs)
    try:
        game.wait_for_question()
        game.answer_question(answer)
        game.wait_for_window()
        game.focus()
    except BaseException:
        game.stop()
        raise
    return game


def wait_for_hud(game, what="the scene with both HUD blocks", timeout=START_TIMEOUT, expect=None):
    """Waits until both HUD blocks read, and the figures match expect (a dict) if given."""
    def test(picture):
        life = read_life_block(game.x, picture)
        status = read_status_block(game.x, picture)
        seen = {"life": life["life"], "collected": life["collected"], "distance": life["distance"],
                "culled": status["culled"], "frametime": status["frametime"],
                "text": life["text"] + " || " + status["text"]}
        complete = all(seen[k] is not None for k in ("life", "collected", "distance", "culled", "frametime"))
        matches = all(seen[k] == v for k, v in (expect or {}).items())
        return complete and matches, seen
    hud = game.wait_screen(what, test, timeout, label="hud")
    game.frame_seconds = frame_seconds(hud)
    return hud


def frame_seconds(hud):
    """The frame time the HUD reports, in seconds, with a floor for the first odd frames."""
    return max(0.05, (hud.get("frametime") or 1000) / 1000.0)


def quit_and_check_exit(game, where=""):
    """Ends the game with Escape and checks that it ended cleanly: status 0, a healthy console."""
    status = quit_with_escape(game)
    # A sanitizer's report, or the game's own last words, tell why.
    check(status == 0, "Escape %sended the game with status %s; its last lines on stderr: %r"
          % (where + " " if where else "", status, game.errors()[-20:]))
    game.check_console_healthy()


def quit_with_escape(game, timeout=STEP_TIMEOUT):
    """Holds Escape until the program ends; returns its exit status."""
    game.key_down("Escape")
    try:
        return game.wait_exit(timeout)
    finally:
        if game.x.proc.poll() is None:
            game.x.xdotool("keyup", "Escape", check_status=False)


def resize(game, width, height):
    """Makes the game's window width x height (its top left stays at the screen's)."""
    game.x.xdotool("windowsize", game.window, str(width), str(height))

    def probe():
        info = game.x.window_info(game.window)
        return (info["width"], info["height"]) == (width, height), info
    wait_for("the window at %dx%d" % (width, height), probe)
    # With no window manager keys go to the window under the pointer.
    game.x.xdotool("mousemove", str(width // 2), str(height // 2))


def ship_region(picture):
    """Where the chase camera shows the ship, in the middle of the screen."""
    return picture.crop_fraction(0.35, 0.35, 0.3, 0.4)


def scene_region(picture):
    """The 3D scene below the two HUD blocks."""
    return picture.crop_fraction(0.0, 0.16, 1.0, 0.84)


def hold_until(game, keys, what, test, timeout=STEP_TIMEOUT, label=None, keep_holding=0.0):
    """Holds keys (xdotool names, or ("mouse", n)) until test(picture) holds, then lets go.
    With keep_holding, the keys stay down that many seconds more and test must still hold."""
    keys = [keys] if isinstance(keys, (str, tuple)) else list(keys)
    pressed = []
    try:
        for key in keys:
            if isinstance(key, tuple):
                game.mouse_down(key[1])
            else:
                game.key_down(key)
            pressed.append(key)
        seen = game.wait_screen(what, test, timeout, label=label)
        if keep_holding > 0:
            time.sleep(keep_holding)
            picture = game.screenshot()
            ok, seen = test(picture)
            if not ok:
                game.fail(picture, (label or "held") + "-held", "no longer %s while still held: %s" % (what, seen))
        return seen
    finally:
        for key in reversed(pressed):
            if game.x.proc.poll() is None:
                if isinstance(key, tuple):
                    game.x.xdotool("mouseup", str(key[1]), check_status=False)
                else:
                    game.key_up(key, check_status=False)


def turn_by_mouse(game, dx, dy):
    """Moves the pointer off the window centre once and waits until the game has taken the
    motion (it puts the pointer back to the centre every frame)."""
    if dx == 0 and dy == 0:
        return
    cx, cy = game.x.width // 2, game.x.height // 2
    game.x.xdotool("mousemove", str(cx + dx), str(cy + dy))

    def centred():
        out = game.x.xdotool("getmouselocation")
        m = re.search(r"x:(\d+) y:(\d+)", out)
        where = (int(m.group(1)), int(m.group(2))) if m else None
        return where == (cx, cy), where
    wait_for("the game to take the mouse motion", centred)


def still_for(game, seconds=None):
    """A test helper: feed it what the screen shows (a value that compares with ==), and it says
    whether that has stayed the same for STILL_FRAMES game frames (at least seconds, when
    given). Two screenshots a poll apart may show the same frame when frames are slow."""
    span = max(STILL_FRAMES * game.frame_seconds, seconds or 0.0)
    state = {"value": None, "since": None}

    def same_since(value):
        now = time.monotonic()
        if value is None or value != state["value"]:
            state["value"], state["since"] = value, now
            return False
        return now - state["since"] >= span
    return same_since


def wait_until_still(game, what="the ship to come to rest", timeout=STEP_TIMEOUT):
    """Waits until life and distance on the HUD have stayed the same for a few frames."""
    unchanged = still_for(game)

    def test(picture):
        hud = read_life_block(game.x, picture)
        now = (hud["life"], hud["distance"])
        return unchanged(None if None in now else now), hud
    return game.wait_screen(what, test, timeout, label="still")


def help_poster(width, height):
    """The help poster the game shows in a window of this size: its own for windows narrower
    than 3:2."""
    return "quendra_poster_helpscreen_narrow.png" if 2 * width < 3 * height else "quendra_poster_helpscreen.png"


def reference_picture(x, data_file, width, height):
    """One of the game's pictures scaled to width x height by ImageMagick, for comparison."""
    path = os.path.join(BUILD_DIR, "data", data_file)
    blob = subprocess.run(["convert", path, "-resize", "%dx%d!" % (width, height), "-depth", "8", "ppm:-"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60).stdout
    if not blob:
        raise CheckFailed("could not read the game's picture %s" % path)
    return Picture.from_ppm(blob)
