#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed game: `cmake --install` of the build into a fresh prefix, moved elsewhere
afterwards, and started from an empty folder, so that it can only find its data through its own
place; the files the installation puts there for the desktop: the menu entry, the software
metadata and the icons, each checked by the validators of the desktop's own tools; a fatal error
shown in a box when no terminal shows the console; and the Debian package, checked by lintian."""

import configparser
import glob
import os
import struct
import subprocess
import tempfile

import harness as h
import rules
import screens

CMAKE = os.environ.get("QUENDRA_CMAKE", "cmake")
CPACK = os.path.join(os.path.dirname(CMAKE), "cpack") if os.path.dirname(CMAKE) else "cpack"
# What the Debian package must hold besides the data: the game where Debian keeps games, its
# manual page, change log and machine-readable copyright.
PACKAGE_FILES = ("./usr/games/quendra", "./usr/share/man/man6/quendra.6.gz", "./usr/share/doc/quendra/changelog.gz",
                 "./usr/share/doc/quendra/copyright", "./usr/share/quendra/Playtime.otf")
# The hicolor sizes the asset generator draws the icon at.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# PNG colour type of pictures with an alpha channel: the icon's disc stands on transparency.
PNG_RGBA = 6
# The box a fatal start-up error is shown in without a terminal, and the status the game then
# ends with (-1, as its manual page says).
ERROR_BOX_TITLE = "Quendra: error"
FATAL_STATUS = 255


def install(into):
    """Installs the build into the prefix into; returns it."""
    result = subprocess.run([CMAKE, "--install", h.BUILD_DIR, "--prefix", into], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=300)
    h.check(result.returncode == 0, "cmake --install failed (%d): %s"
            % (result.returncode, result.stdout.decode(errors="replace")[-2000:]))
    return into


def installed_game(x):
    with tempfile.TemporaryDirectory() as tmp:
        # Installed in one place and moved to another: the game must follow its own place.
        prefix = os.path.join(tmp, "moved")
        os.rename(install(os.path.join(tmp, "installed")), prefix)
        elsewhere = os.path.join(tmp, "elsewhere")
        os.mkdir(elsewhere)
        data = os.path.join(prefix, "share", "quendra")
        background = h.wav_frames(os.path.join(data, "soundSpace.wav"))[3]

        game = h.start_game(x, "installed-game", program=os.path.join(prefix, "bin", "quendra"), cwd=elsewhere)
        try:
            # Shaders, models, shapes, the sky and the font: the scene with its HUD.
            h.wait_for_hud(game)
            # Sounds.
            h.wait_for("the background loop in the sound recording",
                       rules.recorded(game, background, rules.BACKGROUND_PROBES, "the background loop"))

            # Pictures: the help poster on F1, its title and ship where no text covers them (a
            # black screen would pass for its dark parts). The installed copy is the build's.
            h.hold_until(game, "F1", "F1 to show the help poster", screens.poster_shown_test(x, x.width, x.height),
                         label="help")
            h.quit_and_check_exit(game)
        finally:
            game.stop()
        h.check(os.listdir(elsewhere) == [], "the game wrote into the folder it was started from: %s"
                % os.listdir(elsewhere))


def error_box(x):
    """A fatal error with no terminal to show it in, as when started from the desktop menu: the
    installed game with a shader that does not build in a data folder where it is started."""
    with tempfile.TemporaryDirectory() as tmp:
        prefix = install(os.path.join(tmp, "prefix"))
        here = os.path.join(tmp, "here")
        os.makedirs(os.path.join(here, "data", "shaders"))
        with open(os.path.join(here, "data", "shaders", "vbo_vao.frag"), "w") as broken:
            broken.write("#version 330 core\nvoid main() { this is not glsl }\n")

        # The harness starts the game with no terminal on standard input or output.
        game = h.Game(x, "error-box", program=os.path.join(prefix, "bin", "quendra"), cwd=here)
        try:
            game.wait_for_question()
            game.answer_question("No")
            text = game.wait_for_box(ERROR_BOX_TITLE, ("Failed", "compile", "shader", "OK"), "error box")
            game.keep(x.screenshot(), "error-box")
            h.check("Failed to compile shader" in game.console(),
                    "the console lacks the message the box shows (%r): %r" % (text, game.console()))
            shown = [w for w in x.windows_named("Quendra") if x.window_info(w)["map"] == "IsViewable"]
            h.check(not shown, "the game's window still shows over the box: %s" % shown)
            h.check(game.alive(), "the game ended before the box was closed" + game.describe())
            game.click_box_button("OK")
            status = game.wait_exit()
            h.check(status == FATAL_STATUS, "closing the box ended the game with status %s, not %d%s"
                    % (status, FATAL_STATUS, game.describe()))
        finally:
            game.stop()


def debian_package(x):
    """The Debian package cpack builds from this build: lintian finds nothing to report, the game
    stands where Debian keeps games, with its manual page, change log and copyright, and, unpacked
    into a folder, it starts from there and finds its data."""
    with tempfile.TemporaryDirectory() as tmp:
        made = subprocess.run([CPACK, "-G", "DEB", "--config", os.path.join(h.BUILD_DIR, "CPackConfig.cmake"),
                               "-B", tmp], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        h.check(made.returncode == 0, "cpack failed (%d): %s" % (made.returncode,
                                                              made.stdout.decode(errors="replace")[-2000:]))
        packages = glob.glob(os.path.join(tmp, "*.deb"))
        h.check(len(packages) == 1, "cpack made %s" % packages)
        package = packages[0]

        lint = subprocess.run(["lintian", "--fail-on", "error,warning", package], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=600)
        report = lint.stdout.decode(errors="replace")
        faults = [line for line in report.splitlines() if line[:2] in ("E:", "W:")]
        h.check(lint.returncode == 0 and not faults, "lintian reports on %s:\n%s" % (os.path.basename(package), report))

        listing = subprocess.run(["dpkg-deb", "--contents", package], stdout=subprocess.PIPE, timeout=60)
        files = {line.split()[-1] for line in listing.stdout.decode().splitlines()}
        for wanted in PACKAGE_FILES:
            h.check(wanted in files, "the package lacks %s" % wanted)
        h.check(not any(f.startswith("./usr/bin/") for f in files), "the package still has a /usr/bin")

        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg-deb", "--extract", package, root], check=True, timeout=120)
        elsewhere = os.path.join(tmp, "elsewhere")
        os.mkdir(elsewhere)
        game = h.start_game(x, "package-game", program=os.path.join(root, "usr", "games", "quendra"), cwd=elsewhere)
        try:
            h.wait_for_hud(game)
            h.quit_and_check_exit(game)
        finally:
            game.stop()


def png_header(path):
    """Width, height and colour type from a PNG's header chunk."""
    with open(path, "rb") as f:
        head = f.read(26)
    h.check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is no PNG picture" % path)
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def validate(tool, path):
    result = subprocess.run(tool + [path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    h.check(result.returncode == 0, "%s does not pass %s:\n%s"
            % (path, " ".join(tool), result.stdout.decode(errors="replace")))


def installed_files(x):
    with tempfile.TemporaryDirectory() as tmp:
        prefix = install(os.path.join(tmp, "prefix"))
        game = os.path.join(prefix, "bin", "quendra")
        h.check(os.access(game, os.X_OK), "no program at %s" % game)

        # The whole data tree the build made, and nothing else.
        def files_below(folder):
            return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, names in os.walk(folder) for f in names)
        built = [f for f in files_below(os.path.join(h.BUILD_DIR, "data")) if f != ".assets.stamp"]
        installed = files_below(os.path.join(prefix, "share", "quendra"))
        h.check(installed == built, "installed data differs from the build's: missing %s, extra %s"
                % (sorted(set(built) - set(installed))[:10], sorted(set(installed) - set(built))[:10]))

        # The manual page and the change log and copyright, as the Debian package has them.
        for document in ("share/man/man6/quendra.6.gz", "share/doc/quendra/changelog.gz",
                         "share/doc/quendra/copyright"):
            h.check(os.path.isfile(os.path.join(prefix, document)), "no %s in the installation" % document)

        entries = glob.glob(os.path.join(prefix, "share", "applications", "*.desktop"))
        metainfo = glob.glob(os.path.join(prefix, "share", "metainfo", "*.metainfo.xml"))
        h.check(len(entries) == 1 and len(metainfo) == 1, "desktop entries %s, metadata %s" % (entries, metainfo))
        validate(["desktop-file-validate"], entries[0])
        validate(["appstreamcli", "validate", "--no-net"], metainfo[0])
        app_id = os.path.basename(metainfo[0])[:-len(".metainfo.xml")]
        h.check(os.path.basename(entries[0]) == app_id + ".desktop",
                "the desktop entry %s is not named after the metadata's %s" % (entries[0], app_id))

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(entries[0])
        h.check(entry["Desktop Entry"]["Exec"].split()[0] == os.path.basename(game),
                "the menu entry starts %r, not the installed %s" % (entry["Desktop Entry"]["Exec"], game))
        icon = entry["Desktop Entry"]["Icon"]
        for size in ICON_SIZES:
            path = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", icon + ".png")
            h.check(os.path.isfile(path), "no %dx%d icon %s" % (size, size, path))
            h.check(png_header(path) == (size, size, PNG_RGBA),
                    "%s is %s, not a %dx%d picture with alpha" % (path, png_header(path), size, size))


if __name__ == "__main__":
    h.main({"game": installed_game, "files": installed_files, "error-box": error_box, "package": debian_package})
