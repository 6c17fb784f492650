#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Signals: Ctrl+C in the terminal (SIGINT to the game's process group) and SIGTERM (kill, a
desktop session closing) end the game as closing its window does: exit status 0, a clean console."""

import os
import signal

import harness as h


def ended_by(x, name, send):
    game = h.start_game(x, name)
    try:
        # Any figure read shows the game is past its set-up and drawing frames.
        game.wait_screen("the game drawing its HUD",
                         lambda p: (h.read_status_block(x, p)["culled"] is not None, "no figure read"),
                         label="hud")
        send(game.proc.pid)
        status = game.wait_exit()
        h.check(status == 0, "%s ended the game with status %s%s" % (name, status, game.describe()))
        game.check_console_healthy()
    finally:
        game.stop()


def signals(x):
    ended_by(x, "sigint", lambda pid: os.killpg(pid, signal.SIGINT))
    ended_by(x, "sigterm", lambda pid: os.kill(pid, signal.SIGTERM))


if __name__ == "__main__":
    h.main({"signals": signals})
