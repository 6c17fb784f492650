#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Soak: the real game, built with the sanitizers, played through many games in one run.

Every screen and every switch, a resize and back, then game after game flown until life runs
out and started again with Enter, then every screen, switch and resize once more. At the end
Escape must end it with status 0 and nothing on standard error: no sanitizer report, no leak.
Resident memory must not grow from restart to restart."""

import os
import time

import harness as h
import rules
import screens

RESTARTS = 10
# Resident memory may grow by this much from the first restarts to the last: what a restart
# frees, the next game takes again.
RSS_SLACK_KB = 2048
# The growth is counted from the lowest of the first few readings. The first can stand some
# 3 MB above the rest, which then hold steady: what the first start and the opening tour hold
# (a window buffer the tour's resizes replaced, say) may be freed only after it. Memory that
# falls is never a leak.
BASELINE_READINGS = 3
# Every key the game reads as a switch; each is pressed twice, on and off again.
SWITCHES = ["F2", "F3", "F8", "F9", "F10", "f", "b", "l", "c"]
# The information screen is the picture alone.
INFO_FREE_REGIONS = [(0.0, 0.0, 1.0, 1.0)]
SAME_PICTURE = 12.0
# A smaller screen keeps frames cheap: each game flies about a thousand ticks (17 s) until
# life runs out, in as many frames as the machine draws meanwhile.
SCREEN = (800, 600)
HALF_WINDOW = (400, 300)
FLIGHT_TIMEOUT = 600


def memory_kb(game):
    """The game's resident memory, and the part of it shared with other processes: the window's
    pixel buffers, which the software driver shares with the X server."""
    figures = {}
    with open("/proc/%d/status" % game.proc.pid) as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "RssShmem"):
                figures[name] = int(value.split()[0])
    if "VmRSS" not in figures:
        raise h.CheckFailed("no VmRSS line for the game's process")
    return figures["VmRSS"], figures.get("RssShmem", 0)


def shows(reference, regions):
    """A test: the screen shows reference (a picture at screen size) in every region."""
    def test(picture):
        change = max(picture.crop_fraction(*r).difference(reference.crop_fraction(*r)) for r in regions)
        return change < SAME_PICTURE, "differs by %.1f" % change
    return test


def playing(picture):
    """The game view is back: the HUD's life block stands where it belongs."""
    placed, text = h.life_block_placed(picture)
    return placed, "no life block in place: %r" % text


def tour(game, pictures, label):
    """Every screen, every switch and a resize and back, each checked to have taken effect
    where a picture can tell."""
    poster_shown, info = pictures[:2]
    h.hold_until(game, "F1", "F1 to show the help poster", poster_shown, label=label + "-help")
    h.hold_until(game, "F1", "F1 again to leave the help poster", playing, label=label + "-help-off")
    h.hold_until(game, "F4", "F4 to show the information screen", shows(info, INFO_FREE_REGIONS),
                 label=label + "-info")
    h.hold_until(game, "F4", "F4 again to leave the information screen", playing, label=label + "-info-off")
    for key in SWITCHES:
        game.press(key)
        game.press(key)
    # The free camera: the right mouse button held while the mouse moves.
    game.mouse_down(3)
    try:
        h.turn_by_mouse(game, rules.PITCH_STEP_PIXELS, 0)
    finally:
        game.mouse_up(3)
    h.resize(game, *HALF_WINDOW)
    time.sleep(max(1.0, 3 * game.frame_seconds))
    h.resize(game, game.x.width, game.x.height)
    h.check(game.alive(), "the game ended during the tour" + game.describe())


def fly_until_game_over(game, game_over, label):
    """Nose up, away from the waste and the station, and full speed until life runs out."""
    for _ in range(2):
        h.turn_by_mouse(game, 0, -rules.PITCH_STEP_PIXELS)
    h.hold_until(game, "w", "life to run out and the game-over screen to show",
                 shows(game_over, [rules.GAME_OVER_FREE_REGION]), timeout=FLIGHT_TIMEOUT, label=label)


def soak(x):
    env = {}
    # The sanitizer build asks for a library to stay loaded in the game (see CMakeLists.txt).
    preload = os.environ.get("QUENDRA_GAME_LD_PRELOAD")
    if preload:
        env["LD_PRELOAD"] = preload
    # AddressSanitizer holds freed memory back (256 MB) to catch late uses, and that reserve
    # fills over the whole soak: the resident figure would grow for its sake. The soak watches
    # growth, so its game reuses freed memory at once; the suites before it keep the reserve.
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":quarantine_size_mb=0"
    game = h.start_game(x, "soak", extra_env=env)
    pictures = (screens.poster_shown_test(x, x.width, x.height),
                h.reference_picture(x, "spacewaste.jpg", x.width, x.height),
                h.reference_picture(x, "veraschenHD_edited_blurmotion.png", x.width, x.height))
    game_over = pictures[2]
    started = time.monotonic()
    try:
        game.wait_screen("the game view", playing, h.START_TIMEOUT, label="start")
        tour(game, pictures, "tour")
        # The long flights go faster without bloom and lens flare, in the cockpit view.
        for key in ("b", "f", "c"):
            game.press(key)
        memory = []
        for restart in range(1, RESTARTS + 1):
            fly_until_game_over(game, game_over, "game-over-%d" % restart)
            h.hold_until(game, "Return", "Enter to start game %d" % (restart + 1), playing,
                         label="restart-%d" % restart)
            time.sleep(max(1.0, 3 * game.frame_seconds))
            resident, shared = memory_kb(game)
            memory.append(resident)
            h.log("[soak] restart %d after %.0f s: resident %d kB, %d kB of it shared"
                  % (restart, time.monotonic() - started, resident, shared))
        # Every screen, switch and resize once more after all those games, for the sanitizers
        # and the leak check at exit. It comes after the last reading: the software renderer
        # frees what a finished batch of drawing used only when it reuses that batch's slot, so a
        # window buffer that a resize replaced can stay alive for as long as the game runs
        # (2 MB at this size, shared with the X server).
        tour(game, pictures, "tour-again")
        h.quit_and_check_exit(game)
        baseline = min(memory[:BASELINE_READINGS])
        h.check(memory[-1] - baseline <= RSS_SLACK_KB,
                "resident memory grew from %d kB in the first restarts to %d kB at restart %d (all: %r)"
                % (baseline, memory[-1], RESTARTS, memory))
        h.log("[soak] %d restarts in %.0f s; resident memory %d kB at restart 1, %d kB at restart %d"
              % (RESTARTS, time.monotonic() - started, memory[0], memory[-1], RESTARTS))
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"soak": {"run": soak, "screen": SCREEN}})
