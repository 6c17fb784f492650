# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game, started in a scenario's X server: its console, its keys and its frames."""
import os
import re
import signal
import subprocess
import threading
import time

from checks import (BUILD_DIR, EXPECTED_CONSOLE, EXPECTED_STDERR, FIELD_SEED, KEY_UP_FRAMES, KEY_UP_SECONDS,
                    START_TIMEOUT, STEP_TIMEOUT, CheckFailed, artifact_dir, check, wait_for)
from pictures import dim_text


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
