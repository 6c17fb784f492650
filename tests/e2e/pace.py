#!/usr/bin/env python3
"""Pace: the game plays at the same speed at any frame rate. The same burst of W, flown from the
start in a large window and in a small one (whose frames the software renderer draws several
times faster), spends the same life and takes the ship as far from the station."""

import time

import harness as h

# Seconds W is held in each burst. At 60 ticks a second it builds a speed of 18 a second held
# and the ship glides to rest in as long again: 12 life and 90 units for each second squared
# of a straight flight, whatever the frame rate.
HOLD_SECONDS = 5.0
LIFE_PER_HELD_SECOND = 12.0
UNITS_PER_HELD_SECOND_SQUARED = 90.0
# The game sees a key once a frame, so each hold counts to within a frame either way.
AGREEMENT = 0.10
# Two mouse motions of this many pixels raise the nose to point away from the field and the
# station (0.01 radian a pixel; a quarter of the half height at most in one motion).
PITCH_STEP_PIXELS = 80
# A window small enough for frames several times faster than in the large one.
SMALL_WINDOW = (320, 180)
LARGE_WINDOW = (1280, 720)


def burst(game, small):
    """From the start, nose up, W for HOLD_SECONDS; returns the HUD at rest afterwards."""
    x = game.x

    def home(picture):
        figures = h.read_life_block(x, picture)
        return (figures["life"], figures["distance"]) == (100, 0), figures
    h.hold_until(game, "r", "R to start from the station with full life", home, label="home")
    before = h.wait_for_hud(game, "the HUD at the start", expect={"life": 100, "distance": 0})
    for _ in range(2):
        h.turn_by_mouse(game, 0, -PITCH_STEP_PIXELS)
    if small:
        h.resize(game, *SMALL_WINDOW)
    game.key_down("w")
    time.sleep(HOLD_SECONDS)
    game.key_up("w")
    if small:
        # The glide to rest takes as long as the hold; then back to a size the HUD reads in.
        time.sleep(HOLD_SECONDS + 1.0)
        h.resize(game, *LARGE_WINDOW)
    rest = h.wait_until_still(game, "the ship to come to rest after the burst")
    h.log("%s window, frames of %s ms at the start: %s" % ("small" if small else "large", before["frametime"], rest))
    return rest


def pace(x):
    game = h.start_game(x, "pace")
    try:
        h.wait_for_hud(game, expect={"life": 100, "collected": 0})
        large = burst(game, small=False)
        small = burst(game, small=True)
        for figure, expected in (("life", 100 - LIFE_PER_HELD_SECOND * HOLD_SECONDS),
                                 ("distance", UNITS_PER_HELD_SECOND_SQUARED * HOLD_SECONDS ** 2)):
            spent = {"large": large[figure], "small": small[figure]}
            if figure == "life":
                spent = {k: 100 - v for k, v in spent.items()}
                expected = 100 - expected
            h.check(abs(spent["large"] - spent["small"]) <= AGREEMENT * spent["large"],
                    "%s: %s in the large window, %s in the small one" % (figure, spent["large"], spent["small"]))
            h.check(abs(spent["large"] - expected) <= AGREEMENT * expected,
                    "%s: %s in the large window, %.0f planned" % (figure, spent["large"], expected))
        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"pace": {"run": pace, "screen": LARGE_WINDOW}})
