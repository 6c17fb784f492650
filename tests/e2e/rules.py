#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rules and sound: waste flown into away from the station is counted, flying costs life until
the game is over, the score line, the crash sound, Enter to start again and Escape to quit, with
the background loop recorded while playing."""

import os

import harness as h
import pilot

SAME_PICTURE = 12.0
OTHER_CAMERA = 25.0
# Mouse travel for one pitch step: 0.01 rad per pixel, at most a quarter of the half height.
PITCH_STEP_PIXELS = 80
# Parts of the game-over picture that its text does not cover.
GAME_OVER_FREE_REGION = (0.0, 0.0, 1.0, 0.7)
# The smallest common window: the score lines must be whole there too.
SMALL_WINDOW = (1280, 720)
# Seconds of the background loop's start that must be in the recording.
BACKGROUND_PROBES = (0.01, 0.02, 0.04)


def recorded(game, samples, probes, what):
    def probe():
        found = h.contains_sound(game.recorded_sound(), samples, probes)
        return found == len(probes), "%d of %d pieces of %s found in %d recorded bytes" % (
            found, len(probes), what, len(game.recorded_sound()))
    return probe


def rules(x):
    game = h.start_game(x, "rules")
    docs = h.docs_screenshot_dir()
    background = h.wav_frames(os.path.join(h.BUILD_DIR, "data", "soundSpace.wav"))[3]
    crash = h.wav_frames(os.path.join(h.BUILD_DIR, "data", "finalcrash02.wav"))[3]
    game_over_picture = h.reference_picture(x, "veraschenHD_edited_blurmotion.png", x.width, x.height)
    try:
        hud = h.wait_for_hud(game, expect={"life": 100, "collected": 0})
        h.wait_for("the background loop in the sound recording",
                   recorded(game, background, BACKGROUND_PROBES, "the background loop"))

        # Bloom and lens flare off and the cockpit view keep frames cheap for the long flight.
        for key, what in (("b", "bloom off"), ("f", "lens flare off"), ("c", "the cockpit view")):
            before = game.screenshot()
            h.hold_until(game, key, "%s to turn %s" % (key, what),
                         lambda p: (h.ship_region(p).difference(h.ship_region(before)) > 1.0, "no change"),
                         label="setup-" + key)

        # Out in the field a piece of waste flown into counts on the HUD.
        collected = pilot.fly_into_waste(game)["collected"]

        # R takes the ship home, the count stays.
        def home(picture):
            figures = h.read_life_block(x, picture)
            return (figures["life"], figures["collected"], figures["distance"]) == (100, collected, 0), figures
        h.hold_until(game, "r", "R to bring the ship home with %d collected" % collected, home, label="home")

        # Nose up, away from the waste field and the station, then full speed until life runs out:
        # every moving frame costs 0.1 life.
        for _ in range(2):
            h.turn_by_mouse(game, 0, -PITCH_STEP_PIXELS)

        def game_over(picture):
            change = picture.crop_fraction(*GAME_OVER_FREE_REGION).difference(
                game_over_picture.crop_fraction(*GAME_OVER_FREE_REGION))
            return change < SAME_PICTURE, "differs from the game-over picture by %.1f" % change
        h.hold_until(game, "w", "life to run out and the game-over screen to show", game_over,
                     timeout=600, label="game-over")

        def score_line(picture):
            score = h.read_score_line(x, picture)
            figures = (score["points"], score["cubes"])
            return None not in figures and score["again"], (figures, score["text"])
        figures, text = game.wait_screen("the score line on the game-over screen", score_line, label="score")
        h.check(figures == (100 * collected, collected),
                "score line says %s points for %s cubes after collecting %d: %r"
                % (figures[0], figures[1], collected, text))
        x.save_small_png(os.path.join(docs, "game-over-%dx%d.png" % (x.width, x.height)))

        # In the smallest common window the score lines are smaller, and still read whole.
        h.resize(game, *SMALL_WINDOW)

        def small_score_line(picture):
            return score_line(picture.crop(0, 0, *SMALL_WINDOW))
        small, text = game.wait_screen("the score line at %dx%d" % SMALL_WINDOW, small_score_line, label="score-small")
        h.check(small == figures, "the score line in the small window says %s: %r" % (small, text))
        x.save_small_png(os.path.join(docs, "game-over-%dx%d.png" % SMALL_WINDOW), window=game.window)
        h.resize(game, x.width, x.height)
        h.wait_for("the crash sound in the recording", recorded(game, crash, (0.2, 0.5), "the crash sound"))

        # Enter starts again: full life, nothing collected, and the background loop once more.
        recording_before = len(game.recorded_sound())
        def fresh_game(picture):
            figures = h.read_life_block(x, picture)
            return (figures["life"], figures["collected"]) == (100, 0), figures
        h.hold_until(game, "Return", "Enter to start again with life 100 and 0 collected", fresh_game,
                     label="restart")

        def background_again():
            after = game.recorded_sound()[recording_before:]
            found = h.contains_sound(after, background, BACKGROUND_PROBES)
            return found == len(BACKGROUND_PROBES), "%d pieces found in %d bytes since Enter" % (found, len(after))
        h.wait_for("the background loop again after the restart", background_again)

        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    # Wide enough for the score line's 45-pixel letters.
    h.main({"rules": {"run": rules, "screen": (1600, 1024)}})
