#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Away: the ship is flying when another window takes the focus; the game shows the help
screen and pauses, life does not drain while the player is away, coming back alone does not
go on playing, and F1 does."""

import subprocess
import time

import harness as h
import screens

# The other program: a small X client, placed beyond the screen's edge, so that it covers no part
# of the screen the checks look at. X gives the focus to any mapped window, seen or not.
OTHER_TITLE = "Elsewhere"
OTHER_SIZE = "200x80"
# Every moving tick costs 0.1 life, at 60 ticks a second whatever the frame rate.
LIFE_PER_SECOND = 6.0
# How far beyond what the frames before the focus change may have cost a game that went on
# flying while the player was away must have drained.
DRAIN_MARGIN = 3.0
LEAST_AWAY_SECONDS = 4.0
# The most game time one frame can play: a longer frame catches up a quarter second and no more.
# Frames on a loaded machine run far longer than the first HUD's frame time says.
MOST_FRAME_SECONDS = 0.25
# Frames to watch after the focus comes back, in which the game must stay paused.
BACK_FRAMES = 4


def start_other_window(x):
    proc = subprocess.Popen(["xmessage", "-title", OTHER_TITLE, "-geometry", "%s+%d+%d" % (OTHER_SIZE, x.width, x.height),
                             "The player went away"], env=x.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)

    def shown():
        if proc.poll() is not None:
            raise h.CheckFailed("xmessage ended at once with status %s" % proc.returncode)
        for window in x.windows_named(OTHER_TITLE):
            if x.window_info(window)["map"] == "IsViewable":
                return True, window
        return False, "no viewable window titled %s" % OTHER_TITLE
    return proc, h.wait_for("the other program's window", shown)


def away(x):
    game = h.start_game(x, "away")
    help_screen = screens.help_screen_test(x, x.width, x.height)
    other = None
    try:
        hud = h.wait_for_hud(game, expect={"life": 100})
        frame = h.frame_seconds(hud)
        other, other_window = start_other_window(x)

        def life(picture):
            seen = h.read_life_block(x, picture)
            return seen["life"] is not None and seen["life"] < 100, seen
        game.key_down("w")
        try:
            flying = game.wait_screen("W to fly the ship, which costs life", life, label="flying")
            read_at = time.monotonic()
            # No window manager here: the focus moves only when a client moves it.
            x.xdotool("windowfocus", other_window)
            left_at = time.monotonic()
        finally:
            # The release goes to the other window; the game must not be left holding W.
            game.key_up("w")
        h.log("flying at %s, away %.2f s after the reading" % (flying, left_at - read_at))

        game.wait_screen("the help screen after the focus went to another window", help_screen, label="away-help")
        # What the ship may have spent between the reading and the focus change, a frame or two
        # either side (each at most the game time a frame can play), and a part of a life the HUD
        # does not show.
        allowed = (left_at - read_at + 2 * max(frame, MOST_FRAME_SECONDS)) * LIFE_PER_SECOND + 1
        away_seconds = max(LEAST_AWAY_SECONDS, (allowed + DRAIN_MARGIN) / LIFE_PER_SECOND)
        time.sleep(away_seconds)
        game.wait_screen("the help screen to stay while the player is away", help_screen, label="still-away")

        x.xdotool("windowfocus", game.window)
        time.sleep(BACK_FRAMES * frame)
        game.wait_screen("the help screen to stay when the focus comes back", help_screen, label="back")

        def playing(picture):
            seen = h.read_life_block(x, picture)
            return seen["life"] is not None, seen
        h.hold_until(game, "F1", "F1 to go on playing", playing, label="resumed")
        rest = h.wait_until_still(game, "the ship to rest after the pause")
        h.log("after %.1f s away: %s" % (away_seconds, rest))
        spent = flying["life"] - rest["life"]
        h.check(spent <= allowed,
                "life fell from %s to %s while the player was away for %.1f s (at most %.1f allowed)"
                % (flying["life"], rest["life"], away_seconds, allowed))
        h.quit_and_check_exit(game)
    finally:
        game.stop()
        if other is not None and other.poll() is None:
            other.kill()
            other.wait()


if __name__ == "__main__":
    h.main({"away": away})
