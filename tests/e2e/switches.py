#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Switches: F10, F8, F2, F3, B, F, F9 and L each act once per press and change what they should."""

import time

import harness as h

# Mean absolute difference per colour byte between two pictures of the scene. With the sky
# animation off and the ship at rest the scene is exactly still, so "the same" is strict.
SAME = 0.1
# Measured at the start view: bloom 1.0, lens flare 4.0, transparency 1.2, wireframe 23.
CHANGED = 0.3
# Turned towards the station, the spotlights light tens of thousands of its pixels.
SPOTLIGHT_PIXELS = 2000
# The mouse turns the ship by 0.01 radian per pixel off the window centre, in one frame: this
# turns it towards the station by the same angle at any frame rate (holding D for a time turns
# it by a whole frame more or less, and then the spinning dish can stray into the watched side).
STATION_TURN_PIXELS = 168
HELD_FRAMES = 3
# The sky animation shows each of its three picture sets for a stretch of its timer, which runs
# at 20 units a second: the longest stretch, from 0 to 50, lasts 2.5 s. Watched for that long
# plus a few frames and a screenshot, a running animation always changes the sky at least once.
SKY_LONGEST_SET_SECONDS = 2.5
SCREENSHOT_SECONDS = 1.0


def station_side(picture):
    return picture.crop_fraction(0.5, 0.16, 0.5, 0.84)


def settle_seconds(x, picture):
    """Long enough for a few frames at the frame time the HUD shows now: two screenshots that
    no frame came between are always the same, whether the scene still moves or not."""
    frametime = h.read_status_block(x, picture)["frametime"]
    return max(1.0, HELD_FRAMES * (frametime or 1000) / 1000.0)


def sky_change(game, seconds):
    """Watches the scene for seconds: the first screenshot that differs from the one taken at the
    start, or None when every screenshot was the same."""
    first = h.scene_region(game.screenshot())
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        picture = game.screenshot()
        if h.scene_region(picture).rgb != first.rgb:
            return picture
    return None


def switches(x):
    game = h.start_game(x, "switches")
    try:
        h.wait_for_hud(game)
        # The first frames include the set-up time; the frame time settles after them.
        hud = h.wait_for_hud(game)
        frame = h.frame_seconds(hud)
        held = max(1.0, HELD_FRAMES * frame)

        def scene_diff(a, b):
            return h.scene_region(a).difference(h.scene_region(b), step=1)

        # F10: the sky animates until F10 stops it and again after the next press. The scene is
        # otherwise still here, and every watch is long enough for a running animation to change it.
        def watch_seconds():
            return SKY_LONGEST_SET_SECONDS + settle_seconds(x, game.screenshot()) + SCREENSHOT_SECONDS

        def sky_moves(when):
            seconds = watch_seconds()
            if sky_change(game, seconds) is None:
                game.fail(game.screenshot(), "sky-still-" + when.replace(" ", "-"),
                          "the sky did not change in %.1f s %s" % (seconds, when))

        def sky_still(when):
            seconds = watch_seconds()
            changed = sky_change(game, seconds)
            if changed is not None:
                game.fail(changed, "sky-moved-" + when.replace(" ", "-"),
                          "the sky changed within %.1f s %s" % (seconds, when))

        def press_f10(then):
            """Holds F10 for a few frames, checks then(when) still holding it, and lets go."""
            game.key_down("F10")
            try:
                time.sleep(held)
                then("with F10 held")
            finally:
                game.key_up("F10")

        sky_moves("before F10")
        press_f10(sky_still)
        sky_still("after F10 is let go")
        press_f10(sky_moves)
        sky_moves("after F10 is let go again")
        # Off once more: the switches below compare pictures of a still scene.
        press_f10(sky_still)
        base = game.screenshot()

        # F8: frustum culling off means nothing is culled.
        h.check((hud["culled"] or 0) > 0, "nothing culled at the start view: %s" % hud)

        def culled(test, what):
            def probe(picture):
                figures = h.read_status_block(x, picture)
                return figures["culled"] is not None and test(figures["culled"]), figures
            return probe
        h.hold_until(game, "F8", "F8 to turn culling off", culled(lambda n: n == 0, "0"), label="culling-off",
                     keep_holding=held)
        game.wait_screen("culling to stay off after F8", culled(lambda n: n == 0, "0"), label="culling-off-kept")
        h.hold_until(game, "F8", "F8 again to turn culling on", culled(lambda n: n > 0, ">0"), label="culling-on")

        # F2: without measured frame time every frame counts exactly one second.
        def frame_time(test):
            def probe(picture):
                figures = h.read_status_block(x, picture)
                return figures["frametime"] is not None and test(figures["frametime"]), figures
            return probe
        h.hold_until(game, "F2", "F2 to show a fixed 1000 ms frame time", frame_time(lambda t: t == 1000),
                     label="frametime-fixed", keep_holding=held)
        game.wait_screen("the fixed frame time to stay after F2", frame_time(lambda t: t == 1000),
                         label="frametime-fixed-kept")
        h.hold_until(game, "F2", "F2 again to show measured frame times", frame_time(lambda t: t != 1000),
                     label="frametime-measured")

        # Picture switches: each press changes the still scene, holding the key keeps the change,
        # and the next press gives back exactly the picture from before.
        def picture_switch(key, what, changed, region=h.scene_region):
            def differ(a, b):
                return region(a).difference(region(b), step=1)

            state = {}

            def switched(picture):
                ok, seen = changed(picture)
                state["picture"] = picture
                return ok, seen
            h.hold_until(game, key, "%s to %s" % (key, what), switched, label=key + "-on", keep_holding=held)
            toggled = state["picture"]
            game.wait_screen("%s to keep its change after %s is let go" % (what, key),
                                 lambda p: (differ(p, toggled) < SAME, "differs by %.3f from the switched picture"
                                        % differ(p, toggled)), label=key + "-kept")
            h.hold_until(game, key, "%s again to give back the picture from before" % key,
                         lambda p: (differ(p, base) < SAME, "differs by %.3f from before" % differ(p, base)),
                         label=key + "-off")

        def much_darker(picture):
            before, now = h.scene_region(base).mean(), h.scene_region(picture).mean()
            return now < 0.5 * before, "scene brightness %.1f, %.1f before" % (now, before)
        picture_switch("F3", "draw lines only", much_darker)

        def changed(picture):
            change = scene_diff(picture, base)
            return change > CHANGED, "scene changed by %.3f" % change
        picture_switch("b", "change the glow (bloom)", changed)
        picture_switch("f", "change the glow (lens flare)", changed)
        picture_switch("F9", "change transparency", changed)

        # L: the spotlights shine ahead of the ship; turned towards the station they light its hull
        # on the right of the picture (the spinning dish stays on the left).
        h.turn_by_mouse(game, STATION_TURN_PIXELS, 0)
        def station_side_still(a):
            wait = settle_seconds(x, a)
            time.sleep(wait)
            change = station_side(game.screenshot()).difference(station_side(a), step=1)
            return change == 0, "station side changed by %.3f over %.1f s" % (change, wait)
        game.wait_screen("the turned view to come to rest", station_side_still, label="turned")
        base = game.screenshot()

        def lit_differently(picture):
            pixels = station_side(picture).changed_pixels(station_side(base))
            return pixels >= SPOTLIGHT_PIXELS, "%d pixels changed" % pixels
        picture_switch("l", "switch the spotlights", lit_differently, region=station_side)

        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"switches": switches})
