#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pace: the game plays at the same speed at any frame rate. The same burst of W, flown from the
start in a game whose frames come as fast as the monitor allows and in one whose every frame is
made 80 ms longer on purpose (QUENDRA_TEST_FRAME_DELAY_MS), spends the same life and takes the
ship as far from the station."""

import time

import harness as h

# Seconds W is held in each burst. At 60 ticks a second it builds a speed of 18 a second held
# and the ship glides to rest in as long again: 12 life for each second held and 90 units for
# each second squared of a straight flight, whatever the frame rate.
HOLD_SECONDS = 6.0
LIFE_PER_HELD_SECOND = 12.0
UNITS_PER_HELD_SECOND_SQUARED = 90.0
# The game sees a key once a frame, so each hold counts to within a frame either way.
AGREEMENT = 0.10
# Frames slowed by this much stay well below the quarter second beyond which the game slows down.
SLOW_FRAME_MS = 80
# Two mouse motions of this many pixels raise the nose to point away from the field and the
# station (0.01 radian a pixel; a quarter of the half height at most in one motion).
PITCH_STEP_PIXELS = 80
# The burst is flown in a small window, whose frames the software renderer draws quickly; the
# HUD is read in the full one.
SMALL_WINDOW = (320, 180)
# Stars behind a figure can keep the HUD reader from reading it: the view turns this far (the
# ship stays where it is) and the reader tries again.
READ_TURN_PIXELS = 60
READ_TURNS = 6
READ_SECONDS = 30.0


def figures_at_rest(game):
    """The HUD's life and distance once they hold still."""
    for turn in range(READ_TURNS):
        try:
            return h.wait_until_still(game, "the ship to come to rest after the burst", timeout=READ_SECONDS)
        except h.CheckFailed:
            if turn == READ_TURNS - 1:
                raise
            h.turn_by_mouse(game, READ_TURN_PIXELS, 0)


def burst(x, slow):
    """A game from the start: nose up, W for HOLD_SECONDS; returns the HUD at rest afterwards."""
    name = "slow" if slow else "fast"
    game = h.start_game(x, name, extra_env={"QUENDRA_TEST_FRAME_DELAY_MS": str(SLOW_FRAME_MS)} if slow else None)
    try:
        before = h.wait_for_hud(game, expect={"life": 100, "distance": 0})
        for _ in range(2):
            h.turn_by_mouse(game, 0, -PITCH_STEP_PIXELS)
        h.resize(game, *SMALL_WINDOW)
        game.key_down("w")
        time.sleep(HOLD_SECONDS)
        game.key_up("w")
        # The glide to rest takes as long as the hold.
        time.sleep(HOLD_SECONDS + 1.0)
        h.resize(game, x.width, x.height)
        rest = figures_at_rest(game)
        h.log("%s frames (%s ms at full size): %s" % (name, before["frametime"], rest))
        h.quit_and_check_exit(game)
        return rest
    finally:
        game.stop()


def pace(x):
    fast = burst(x, slow=False)
    slow = burst(x, slow=True)
    planned = {"life": LIFE_PER_HELD_SECOND * HOLD_SECONDS, "distance": UNITS_PER_HELD_SECOND_SQUARED * HOLD_SECONDS ** 2}
    for figure in ("life", "distance"):
        spent = {"fast": fast[figure], "slow": slow[figure]}
        if figure == "life":
            spent = {k: 100 - v for k, v in spent.items()}
        h.check(abs(spent["fast"] - spent["slow"]) <= AGREEMENT * spent["fast"],
                "%s: %s with fast frames, %s with slow ones" % (figure, spent["fast"], spent["slow"]))
        h.check(abs(spent["fast"] - planned[figure]) <= AGREEMENT * planned[figure],
                "%s: %s with fast frames, %.0f planned" % (figure, spent["fast"], planned[figure]))


if __name__ == "__main__":
    h.main({"pace": pace})
