#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Playing: the scene and HUD, flying with W, the two cameras, the free camera and going home."""

import os
import time

import harness as h

# Mean absolute differences per colour byte (0..255) between screen regions. An idle scene
# differs from itself by well under 1; a flight of a few frames changes the scene by 5 or more;
# swapping the chase camera for the cockpit changes the middle of the screen by about 50.
VIEW_MOVED = 2.5
OTHER_CAMERA = 25.0
SAME_CAMERA_VIEW = 8.0
SAME_PLACE = 2.0
# How long W is held. At 60 ticks a second a hold of s seconds flies the ship about 90 s^2 units
# and costs 12 s life, at any frame rate: this one goes about 58 units, out of the home zone
# (twice the 16 units the ship starts from the station) and well short of the waste field, which
# begins about 150 units ahead, so no piece of waste ends up behind the HUD.
FLIGHT_SECONDS = 0.8
# A and D turn the ship at 1 radian per second after a reset: the station lies about a quarter
# turn to the right of the start heading.
STATION_TURN_SECONDS = 1.6
# The game sees a key once a frame, so a hold counts to within a frame either way: on slow frames
# one burst may fall short of the distance figure. Each burst costs about 10 life.
MOST_FLIGHT_BURSTS = 4


def playing(x):
    game = h.start_game(x, "playing")
    docs = h.docs_screenshot_dir()
    try:
        start_hud = h.wait_for_hud(game, expect={"life": 100, "collected": 0, "distance": 0})
        start = game.screenshot()
        h.check(h.scene_region(start).mean() > 5, "the scene is black")
        x.save_small_png(os.path.join(docs, "chase-view.png"))

        # Holding W flies the ship away from the station: the view moves and flying costs life.
        # The distance figure stays 0 until the ship is twice as far from the station as at the
        # start. W is held for a fixed time, not until the HUD reads: the ship gains speed every
        # tick W is down and loses it as slowly, so a long hold (slow readings on a busy machine)
        # would drain all its life on the way to rest. Bursts are flown until the figure counts.
        def flown(picture):
            hud = h.read_life_block(x, picture)
            moved = h.scene_region(picture).difference(h.scene_region(start))
            ok = hud["life"] is not None and hud["life"] < 100 and (hud["distance"] or 0) > 0 and moved > VIEW_MOVED
            return ok, dict(hud, view_change=round(moved, 1))
        for burst in range(1, MOST_FLIGHT_BURSTS + 1):
            game.key_down("w")
            time.sleep(FLIGHT_SECONDS)
            game.key_up("w")
            rest = h.wait_until_still(game)
            h.log("burst %d of W: %s" % (burst, rest))
            if rest["distance"] > 0:
                break
        flight = game.wait_screen("W to have moved the view, lowered life and counted the distance", flown,
                                  label="flown")
        h.log("flew: %s" % flight)
        chase = game.screenshot()

        # C swaps to the cockpit, and stays there while C is held; C again brings the chase view back.
        def cockpit(picture):
            change = h.ship_region(picture).difference(h.ship_region(chase))
            return change > OTHER_CAMERA, "middle of the screen changed by %.1f" % change
        h.hold_until(game, "c", "C to switch to the cockpit view", cockpit, label="cockpit")
        game.wait_screen("the cockpit view to stay after C is let go", cockpit, label="cockpit-kept")
        x.save_small_png(os.path.join(docs, "cockpit-view.png"))

        def chase_again(picture):
            change = h.ship_region(picture).difference(h.ship_region(chase))
            return change < SAME_CAMERA_VIEW, "middle of the screen differs by %.1f from the chase view" % change
        h.hold_until(game, "c", "C again to bring back the chase view", chase_again, label="chase-back")

        # Right button + W flies the free camera; the ship stays where it is.
        def camera_flew(picture):
            change = h.ship_region(picture).difference(h.ship_region(chase))
            hud = h.read_life_block(x, picture)
            return change > OTHER_CAMERA and hud["life"] is not None, dict(hud, view_change=round(change, 1))
        free = h.hold_until(game, [("mouse", 3), "w"], "the free camera to fly away from the ship", camera_flew,
                            label="free-camera")
        h.check((free["life"], free["distance"]) == (rest["life"], rest["distance"]),
                "the ship moved during free flight: life/distance %s before, %s during"
                % ((rest["life"], rest["distance"]), (free["life"], free["distance"])))

        def back_behind_ship(picture):
            change = h.ship_region(picture).difference(h.ship_region(chase))
            hud = h.read_life_block(x, picture)
            ok = change < SAME_CAMERA_VIEW and (hud["life"], hud["distance"]) == (rest["life"], rest["distance"])
            return ok, dict(hud, view_change=round(change, 1))
        game.wait_screen("the chase camera back behind the unmoved ship", back_behind_ship, label="free-released")

        # R takes the ship home: full life, no distance from the station, and once R is let go
        # (while it is held the ship's body, which the cameras follow, is left where it was)
        # the start view again.
        def home_figures(picture):
            hud = h.read_life_block(x, picture)
            return (hud["life"], hud["distance"]) == (100, 0), hud
        h.hold_until(game, "r", "R to bring the ship home", home_figures, label="home")

        def home_view(picture):
            change = h.scene_region(picture).difference(h.scene_region(start))
            return change < SAME_PLACE, "scene differs by %.1f from the start view" % change
        game.wait_screen("the start view after R", home_view, label="home-view")

        # For the README: the station up close, a quarter turn to the right from the start.
        game.key_down("d")
        time.sleep(STATION_TURN_SECONDS)
        game.key_up("d")
        h.wait_until_still(game, "the ship to stop turning")
        x.save_small_png(os.path.join(docs, "station.png"))

        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"playing": playing})
