#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Taps: a key tapped for 100 ms, shorter than one frame, acts once. The screen is made large and
Mesa is given one thread so that frames surely take longer than the tap."""

import time

import harness as h

TAP_SECONDS = 0.1
# Frames must be this much longer than a tap for the tap to fall between two of them.
SLOWEST_TAP_SHARE = 0.5
# About 4K; the height keeps the HUD lines off the pixel grid (at 2160 they sit exactly on it,
# where bilinear filtering copies the glyphs and some digits can no longer be told apart).
SLOW_SCREEN = (3840, 2100)
# The middle of the picture changes by about 50 between the chase and the cockpit view.
OTHER_CAMERA = 25.0
# A still picture does not change at all between frames.
SAME_PICTURE = 12.0
POSTER_FREE_REGIONS = [(0.0, 0.88, 1.0, 0.12), (0.72, 0.28, 0.28, 0.22)]
# Frames to watch after a tap that must not act twice.
AFTER_FRAMES = 3


def wait_for_status(game, what):
    """Waits until the left HUD block reads: all this scenario needs is there, and at a frame or
    more a second every figure read less keeps the waits short."""
    def test(picture):
        status = h.read_status_block(game.x, picture)
        return status["culled"] is not None and status["frametime"] is not None, status
    return game.wait_screen(what, test, h.START_TIMEOUT, label="status")


def taps(x):
    game = h.start_game(x, "taps", extra_env={"LP_NUM_THREADS": "1"})
    try:
        wait_for_status(game, "the left HUD block")
        # The first frames include the set-up time; the frame time settles after them.
        hud = wait_for_status(game, "the left HUD block again")
        frame = h.frame_seconds(hud)
        h.check(TAP_SECONDS <= SLOWEST_TAP_SHARE * frame,
                "frames of %.0f ms are too short to show a lost tap of %.0f ms" % (frame * 1000, TAP_SECONDS * 1000))
        settle = AFTER_FRAMES * frame

        def culled(test):
            def probe(picture):
                figures = h.read_status_block(x, picture)
                return figures["culled"] is not None and test(figures["culled"]), figures
            return probe

        # A switch: F8 turns culling off and, tapped again, on.
        game.tap("F8", TAP_SECONDS)
        game.wait_screen("a tap of F8 to turn culling off", culled(lambda n: n == 0), label="f8-off")
        time.sleep(settle)
        game.wait_screen("culling to stay off after one tap", culled(lambda n: n == 0), label="f8-off-kept")
        game.tap("F8", TAP_SECONDS)
        game.wait_screen("a second tap of F8 to turn culling on", culled(lambda n: n > 0), label="f8-on")

        # C swaps the camera once.
        chase = game.screenshot()

        def view_change(picture):
            return h.ship_region(picture).difference(h.ship_region(chase))
        game.tap("c", TAP_SECONDS)
        game.wait_screen("a tap of C to show the cockpit",
                         lambda p: (view_change(p) > OTHER_CAMERA, "changed by %.1f" % view_change(p)),
                         label="c-cockpit")
        time.sleep(settle)
        cockpit = game.screenshot()
        h.check(view_change(cockpit) > OTHER_CAMERA, "one tap of C swapped the camera twice")

        # F1 shows the help poster, F1 again goes back to the game.
        poster = h.reference_picture(x, h.help_poster(x.width, x.height), x.width, x.height)

        def poster_change(picture):
            return max(picture.crop_fraction(*r).difference(poster.crop_fraction(*r)) for r in POSTER_FREE_REGIONS)
        game.tap("F1", TAP_SECONDS)
        game.wait_screen("a tap of F1 to show the help poster",
                         lambda p: (poster_change(p) < SAME_PICTURE, "differs by %.1f" % poster_change(p)),
                         label="f1-help")
        game.tap("F1", TAP_SECONDS)
        wait_for_status(game, "a second tap of F1 to bring back the game")

        # Escape ends the game after its frame.
        game.tap("Escape", TAP_SECONDS)
        status = game.wait_exit()
        h.check(status == 0, "a tap of Escape ended the game with status %s" % status)
        game.check_console_healthy()
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"taps": {"run": taps, "screen": SLOW_SCREEN}})
