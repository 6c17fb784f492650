#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screens: F1 help poster and pause, F4 information screen, each and back to play. Sizes: the
help texts and the HUD whole and in their places in a full HD window and in one of 1280 x 720,
where the README's pictures of them are taken. Narrow: the help screen in a portrait window and
a square one."""

import os
import re
import time

import harness as h
import hudread

# A screen showing one of the game's pictures differs from that picture, scaled by ImageMagick,
# by about 3 to 6 per colour byte (filtering, JPEG decoding); the scene differs by over 20.
SAME_PICTURE = 12.0
# A still picture does not change at all between frames.
STILL = 0.05
# Frames to watch a screen that must hold still.
STILL_FRAMES = 4
# A standing screen is drawn once and the game idles, its ticks going on: a game that drew
# frame after frame kept a core busy. Share of a core it may use at most while watched.
MOST_IDLE_SHARE = 0.3

HELP_KEYS = ["'F2' for FrameTime ON/OFF", "'F3' for Line/Wire-Frame", "'F4' for SpaceWaste InfoScreen",
             "'F8' for Viewfrustum-Culling", "'F9' for Transparency", "'F10' for SkyBox animation on/off",
             "'B' for BLOOM-Effekt", "'F' for turning LENSFARE EFFECT ON/OF", "'L' for turning spotlights ON/OF",
             "'C' for changing the camera View"]
HELP_MOUSE = ["HOLD for free moving around with W;S;A;D", "Move the mouse to change the Ship direction",
              "HOLD for yaw-rotation with the mouse", "Press W/S Keys to move Forward/Backwards",
              "Press A/D Keys to move To Left/To Right", "Press UP-DOWN Keys to pitch",
              "Press LEFT-RIGHT Keys to roll", "Press 'R' to go home (reset to start)"]
# The smallest common window: the help texts and the HUD must be whole there too.
SMALL_WINDOW = (1280, 720)
# A portrait screen, and a square window in it: the help screen's narrow poster.
PORTRAIT_SCREEN = (1080, 1350)
SQUARE_WINDOW = (1024, 1024)
# X's dots per inch for a content scale of 1, and for a monitor of twice that density.
NORMAL_DPI = 96
HIGH_DPI = 192
# Room left around a text block's letters when it is cut out for reading or left out of a
# comparison with the poster, in pixels.
TEXT_PAD = 12


def normalise(text):
    # Tesseract tells a semicolon from a colon by a few pixels of its tail: both count as one.
    return re.sub(r"\s+", " ", text.replace("’", "'").replace("‘", "'").replace(";", ":"))


def missing_phrases(text, phrases):
    text = normalise(text)
    return [p for p in phrases if normalise(p) not in text]


def watch_still(game, seconds, label, live_key):
    """Two screenshots seconds apart must be the same picture, and the game must idle meanwhile
    instead of drawing it again and again. A hung game gives both, so live_key, a switch that acts
    on every screen, is held down in between: the caller checks its effect afterwards, which a
    game that stays stuck never shows."""
    first = game.screenshot()
    busy_before = game.cpu_seconds()
    game.key_down(live_key)
    try:
        time.sleep(seconds)
        second = game.screenshot()
    finally:
        game.key_up(live_key)
    busy = game.cpu_seconds() - busy_before
    h.log("%.2f s of processor time while the %s was watched for %.1f s" % (busy, label, seconds))
    h.check(busy <= MOST_IDLE_SHARE * seconds,
            "the game used %.2f s of processor time while the %s was watched for %.1f s: it does not idle"
            % (busy, label, seconds))
    change = first.difference(second, step=1)
    if change > STILL:
        game.keep(first, label + "-before")
        game.fail(second, label + "-after", "the %s changed by %.2f over %.1f s" % (label, change, seconds))
    return second


def crop_box(picture, box, pad=TEXT_PAD):
    left, top, right, bottom = box
    return picture.crop(left - pad, top - pad, right - left + 2 * pad, bottom - top + 2 * pad)


def poster_shown_test(x, width, height):
    """A test of a picture of the screen: the help poster fills a window of this size at the
    screen's top left, wherever the game's layout puts no help text."""
    poster = h.reference_picture(x, h.help_poster(width, height), width, height)
    keys_box = hudread.ink_box("help-keys", width, height)
    mouse_box = hudread.ink_box("help-mouse", width, height)
    # Right of the key list and above the mouse lines (the title), and the other way round; in a
    # small window the mouse lines stand below the key list, and only the first of them is left.
    free = [(keys_box[2] + TEXT_PAD, 0, width - keys_box[2] - TEXT_PAD, mouse_box[1] - TEXT_PAD),
            (0, keys_box[3] + TEXT_PAD, mouse_box[0] - TEXT_PAD, height - keys_box[3] - TEXT_PAD)]
    free = [r for r in free if r[2] > 0 and r[3] > 0]
    h.check(free, "no part of a %d x %d help screen is free of text" % (width, height))

    def test(picture):
        window = picture.crop(0, 0, width, height)
        change = max(window.crop(*r).difference(poster.crop(*r)) for r in free)
        return change <= SAME_PICTURE, "differs from the help poster by %.1f" % change
    return test


def help_screen_test(x, width, height):
    """The help screen in a window of this size at the screen's top left: the poster where no
    help text is, and every help line read where the game's layout puts it."""
    poster_shown = poster_shown_test(x, width, height)
    keys_box = hudread.ink_box("help-keys", width, height)
    mouse_box = hudread.ink_box("help-mouse", width, height)

    def test(picture):
        shown, seen = poster_shown(picture)
        if not shown:
            return False, seen
        window = picture.crop(0, 0, width, height)
        keys = x.ocr(crop_box(window, keys_box))
        mouse = x.ocr(crop_box(window, mouse_box))
        missing = missing_phrases(keys, HELP_KEYS) + missing_phrases(mouse, HELP_MOUSE)
        return not missing, "help texts without %r; read %r / %r" % (missing, keys, mouse)
    return test


def hud_placed(width, height, scale=1.0):
    """Both HUD blocks stand exactly where the game's layout puts them in a window of this size
    at the screen's top left, on a monitor of this content scale. (Their figures need not read:
    a full HD sky has stars behind them.)"""
    def test(picture):
        window = picture.crop(0, 0, width, height)
        window.content_scale = scale
        blocks = [hudread.read_block(window, block) for block in (hudread.STATUS, hudread.LIFE)]
        return all(b.placed for b in blocks), " || ".join(b.text for b in blocks)
    return test


def sizes(x):
    game = h.start_game(x, "sizes")
    docs = h.docs_screenshot_dir()
    small = "%dx%d" % SMALL_WINDOW
    try:
        game.wait_screen("both HUD blocks in their places", hud_placed(x.width, x.height), h.START_TIMEOUT, label="hud")
        h.hold_until(game, "F1", "F1 to show every help line", help_screen_test(x, x.width, x.height), label="help")
        x.save_small_png(os.path.join(docs, "help-screen-%dx%d.png" % (x.width, x.height)))

        h.resize(game, *SMALL_WINDOW)
        game.wait_screen("every help line at %s" % small, help_screen_test(x, *SMALL_WINDOW), label="help-small")
        x.save_small_png(os.path.join(docs, "help-screen-%s.png" % small), window=game.window)
        h.hold_until(game, "F1", "F1 to bring back the game with both HUD blocks in their places at %s" % small,
                     hud_placed(*SMALL_WINDOW), label="hud-small")
        x.save_small_png(os.path.join(docs, "hud-%s.png" % small), window=game.window)

        h.resize(game, x.width, x.height)
        game.wait_screen("both HUD blocks in their places at full size again", hud_placed(x.width, x.height),
                         label="hud-again")
        h.quit_and_check_exit(game)
    finally:
        game.stop()

    # A monitor at twice the usual density (X's Xft.dpi of 192, which GLFW reads as a content
    # scale of 2): the HUD is drawn larger, where the layout puts it for that scale.
    x.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", "Xft.dpi:\t%d\n" % HIGH_DPI)
    game = h.start_game(x, "sizes-scaled")
    try:
        game.wait_screen("both HUD blocks at the size and places of a content scale of 2",
                         hud_placed(x.width, x.height, HIGH_DPI / NORMAL_DPI), h.START_TIMEOUT, label="hud-scaled")
        x.save_small_png(os.path.join(docs, "hud-%dx%d-scale-2.png" % (x.width, x.height)))
        h.quit_and_check_exit(game)
    finally:
        game.stop()


def narrow(x):
    """The help screen in a portrait window and in a square one: the poster of narrow windows,
    its title and ship where the layout puts no text, and every help line read over it."""
    game = h.start_game(x, "narrow")
    try:
        h.wait_for_hud(game)
        portrait = (x.width, x.height)
        h.hold_until(game, "F1", "F1 to show every help line over the narrow poster at %dx%d" % portrait,
                     help_screen_test(x, *portrait), label="help-portrait")
        x.save_small_png(os.path.join(h.artifact_dir("narrow"), "help-screen-%dx%d.png" % portrait))
        h.resize(game, *SQUARE_WINDOW)
        game.wait_screen("every help line over the narrow poster at %dx%d" % SQUARE_WINDOW,
                         help_screen_test(x, *SQUARE_WINDOW), label="help-square")
        x.save_small_png(os.path.join(h.artifact_dir("narrow"), "help-screen-%dx%d.png" % SQUARE_WINDOW),
                         window=game.window)
        h.quit_and_check_exit(game)
    finally:
        game.stop()


def screens(x):
    game = h.start_game(x, "screens")
    info_picture = h.reference_picture(x, "spacewaste.jpg", x.width, x.height)
    try:
        hud = h.wait_for_hud(game)
        frame = h.frame_seconds(hud)

        help_screen = help_screen_test(x, x.width, x.height)
        h.hold_until(game, "F1", "F1 to show the help poster with the help texts", help_screen, label="help")
        game.wait_screen("the help screen to stay after F1 is let go", help_screen, label="help-kept")
        # F2 switches the measured frame time off: the HUD shows it as a fixed 1000 ms once the
        # help screen is gone, proof that the game read its keys while its picture held still.
        watch_still(game, max(3.0, STILL_FRAMES * frame), "help screen", "F2")

        def playing_again(picture):
            seen = h.read_life_block(x, picture)
            return seen["life"] is not None, seen
        h.hold_until(game, "F1", "F1 again to bring back the game with its HUD", playing_again, label="help-off")
        h.wait_for_hud(game, "both HUD blocks, with the fixed frame time F2 set on the help screen",
                       timeout=h.STEP_TIMEOUT, expect={"frametime": 1000})

        def measured_frame_time(picture):
            frametime = h.read_status_block(x, picture)["frametime"]
            return frametime not in (None, 1000), frametime
        h.hold_until(game, "F2", "F2 to give back the measured frame time", measured_frame_time, label="frametime")

        def info_screen(picture):
            change = picture.difference(info_picture)
            return change < SAME_PICTURE, "differs from the information picture by %.1f" % change
        h.hold_until(game, "F4", "F4 to show the information screen", info_screen, label="info")
        game.wait_screen("the information screen to stay after F4 is let go", info_screen, label="info-kept")
        h.hold_until(game, "F4", "F4 again to bring back the game with its HUD", playing_again, label="info-off")
        h.wait_for_hud(game, "both HUD blocks after the information screen", timeout=h.STEP_TIMEOUT)

        # Escape works on any screen: here from the information screen.
        h.hold_until(game, "F4", "F4 to show the information screen again", info_screen, label="info-again")
        h.quit_and_check_exit(game, "on the information screen")
    finally:
        game.stop()


if __name__ == "__main__":
    h.main({"screens": screens, "sizes": {"run": sizes, "screen": (1920, 1080)},
            "narrow": {"run": narrow, "screen": PORTRAIT_SCREEN}})
