# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built quendra binary from outside, as a player would, in a private Xvfb.

Everything goes through real X: xdotool for keys, mouse buttons and window events,
ImageMagick's import for screenshots, the game's own glyphs for the figures it writes (exact
reading, see hudread.py) and tesseract for the other texts, SDL's disk audio driver for the
sound, and the process's console output and exit status.
Every wait has a deadline; a failed check says what it saw and where its screenshot is.
The X server, the game and the pictures have modules of their own (xserver.py, game.py,
pictures.py, over checks.py); this one holds the HUD reading, the sounds, the running of a
scenario and the steps the scenarios share, and hands on the others' names.
"""

import os
import re
import subprocess
import sys
import time
import traceback

import hudread
from checks import (ARTIFACT_ROOT, BUILD_DIR, EXPECTED_CONSOLE, EXPECTED_STDERR, FIELD_SEED, KEY_UP_FRAMES,  # noqa: F401
                    KEY_UP_SECONDS, NO_FONTS, POLL_INTERVAL, SCREEN_HEIGHT, SCREEN_WIDTH, START_TIMEOUT, STEP_TIMEOUT,
                    STILL_FRAMES, CheckFailed, artifact_dir, check, docs_screenshot_dir, frame_seconds, log, wait_for)
from game import Game  # noqa: F401
from pictures import Picture, dark_text, dim_text, white_text  # noqa: F401
from xserver import XServer  # noqa: F401


# ---------------------------------------------------------------------------------------------
# HUD reading

def read_figures(x, picture, labels):
    """Reads "label: number" lines of the HUD exactly (see hudread): a figure counts only when
    the picture given and a second screenshot taken right after both show it, each read exactly;
    anything else is None, and the caller looks again with its next screenshot.
    picture: the game window (a whole screenshot, or its crop when the window is smaller).
    labels: key -> the label as the HUD writes it, colon included.
    Returns key -> int or None, and under "text" what was read, for failure messages."""
    wanted = {key: hudread.slot_for_label(label) for key, label in labels.items()}
    first = read_exactly(picture, wanted)
    figures = {key: first[key] for key in labels}
    text = first["text"]
    if any(value is not None for value in figures.values()):
        second = read_exactly(second_screenshot(x, picture), wanted)
        for key in labels:
            if figures[key] != second[key]:
                if figures[key] is not None:
                    text += " || %s %s, then %s" % (key, figures[key], second[key])
                figures[key] = None
    figures["text"] = text
    return figures


def read_exactly(picture, wanted):
    """One exact reading of the wanted (block, slot) figures, each block read once per picture."""
    readings = getattr(picture, "hud_readings", None)
    if readings is None:
        readings = picture.hud_readings = {}
    found, texts = {}, []
    for key, (block, slot) in wanted.items():
        if block.name not in readings:
            readings[block.name] = hudread.read_block(picture, block)
        reading = readings[block.name]
        found[key] = reading.figures[slot]
        if reading.text not in texts:
            texts.append(reading.text)
    found["text"] = " || ".join(texts)
    return found


def second_screenshot(x, picture):
    """The same part of the screen, taken again now; one per picture however often it is read."""
    again = getattr(picture, "second_screenshot", None)
    if again is None:
        again = x.screenshot().crop(picture.origin[0], picture.origin[1], picture.width, picture.height)
        picture.second_screenshot = again
    return again


def read_life_block(x, picture):
    """Life, collected count and distance from the HUD's top-right block, or None where unread."""
    return read_figures(x, picture, {"life": "Life:", "collected": "Collected waste:",
                                     "distance": "Distance from basis:"})


def read_status_block(x, picture):
    return read_figures(x, picture, {"culled": "Culled Objects:", "frametime": "Frametime:"})


def read_score_line(x, picture):
    """The game-over lines: "points" and "cubes" from "you got N points for M cubes! ...", and
    "again" when the line under it ("Press ENTER TO START AGAIN, OR ESC TO EXIT") is there too.
    Read exactly in the picture and in a second screenshot, like the HUD figures."""
    first, second = (hudread.read_block(p, hudread.GAME_OVER) for p in (picture, second_screenshot(x, picture)))
    score = {key: first.figures[key] if first.figures[key] == second.figures[key] else None
             for key in ("points", "cubes")}
    score["again"] = 1 in first.lines and 1 in second.lines
    score["text"] = first.text + ("" if first.text == second.text else " || then " + second.text)
    return score


def life_block_placed(picture):
    """Whether the HUD's top-right block stands exactly where a game window of the picture's size
    puts it: some line of it fits there exactly, its figure read or not. Returns (bool, text)."""
    reading = hudread.read_block(picture, hudread.LIFE)
    return reading.placed, reading.text


# ---------------------------------------------------------------------------------------------
# Sound recording: SDL's disk driver writes the raw mixed stream. The game's one mixer channel
# plays each WAV at full volume, so its samples reach the recording unchanged.

def wav_frames(path):
    import wave
    with wave.open(path, "rb") as w:
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), w.readframes(w.getnframes())


def contains_sound(recording, samples, probe_offsets=(0.25, 0.5, 0.75), probe_bytes=4096):
    """True when pieces of samples occur byte for byte in the recording."""
    found = 0
    for offset in probe_offsets:
        start = int(len(samples) * offset) // 4 * 4
        piece = samples[start:start + probe_bytes]
        if piece and piece.count(piece[:4]) < len(piece) // 4 and piece in recording:
            found += 1
    return found


# ---------------------------------------------------------------------------------------------
# Running a scenario


def run(name, scenario, font_path=None, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """Runs scenario(x) in its own X server; exit status 0 when every check held."""
    x = None
    started = time.monotonic()
    try:
        x = XServer(screen[0], screen[1], font_path=font_path)
        log("[%s] X server %s" % (name, x.display))
        scenario(x)
    except Exception as failure:  # noqa: BLE001 - every failure is reported the same way
        log("[%s] FAILED after %.0f s: %s" % (name, time.monotonic() - started, failure))
        if not isinstance(failure, CheckFailed):
            traceback.print_exc()
        return 1
    finally:
        if x is not None:
            x.stop()
    log("[%s] passed in %.0f s" % (name, time.monotonic() - started))
    return 0


def main(scenarios):
    """scenarios: name -> function(x), or a dict with "run" and optionally "font_path" and
    "screen" (width, height). Runs the named ones, or all."""
    wanted = sys.argv[1:] or list(scenarios)
    status = 0
    for name in wanted:
        entry = scenarios[name]
        entry = entry if isinstance(entry, dict) else {"run": entry}
        status |= run(name, entry["run"], entry.get("font_path"),
                      entry.get("screen", (SCREEN_WIDTH, SCREEN_HEIGHT)))
    sys.exit(status)


# ---------------------------------------------------------------------------------------------
# Common steps

def start_game(x, name, answer="No", **kwargs):
    """Starts the game, answers its question box and waits for its window."""
    game = Game(x, name, **kwargs)
    try:
        game.wait_for_question()
        game.answer_question(answer)
        game.wait_for_window()
        game.focus()
    except BaseException:
        game.stop()
        raise
    return game


def wait_for_hud(game, what="the scene with both HUD blocks", timeout=START_TIMEOUT, expect=None):
    """Waits until both HUD blocks read, and the figures match expect (a dict) if given."""
    def test(picture):
        life = read_life_block(game.x, picture)
        status = read_status_block(game.x, picture)
        seen = {"life": life["life"], "collected": life["collected"], "distance": life["distance"],
                "culled": status["culled"], "frametime": status["frametime"],
                "text": life["text"] + " || " + status["text"]}
        complete = all(seen[k] is not None for k in ("life", "collected", "distance", "culled", "frametime"))
        matches = all(seen[k] == v for k, v in (expect or {}).items())
        return complete and matches, seen
    hud = game.wait_screen(what, test, timeout, label="hud")
    game.frame_seconds = frame_seconds(hud)
    return hud


def quit_and_check_exit(game, where=""):
    """Ends the game with Escape and checks that it ended cleanly: status 0, a healthy console."""
    status = quit_with_escape(game)
    # A sanitizer's report, or the game's own last words, tell why.
    check(status == 0, "Escape %sended the game with status %s; its last lines on stderr: %r"
          % (where + " " if where else "", status, game.errors()[-20:]))
    game.check_console_healthy()


def quit_with_escape(game, timeout=STEP_TIMEOUT):
    """Holds Escape until the program ends; returns its exit status."""
    game.key_down("Escape")
    try:
        return game.wait_exit(timeout)
    finally:
        if game.x.proc.poll() is None:
            game.x.xdotool("keyup", "Escape", check_status=False)


def resize(game, width, height):
    """Makes the game's window width x height (its top left stays at the screen's)."""
    game.x.xdotool("windowsize", game.window, str(width), str(height))

    def probe():
        info = game.x.window_info(game.window)
        return (info["width"], info["height"]) == (width, height), info
    wait_for("the window at %dx%d" % (width, height), probe)
    # With no window manager keys go to the window under the pointer.
    game.x.xdotool("mousemove", str(width // 2), str(height // 2))


def ship_region(picture):
    """Where the chase camera shows the ship, in the middle of the screen."""
    return picture.crop_fraction(0.35, 0.35, 0.3, 0.4)


def scene_region(picture):
    """The 3D scene below the two HUD blocks."""
    return picture.crop_fraction(0.0, 0.16, 1.0, 0.84)


def hold_until(game, keys, what, test, timeout=STEP_TIMEOUT, label=None, keep_holding=0.0):
    """Holds keys (xdotool names, or ("mouse", n)) until test(picture) holds, then lets go.
    With keep_holding, the keys stay down that many seconds more and test must still hold."""
    keys = [keys] if isinstance(keys, (str, tuple)) else list(keys)
    pressed = []
    try:
        for key in keys:
            if isinstance(key, tuple):
                game.mouse_down(key[1])
            else:
                game.key_down(key)
            pressed.append(key)
        seen = game.wait_screen(what, test, timeout, label=label)
        if keep_holding > 0:
            time.sleep(keep_holding)
            picture = game.screenshot()
            ok, seen = test(picture)
            if not ok:
                game.fail(picture, (label or "held") + "-held", "no longer %s while still held: %s" % (what, seen))
        return seen
    finally:
        for key in reversed(pressed):
            if game.x.proc.poll() is None:
                if isinstance(key, tuple):
                    game.x.xdotool("mouseup", str(key[1]), check_status=False)
                else:
                    game.key_up(key, check_status=False)


def turn_by_mouse(game, dx, dy):
    """Moves the pointer off the window centre once and waits until the game has taken the
    motion (its window puts the pointer back to the centre once it has seen it move)."""
    if dx == 0 and dy == 0:
        return
    cx, cy = game.x.width // 2, game.x.height // 2
    game.x.xdotool("mousemove", str(cx + dx), str(cy + dy))

    def centred():
        out = game.x.xdotool("getmouselocation")
        m = re.search(r"x:(\d+) y:(\d+)", out)
        where = (int(m.group(1)), int(m.group(2))) if m else None
        return where == (cx, cy), where
    wait_for("the game to take the mouse motion", centred)


def still_for(game, seconds=None):
    """A test helper: feed it what the screen shows (a value that compares with ==), and it says
    whether that has stayed the same for STILL_FRAMES game frames (at least seconds, when
    given). Two screenshots a poll apart may show the same frame when frames are slow."""
    span = max(STILL_FRAMES * game.frame_seconds, seconds or 0.0)
    state = {"value": None, "since": None}

    def same_since(value):
        now = time.monotonic()
        if value is None or value != state["value"]:
            state["value"], state["since"] = value, now
            return False
        return now - state["since"] >= span
    return same_since


def wait_until_still(game, what="the ship to come to rest", timeout=STEP_TIMEOUT):
    """Waits until life and distance on the HUD have stayed the same for a few frames."""
    unchanged = still_for(game)

    def test(picture):
        hud = read_life_block(game.x, picture)
        now = (hud["life"], hud["distance"])
        return unchanged(None if None in now else now), hud
    return game.wait_screen(what, test, timeout, label="still")


def help_poster(width, height):
    """The help poster the game shows in a window of this size: its own for windows narrower
    than 3:2."""
    return "quendra_poster_helpscreen_narrow.png" if 2 * width < 3 * height else "quendra_poster_helpscreen.png"


def reference_picture(x, data_file, width, height):
    """One of the game's pictures scaled to width x height by ImageMagick, for comparison."""
    path = os.path.join(BUILD_DIR, "data", data_file)
    blob = subprocess.run(["convert", path, "-resize", "%dx%d!" % (width, height), "-depth", "8", "ppm:-"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60).stdout
    if not blob:
        raise CheckFailed("could not read the game's picture %s" % path)
    return Picture.from_ppm(blob)
