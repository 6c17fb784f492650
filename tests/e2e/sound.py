#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sound: the background drone plays on past its own end, starting again without a gap, from
the first start of the game (not only after a restart)."""

import os

import harness as h

# Pieces of the drone's first moments (seconds into it) that are looked for in the recording.
START_PROBES = (0.01, 0.02, 0.04)
PROBE_BYTES = 4096
# The drone lasts 30 seconds; its second round must have begun well within this.
SECOND_ROUND_TIMEOUT = 120


def background(x):
    drone = h.wav_frames(os.path.join(h.BUILD_DIR, "data", "soundSpace.wav"))[3]
    pieces = [drone[int(len(drone) * offset) // 4 * 4:][:PROBE_BYTES] for offset in START_PROBES]
    game = h.start_game(x, "sound")
    try:
        h.wait_for_hud(game, expect={"life": 100})

        def second_round():
            recording = game.recorded_sound()
            rounds = []
            for piece in pieces:
                first = recording.find(piece)
                second = recording.find(piece, first + 1) if first >= 0 else -1
                rounds.append((first, second))
            # The second round starts exactly one drone after the first: a loop, not a replay.
            again = all(second - first == len(drone) for first, second in rounds if second >= 0)
            return all(second >= 0 for _, second in rounds) and again, \
                "places of the drone's start in %d recorded bytes: %s" % (len(recording), rounds)
        h.wait_for("the drone to start its second round without a gap", second_round,
                   timeout=SECOND_ROUND_TIMEOUT, on_timeout=game.describe)
        h.check(game.alive(), "the game ended while the drone played" + game.describe())
        h.quit_and_check_exit(game)
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"background": background})
