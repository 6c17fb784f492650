#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up: the full-screen question, its answers, and a start with no box to ask with."""

import os
import tempfile

import harness as h


def answer_no(x):
    game = h.Game(x, "startup-no")
    try:
        text = game.wait_for_question()
        h.check("RUN IN FULLSCREEN?" in text.replace("’", ""), "question box text reads %r" % text)
        game.answer_question("No")
        window = game.wait_for_window()
        info = x.window_info(window)
        h.check((info["width"], info["height"]) == (x.width, x.height),
                "window is %sx%s, the screen %dx%d" % (info["width"], info["height"], x.width, x.height))
        # Without a window manager GLFW makes a full-screen window override-redirect.
        h.check(info["override_redirect"] == "no", "the windowed game looks full screen: %s" % info)
        h.check(not x.windows_named("Question"), "the question box is still open after the answer")
        game.focus()
        h.wait_for_hud(game)
        h.quit_and_check_exit(game)
    finally:
        game.stop()


def answer_yes(x):
    game = h.Game(x, "startup-yes")
    try:
        game.wait_for_question()
        game.answer_question("Yes")
        window = game.wait_for_window()
        info = x.window_info(window)
        props = x.window_properties(window)
        h.check((info["x"], info["y"], info["width"], info["height"]) == (0, 0, x.width, x.height),
                "full-screen window geometry %s on a %dx%d screen" % (info, x.width, x.height))
        h.check(info["override_redirect"] == "yes" and "_NET_WM_BYPASS_COMPOSITOR(CARDINAL) = 1" in props,
                "the window is not full screen: %s\n%s" % (info, props))
        game.focus()
        h.wait_for_hud(game)
        h.quit_and_check_exit(game)
    finally:
        game.stop()


def no_box_program(x):
    # The X server offers no usable font for SDL's own box and PATH holds no zenity;
    # standard input is not a terminal, so nobody could answer a console question either.
    with tempfile.TemporaryDirectory() as empty_bin:
        game = h.Game(x, "startup-no-box", extra_env={"PATH": empty_bin})
        try:
            window = game.wait_for_window(timeout=h.STEP_TIMEOUT)
            info = x.window_info(window)
            h.check((info["width"], info["height"]) == (x.width, x.height) and info["override_redirect"] == "no",
                    "expected a screen-sized window, not full screen: %s" % info)
            h.check(not x.windows_named("Question"), "a question box appeared after all")
            game.focus()
            h.wait_for_hud(game)
            h.quit_and_check_exit(game)
        finally:
            game.stop()


if __name__ == "__main__":
    h.main({"no": answer_no, "yes": answer_yes, "no-box": {"run": no_box_program, "font_path": h.NO_FONTS}})
