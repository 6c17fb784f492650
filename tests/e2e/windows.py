#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows game (scripts/windows) played under Wine with the same tools as the Linux one:
Windows' own question box (MessageBoxW, drawn by Wine) read and answered, the HUD, a burst of W
that spends as much life and goes as far as on Linux, the help screen and back, Escape; and a
shader that does not build, whose message comes in Windows' own error box and ends the game with
status 255 (the -1 of a fatal end). The game is started from a folder named in letters beyond
ASCII and finds its data beside itself, as from C:\\Users\\Jörg\\Spiele\\Quendra.

QUENDRA_WINDOWS_BUILD names the Windows build folder (quendra.exe with its data folder); the
HUD reader's helpers come from the native build that runs the scenarios (QUENDRA_BUILD_DIR)."""

import os
import shutil
import subprocess
import tempfile
import time

import harness as h
import pace
import screens

WINDOWS_BUILD = os.path.abspath(os.environ.get("QUENDRA_WINDOWS_BUILD", os.path.join(h.BUILD_DIR, "..", "build-windows", "game")))
# One Wine prefix for every scenario: a fresh one takes about ten seconds to set up.
WINE_PREFIX = os.path.join(h.BUILD_DIR, "wine-prefix")
# Wine's sound goes to ALSA: a null device gives it one on a machine without sound hardware.
NULL_SOUND = """pcm.!default { type plug slave.pcm "nullsink" }
pcm.nullsink { type null }
"""
# A player's folder: "Jörg/Spiele/Quendra".
PLAYERS_FOLDER = os.path.join("J\u00f6rg", "Spiele", "Quendra")
ERROR_BOX_TITLE = "Quendra: error"
# exit(-1) as Windows reports it, and Wine's own status with it.
FATAL_STATUS = 255


def wine_env():
    sound_config = os.path.join(h.BUILD_DIR, "wine-null-sound.conf")
    with open(sound_config, "w") as out:
        out.write(NULL_SOUND)
    return {
        "WINEPREFIX": WINE_PREFIX,
        "WINEDEBUG": "-all",
        # No offer to install .NET or the HTML engine, and no desktop menu entries made.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        "ALSA_CONFIG_PATH": "/usr/share/alsa/alsa.conf:" + sound_config,
    }


def make_prefix(x):
    """Sets the prefix up before the first game: Wine's words about it (on standard error) would
    count as the game's."""
    if os.path.isfile(os.path.join(WINE_PREFIX, "system.reg")):
        return
    env = dict(x.env, **wine_env())
    for command in (["wineboot", "--init"], ["wineserver", "--wait"]):
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)


def end_wine(x):
    """Ends what a run leaves behind in the prefix (its wineserver and helper programs)."""
    subprocess.run(["wineserver", "-k"], env=dict(x.env, **wine_env()), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


class PlayersFolder:
    """The Windows build seen through a folder named as a player's might be, below a fresh
    folder, which is also the working directory: it has no data folder, so the game must find
    its own beside its program."""

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="quendra-wine-")
        folder = os.path.join(self.root, PLAYERS_FOLDER)
        os.makedirs(os.path.dirname(folder))
        os.symlink(WINDOWS_BUILD, folder)
        self.program = os.path.join(folder, "quendra.exe")
        self.cwd = os.path.join(self.root, "elsewhere")
        os.makedirs(self.cwd)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)


def start(x, name, program, cwd, answer):
    """Starts the Windows game under Wine, reads its question box and answers it with the key
    of the button, "y" or "n" (the buttons' words are too small to find them by reading)."""
    check_build()
    make_prefix(x)
    game = h.Game(x, name, extra_env=wine_env(), program=program, cwd=cwd, command=["wine", program])
    try:
        read_box(game, "Question", ("FULLSCREEN?",), "question box")
        press_in_box(game, answer)
    except BaseException:
        stop(x, game)
        raise
    return game


def read_box(game, title, wanted, what):
    text = game.wait_for_box(title, wanted, what, letters=h.dark_text)
    h.log("%s reads %r" % (what, text))
    return text


def press_in_box(game, key):
    """With no window manager keys go to the window under the pointer: the box's."""
    _, info, _ = game.box
    game.x.xdotool("mousemove", str(info["x"] + info["width"] // 2), str(info["y"] + info["height"] // 2))
    game.press(key)


def stop(x, game):
    game.stop()
    end_wine(x)


def check_build():
    program = os.path.join(WINDOWS_BUILD, "quendra.exe")
    h.check(os.path.isfile(program) and os.path.isdir(os.path.join(WINDOWS_BUILD, "data")),
            "no Windows build with its data at %s (scripts/windows makes it; QUENDRA_WINDOWS_BUILD names it)"
            % WINDOWS_BUILD)


def playing(x):
    with PlayersFolder() as players:
        # Full screen: the window is the screen, where the HUD reader finds it (a window of Wine's
        # own has a frame around it and need not fit the screen).
        game = start(x, "windows-playing", players.program, players.cwd, "y")
        try:
            window = game.wait_for_window()
            info = x.window_info(window)
            h.check((info["x"], info["y"], info["width"], info["height"]) == (0, 0, x.width, x.height),
                    "full-screen window geometry %s on a %dx%d screen" % (info, x.width, x.height))
            game.focus()
            hud = h.wait_for_hud(game, expect={"life": 100, "collected": 0, "distance": 0})
            h.log("first HUD under Wine: %s" % hud)
            check_burst(game)

            help_screen = screens.help_screen_test(x, x.width, x.height)
            h.hold_until(game, "F1", "F1 to show the help poster with the help texts", help_screen, label="help")
            game.wait_screen("the help screen to stay after F1 is let go", help_screen, label="help-kept")

            def playing_again(picture):
                seen = h.read_life_block(x, picture)
                return seen["life"] is not None, seen
            h.hold_until(game, "F1", "F1 again to bring back the game with its HUD", playing_again, label="help-off")
            h.quit_and_check_exit(game)
        finally:
            stop(x, game)


def check_burst(game):
    """The burst of the pace scenario, nose up and W held: life and distance at rest as planned
    there, which the Linux game meets."""
    for _ in range(2):
        h.turn_by_mouse(game, 0, -pace.PITCH_STEP_PIXELS)
    game.key_down("w")
    time.sleep(pace.HOLD_SECONDS)
    game.key_up("w")
    time.sleep(pace.HOLD_SECONDS + 1.0)
    rest = pace.figures_at_rest(game)
    h.log("burst of W under Wine: %s" % rest)
    planned = {"life": pace.LIFE_PER_HELD_SECOND * pace.HOLD_SECONDS,
               "distance": pace.UNITS_PER_HELD_SECOND_SQUARED * pace.HOLD_SECONDS ** 2}
    spent = {"life": 100 - rest["life"], "distance": rest["distance"]}
    for figure in ("life", "distance"):
        h.check(abs(spent[figure] - planned[figure]) <= pace.AGREEMENT * planned[figure],
                "%s: %s under Wine, %.0f as on Linux" % (figure, spent[figure], planned[figure]))


def error_box(x):
    """A shader that does not build, in a data folder where the game is started: no console
    (standard output is a pipe), so the message comes in Windows' own box."""
    with PlayersFolder() as players:
        shaders = os.path.join(players.cwd, "data", "shaders")
        os.makedirs(shaders)
        with open(os.path.join(shaders, "vbo_vao.frag"), "w") as broken:
            broken.write("#version 330 core\nvoid main() { this is no shader }\n")
        game = start(x, "windows-error-box", players.program, players.cwd, "n")
        try:
            read_box(game, ERROR_BOX_TITLE, ("Failed", "compile", "shader"), "error box")
            game.keep(x.screenshot(), "error-box")
            h.check("Failed to compile shader" in game.console(),
                    "the console lacks the fatal line: %r" % game.console())
            h.check(game.alive(), "the game ended before its box was closed")
            # OK is the box's only button.
            press_in_box(game, "Return")
            status = game.wait_exit()
            h.check(status == FATAL_STATUS, "closing the error box ended the game with status %s, not %d"
                    % (status, FATAL_STATUS))
        finally:
            stop(x, game)


def program_resources(x):
    """quendra.exe carries the asset generator's icon, every size of it, and its version as the
    native build's project has it; it is a program of the desktop's kind (no console window)."""
    check_build()
    with open(os.path.join(WINDOWS_BUILD, "quendra.exe"), "rb") as exe:
        program = exe.read()
    icons = os.path.join(h.BUILD_DIR, "icons", "hicolor")
    for size in sorted(os.listdir(icons)):
        with open(os.path.join(icons, size, "apps", "quendra.png"), "rb") as png:
            h.check(png.read() in program, "quendra.exe lacks the %s icon" % size)
    version = project_version()
    for key, value in (("ProductName", "Quendra"), ("ProductVersion", version), ("FileVersion", version)):
        entry = (key + "\0").encode("utf-16-le")
        h.check(entry in program and value.encode("utf-16-le") in program[program.index(entry):][:200],
                "quendra.exe's version information lacks %s %s" % (key, value))
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(WINDOWS_BUILD, "quendra.exe")],
                          stdout=subprocess.PIPE, timeout=60).stdout.decode(errors="replace")
    h.check("(Windows GUI)" in dump, "quendra.exe is not a program of the desktop's kind")


def project_version():
    with open(os.path.join(h.BUILD_DIR, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.strip().split("=", 1)[1]
    raise h.CheckFailed("no project version in the native build's CMakeCache.txt")


if __name__ == "__main__":
    h.main({"playing": playing, "error-box": error_box, "resources": program_resources})
