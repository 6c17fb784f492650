# SPDX-License-Identifier: GPL-3.0-or-later
"""What every scenario shares: the build and artifact folders, the screen, the deadlines, the
console lines a healthy run prints, and the waits and checks that fail a scenario."""
import os
import re
import time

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


def artifact_dir(name):
    path = os.path.join(ARTIFACT_ROOT, name)
    os.makedirs(path, exist_ok=True)
    return path


def docs_screenshot_dir():
    """Where the README's pictures go: the build tree, or the source tree when asked for."""
    target = os.environ.get("QUENDRA_SCREENSHOT_DIR")
    return target or os.path.join(BUILD_DIR, "docs", "screenshots")


def frame_seconds(hud):
    """The frame time the HUD reports, in seconds, with a floor for the first odd frames."""
    return max(0.05, (hud.get("frametime") or 1000) / 1000.0)
