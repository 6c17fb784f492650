#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop game's side of the browser scenarios, played with the desktop end-to-end tests'
tools in a private X server of the browser page's size: its picture once the HUD first reads the
start figures, and its HUD at rest after the same 2-second burst of W, with the time W was held. The HUD is read as the
browser's is (hud.py). Writes desktop-first.png and desktop.json into the folder given.
QUENDRA_BUILD_DIR names the desktop build."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402
import hud  # noqa: E402

BURST_SECONDS = 2.0


def reading(game, folder, name):
    path = os.path.join(folder, name + ".png")
    game.screenshot().save_png(path)
    return hud.read(path), path


def wait_for(game, folder, what, test):
    deadline = time.monotonic() + h.STEP_TIMEOUT
    seen = None
    while time.monotonic() < deadline:
        seen, path = reading(game, folder, "desktop-latest")
        if test(seen):
            return seen, path
    raise h.CheckFailed("timed out waiting for %s on the desktop; last read: %s" % (what, seen))


def main(folder, seed, width, height):
    x = h.XServer(width, height)
    try:
        game = h.start_game(x, "web-desktop", extra_env={"QUENDRA_SEED": seed})
        try:
            start, path = wait_for(game, folder, "the start figures",
                                   lambda f: (f["life"], f["collected"], f["distance"]) == (100, 0, 0))
            os.replace(path, os.path.join(folder, "desktop-first.png"))
            # The time between the two key events, for the log: the page's side reckons the
            # desktop's hold from the life its game spent, which counts the ticks exactly.
            game.key_down("w")
            down = time.monotonic()
            time.sleep(BURST_SECONDS)
            game.key_up("w")
            held = time.monotonic() - down
            previous = []

            def still(figures):
                now = (figures["life"], figures["distance"])
                previous.append(now)
                return None not in now and previous[-2:] == [now, now]
            rest, _ = wait_for(game, folder, "the ship at rest", still)
            with open(os.path.join(folder, "desktop.json"), "w") as out:
                json.dump({"start": start, "rest": rest, "held": held}, out)
        finally:
            game.stop()
    finally:
        x.stop()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
