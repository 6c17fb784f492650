#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Window: the picture fills a window made smaller, a tiny window does not stop the game, and
the full size comes back with its HUD."""

import time

import harness as h

# Wide enough for the two HUD blocks side by side.
SMALL = (640, 640)
TINY = (4, 4)
# Frames to let pass in the tiny window.
TINY_FRAMES = 5
# The sky is never black: a strip of the scene this dark has nothing drawn in it. A picture
# left at its start-up size would fill only the window's lower left part.
DRAWN_MEAN = 2.0
EDGE_STRIPS = {"right": (0.75, 0.2, 0.25, 0.8), "top": (0.0, 0.2, 1.0, 0.15)}


def fills_window(width, height):
    """The game has drawn a frame at this size (the right-hand HUD block sits at its right edge)
    and the scene reaches the window's top and right edges."""
    def test(picture):
        window = picture.crop(0, 0, width, height)
        # In a small window the HUD's text is smaller: its place tells, not its figures.
        placed, hud = h.life_block_placed(window)
        strips = {name: round(window.crop_fraction(*area).mean(), 1) for name, area in EDGE_STRIPS.items()}
        drawn = placed and min(strips.values()) > DRAWN_MEAN
        return drawn, "HUD %r, scene brightness at the edges %s" % (hud, strips)
    return test


def window(x):
    game = h.start_game(x, "window")
    try:
        hud = h.wait_for_hud(game)
        frame = h.frame_seconds(hud)

        h.resize(game, *SMALL)
        game.wait_screen("the picture to fill the %dx%d window" % SMALL, fills_window(*SMALL), label="small")

        h.resize(game, *TINY)
        time.sleep(max(1.0, TINY_FRAMES * frame))
        h.check(game.alive(), "the game ended in a %dx%d window%s" % (TINY + (game.describe(),)))

        h.resize(game, x.width, x.height)
        game.wait_screen("the picture to fill the window again", fills_window(x.width, x.height), label="full")
        h.wait_for_hud(game, "both HUD blocks at full size again", timeout=h.STEP_TIMEOUT)
        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"window": window})
