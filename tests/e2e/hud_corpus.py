#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The HUD reader against frames whose figures are known: it may leave a figure unread, but it
must never return a wrong one.

- Real frames from the game's own drawFrame (quendra_hud_frames) at several window sizes, with
  waste moved right behind the figures, random sky, bloom, lens flare and transparency.
- The same frames with white stars and streaks painted behind the text, and with the few
  pixels painted white that another digit would add where a figure's digit is (a 0 closed into
  an 8, say). The HUD is pure white, so a pure white background pixel shows pure white whether
  text covers it or not: painting white is exactly what a white thing behind the text shows.
- Screenshots of the real game at its start, where life, collected waste and distance are known.
"""

import math
import random
import subprocess
import time

import harness as h
import hudread

# (width, height, seed, HUD frames, game-over frames). Odd sizes put the glyphs at other
# sub-pixel phases; 640 x 640 has the layout shrink the text and move it down.
CORPUS = [(1024, 1024, 1, 60, 0), (1600, 1024, 2, 40, 20), (1280, 960, 3, 40, 0), (1111, 1000, 4, 40, 5),
          (640, 640, 5, 30, 0)]
SCREEN = (1600, 1100)
PAINTED_VARIANTS = 3
# Per HUD frame, this many frames with one digit turned into another by painting, and the most
# pixels such a change may take. The reader's promise ends at its rival margin: where more pixels
# than that, painted exactly where two digits differ, complete the other digit, the other digit
# explains the line better than the drawn one (11 pixels turn a 3 into a 6 at 640 x 640), and no
# reader could tell them apart.
CHANGED_DIGITS = 4
CHANGE_PIXELS = hudread.RIVAL_PIXELS
# On the drawn frames most figures must be read: a reader that reads nothing is no reader. The
# corpus puts waste behind the figures on purpose.
LEAST_READ_SHARE = 0.6
# Seconds of the real game's start view to read (the sky changes pictures every 4.5 s).
START_VIEW_SECONDS = 15.0
UNREAD_KEPT = 10

BLOCKS = {"hud": (hudread.STATUS, hudread.LIFE), "gameover": (hudread.GAME_OVER,)}


def frames(x, width, height, seed, hud_frames, game_over_frames):
    """(figures, picture) for every frame the generator draws."""
    proc = subprocess.Popen(["./tests/e2e/quendra_hud_frames", str(width), str(height), str(seed),
                             str(hud_frames), str(game_over_frames)], cwd=h.BUILD_DIR, env=x.env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        while True:
            header = proc.stdout.readline().decode().split()
            if not header:
                break
            fields = []
            while len(fields) < 4:
                fields += proc.stdout.readline().split()
            w, hgt = int(fields[1]), int(fields[2])
            rgb = proc.stdout.read(w * hgt * 3)
            figures = {}
            for key, value in (kv.split("=") for kv in header[2:]):
                if ":" in value:  # a place: pixel size, x, y
                    pixels, px, py = value.split(":")
                    figures[key] = (int(pixels), hudread.f32(float(px)), hudread.f32(float(py)))
                else:
                    figures[key] = int(value)
            figures["kind"] = header[1]
            yield figures, h.Picture(w, hgt, rgb)
    finally:
        status = proc.wait()
        errors = proc.stderr.read().decode(errors="replace")
        h.check(status == 0, "quendra_hud_frames %dx%d ended with %s: %s" % (width, height, status, errors[-500:]))


class Tally:
    def __init__(self, name):
        self.name = name
        self.read = self.unread = 0
        self.wrong = []
        self.kept = 0

    def check(self, figures, picture, label):
        """Reads every block of the frame; figures: key -> the figure drawn (absent: unknown)."""
        for block in BLOCKS[figures["kind"]]:
            reading = hudread.read_block(picture, block)
            for key, value in reading.figures.items():
                if key not in figures:
                    continue
                if value is None:
                    self.unread += 1
                    if self.kept < UNREAD_KEPT:
                        self.kept += 1
                        picture.save_png("%s/unread-%s.png" % (h.artifact_dir("hud-corpus"), label))
                elif value != figures[key]:
                    path = "%s/wrong-%s.png" % (h.artifact_dir("hud-corpus"), label)
                    picture.save_png(path)
                    self.wrong.append("%s: %s read %s, drawn %s (%s; %s)"
                                      % (label, key, value, figures[key], reading.text, path))
                else:
                    self.read += 1

    def summary(self):
        total = self.read + self.unread + len(self.wrong)
        return "%s: %d figures, %d read, %d unread (%.0f %%), %d wrong" % (
            self.name, total, self.read, self.unread, 100.0 * self.unread / max(1, total), len(self.wrong))


def painted_white(picture, pixels):
    rgb = bytearray(picture.rgb)
    for px, py in pixels:
        if 0 <= px < picture.width and 0 <= py < picture.height:
            i = (py * picture.width + px) * 3
            rgb[i:i + 3] = b"\xff\xff\xff"
    return h.Picture(picture.width, picture.height, bytes(rgb))


def stars_and_streaks(picture, rng):
    """White stars and one-pixel streaks (bright edges of waste) across the HUD's bands."""
    band = int(0.16 * picture.height)
    pixels = []
    for _ in range(rng.randint(5, 40)):
        cx, cy = rng.randrange(picture.width), rng.randrange(band)
        if rng.random() < 0.7:
            pixels += [(cx, cy)] + ([(cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)]
                                    if rng.random() < 0.4 else [])
        else:
            length, angle = rng.randint(5, 60), rng.uniform(0, math.pi)
            pixels += [(int(cx + math.cos(angle) * s), int(cy + math.sin(angle) * s)) for s in range(length)]
    return painted_white(picture, pixels)


def digit_changes(picture, block, figures):
    """For each digit of the block's figures and each other digit: the pixels that must turn
    white for the other digit's certainly full pixels all to be white there, when at most
    CHANGE_PIXELS. Laid out where the game drew the block."""
    pixels, bx, by = figures[block.name + "place"]
    font = hudread.load_font(pixels)
    texts = ["".join(part if kind == "text" else str(figures[part]) for kind, part in line) for line in block.lines]
    pen = (bx + 1.0) * picture.width / 2.0 - {"left": 0, "right": 1, "center": 0.5}[block.align] * max(
        font.width(t) for t in texts)
    first_baseline = (1.0 - by) * picture.height / 2.0
    mask = hudread.ColourMask(picture, block.colour, 0, picture.height)
    changes = []
    for i, (text, template) in enumerate(zip(texts, block.lines)):
        baseline = first_baseline + i * font.line_step
        label = len(template[0][1]) if template[0][0] == "text" else 0
        x = pen
        for j, c in enumerate(text):
            for other in "0123456789" if j >= label and c.isdigit() else "":
                glyph = font.glyphs[other]
                left, top = x + glyph.left, math.floor(baseline) - glyph.top
                masks = font.masks(other, left - math.floor(left), baseline - math.floor(baseline))
                need = [(math.floor(left) - 1 + col, top - 1 + k)
                        for k, row in enumerate(masks.full) for col in range(glyph.width + 3)
                        if (row >> (8 * col)) & 1 and not (mask.row(top - 1 + k) >> (8 * (math.floor(left) - 1 + col))) & 1]
                if other != c and 0 < len(need) <= CHANGE_PIXELS:
                    changes.append(need)
            x += font.glyphs[c].advance
    return changes


def start_view(x, tally):
    """Reads the real game's start view for a while: life 100, nothing collected, at the station."""
    game = h.start_game(x, "hud-corpus-game")
    try:
        h.wait_for_hud(game, expect={"life": 100, "collected": 0, "distance": 0})
        deadline = time.monotonic() + START_VIEW_SECONDS
        n = 0
        while time.monotonic() < deadline:
            n += 1
            tally.check({"kind": "hud", "life": 100, "collected": 0, "distance": 0}, game.screenshot(),
                        "start-%d" % n)
        h.quit_and_check_exit(game)
    finally:
        game.stop()


def reader(x):
    drawn, stars, changed, game = (Tally("drawn frames"), Tally("white stars and streaks painted behind"),
                                   Tally("a digit's difference to another painted white"), Tally("game start"))
    rng = random.Random(7)
    reading = 0.0
    count = 0
    for width, height, seed, hud_frames, game_over_frames in CORPUS:
        for n, (figures, picture) in enumerate(frames(x, width, height, seed, hud_frames, game_over_frames)):
            label = "%dx%d-%d" % (width, height, n)
            t = time.monotonic()
            drawn.check(figures, picture, label)
            reading += time.monotonic() - t
            count += 1
            if figures["kind"] != "hud":
                continue
            for v in range(PAINTED_VARIANTS):
                stars.check(figures, stars_and_streaks(picture, rng), "%s-stars-%d" % (label, v))
            changes = [c for block in BLOCKS["hud"] for c in digit_changes(picture, block, figures)]
            for v, pixels in enumerate(rng.sample(changes, min(CHANGED_DIGITS, len(changes)))):
                changed.check(figures, painted_white(picture, pixels), "%s-changed-%d" % (label, v))
    for tally in (drawn, stars, changed):
        h.log(tally.summary())
    h.log("%d drawn frames read in %.3f s on average" % (count, reading / max(1, count)))
    start_view(x, game)
    h.log(game.summary())
    wrong = drawn.wrong + stars.wrong + changed.wrong + game.wrong
    h.check(not wrong, "wrong figures:\n  " + "\n  ".join(wrong))
    share = drawn.read / max(1, drawn.read + drawn.unread)
    h.check(share >= LEAST_READ_SHARE, "only %.0f %% of the drawn figures read" % (100 * share))
    h.check(game.read > 0, "the start view never read: %s" % game.summary())


if __name__ == "__main__":
    h.main({"reader": {"run": reader, "screen": SCREEN}})
