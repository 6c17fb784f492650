# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer played through under Wine, as a player would use it.

Installs quendra-VERSION-win64.exe silently (/S) into a folder whose name is not ASCII, checks
what it put there and in the Start menu, starts the installed game from another folder (so it
must find its data beside itself), answers its question, waits for its first frame and ends it
with Escape; then uninstalls silently and waits until the folder, the Start-menu entry and the
registry entries are gone: nothing may be left behind.
Runs from the cross build's ctest, which gives it the run's Wine prefix (tests/windows).
"""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import CheckFailed, check, log, wait_for  # noqa: E402

INSTALL_FOLDER = "C:\\users\\Jörg\\Spiele\\Quendra"
START_MENU = "ProgramData/Microsoft/Windows/Start Menu/Programs/Quendra"
REGISTRY_KEYS = ("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quendra",
                 "HKLM\\Software\\The Quendra developers")
INSTALL_TIMEOUT = 120.0
# A drawn frame: some of the window is lit (the HUD's white letters, the stars, the ship).
LIT_SHARE = 0.002


def unix_path(windows_path):
    """Where a path on Wine's drive C: lies on this machine."""
    drive, rest = windows_path.split(":", 1)
    check(drive.upper() == "C", "not on drive C: %s" % windows_path)
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *rest.strip("\\").split("\\"))


def wine(x, *args, timeout=INSTALL_TIMEOUT):
    """Runs a Windows program to its end; returns its exit status."""
    return subprocess.run(["wine", *args], env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          timeout=timeout).returncode


def registry_has(x, key):
    return wine(x, "reg", "query", key) == 0


def installer_file():
    found = glob.glob(os.path.join(harness.BUILD_DIR, "quendra-*-win64.exe"))
    check(len(found) == 1, "one installer wanted in %s, found %r: make it with cpack (scripts/windows)"
          % (harness.BUILD_DIR, found))
    return found[0]


def install(x):
    folder = unix_path(INSTALL_FOLDER)
    check(not os.path.exists(folder), "%s is there before the installation" % folder)
    status = wine(x, installer_file(), "/S", "/D=" + INSTALL_FOLDER)
    check(status == 0, "the silent installation ended with status %d" % status)
    for part in ("quendra.exe", "Uninstall.exe", "LICENSE.txt", "README.md", "data/shaders", "data/Playtime.otf"):
        check(os.path.exists(os.path.join(folder, part)), "the installation has no %s in %s" % (part, folder))
    menu = os.path.join(os.environ["WINEPREFIX"], "drive_c", START_MENU)
    check(os.path.exists(os.path.join(menu, "Quendra.lnk")), "no Start-menu entry in %s" % menu)
    check(registry_has(x, REGISTRY_KEYS[0]), "the game is not in the list of installed programs")
    log("installed into %s" % folder)


def play_first_frame(x):
    """Starts the installed game from C:\\, answers No and waits for a drawn frame; Escape ends it."""
    program = INSTALL_FOLDER + "\\quendra.exe"
    game = subprocess.Popen(["wine", program], cwd=unix_path("C:\\"), env=x.env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        def shown(title):
            def probe():
                if game.poll() is not None:
                    raise CheckFailed("the installed game ended with status %s: %r"
                                      % (game.returncode, game.stdout.read()[-2000:]))
                for window in x.windows_named(title):
                    info = x.window_info(window)
                    if info["map"] == "IsViewable":
                        return True, info
                return False, "no viewable window titled %s" % title
            return probe
        box = wait_for("the question box", shown("Question"), harness.START_TIMEOUT)
        # Keys go to the window under the pointer; N is the box's key for No.
        x.xdotool("mousemove", str(box["x"] + box["width"] // 2), str(box["y"] + box["height"] // 2))
        x.xdotool("key", "n")
        window = wait_for("the game's window", shown("Quendra"), harness.START_TIMEOUT)

        def drawn():
            picture = x.screenshot().crop(window["x"], window["y"], window["width"], window["height"])
            lit = picture.bright_fraction()
            return lit >= LIT_SHARE, "lit share %.4f" % lit
        wait_for("the first frame", drawn, harness.START_TIMEOUT)
        log("the installed game drew its first frame")
        x.xdotool("mousemove", str(window["x"] + window["width"] // 2), str(window["y"] + window["height"] // 2))
        x.xdotool("key", "Escape")
        status = game.wait(timeout=harness.STEP_TIMEOUT)
        check(status == 0, "Escape ended the installed game with status %d" % status)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def uninstall(x):
    folder = unix_path(INSTALL_FOLDER)
    status = wine(x, INSTALL_FOLDER + "\\Uninstall.exe", "/S")
    check(status == 0, "the silent uninstallation ended with status %d" % status)
    # The uninstaller hands over to a copy of itself and returns at once: wait for its work.
    wait_for("the installation folder to go", lambda: (not os.path.exists(folder), sorted(os.listdir(folder))
                                                       if os.path.isdir(folder) else folder), INSTALL_TIMEOUT)
    menu = os.path.join(os.environ["WINEPREFIX"], "drive_c", START_MENU)
    wait_for("the Start-menu entry to go", lambda: (not os.path.exists(menu), menu), INSTALL_TIMEOUT)
    for key in REGISTRY_KEYS:
        wait_for("the registry key %s to go" % key, lambda: (not registry_has(x, key), key), INSTALL_TIMEOUT)
    log("uninstalled: nothing left behind")


def installer(x):
    # Whatever an earlier test left running in the prefix ends: the game's windows must come up
    # on this test's own X server.
    subprocess.run(["wineserver", "-k"], env=x.env, stderr=subprocess.DEVNULL)
    install(x)
    play_first_frame(x)
    uninstall(x)


if __name__ == "__main__":
    harness.main({"installer": installer})
