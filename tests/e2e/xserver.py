# SPDX-License-Identifier: GPL-3.0-or-later
"""A private Xvfb for one scenario, with screenshots and the window's keys, buttons and size."""
import os
import re
import select
import signal
import subprocess
import tempfile
import time

from checks import SCREEN_HEIGHT, SCREEN_WIDTH, CheckFailed
from pictures import Picture, white_text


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
