# SPDX-License-Identifier: GPL-3.0-or-later
"""A pilot that flies the ship into a piece of waste, seeing only the screen.

It looks from the cockpit with the wireframe view (F3): there the sky is gone and every piece of
waste is a small cluster of coloured lines on black. It turns the nose with one mouse motion onto
the biggest piece that motion can reach (else the piece nearest its line of flight), flies
towards it in bursts of W, aims again after each burst, and reads the HUD once the piece has
left the middle of the view.
"""

import math
import time

import harness as h

# The cockpit camera sits at ship-local (0, 0.5, 1.88) and looks at (0, 1.55, 10) with a
# 60-degree vertical field of view: the nose's line of flight lies below the middle of the screen.
HALF_FIELD_OF_VIEW = math.radians(30)
COCKPIT_TILT = math.atan2(1.55 - 0.5, 10 - 1.88)
# The mouse turns the ship by 0.01 radian per pixel the pointer stands off the window centre;
# the game drops a motion beyond half the half-width (turn) or a quarter of the half-height (pitch).
RADIANS_PER_PIXEL = 0.01
TURN_WINDOW, PITCH_WINDOW = 0.5, 0.25
# With nothing ahead, look this far to the side and try again.
SEARCH_TURN_PIXELS = 50
SEARCH_TURNS = 12

# In the wireframe view waste lines are drawn in their texture colours; the windshield's lines
# stay darker than this on every channel.
WASTE_LEVEL = 75
CELL = 8
# A single lit cell is where windshield lines cross; waste covers at least two.
SMALLEST_PIECE = 2
# The view below the HUD and above the cockpit's lower frame, as shares of the screen height.
FIELD_TOP, FIELD_BOTTOM = 0.16, 0.93
# In the cockpit the wireframe view is nearly black; the sky makes the normal view far brighter.
WIREFRAME_MEAN = 5.0
NORMAL_MEAN = 10.0

# The game runs 60 ticks a second at any frame rate. Holding W for s seconds builds a speed of
# 18 s (0.3 a tick), and the ship glides to rest in as many ticks again: it goes about 90 s^2
# units (45 s^2 held, 45 s^2 gliding) and spends 12 s life (0.1 for each of the 120 s ticks it
# moves). The game sees a key once a frame, so a hold counts to within a frame either way.
UNITS_PER_HELD_SECOND_SQUARED = 90.0
LIFE_PER_HELD_SECOND = 12.0
# A piece of waste d units ahead covers about (SIZE_AT_ONE_UNIT / d)^2 cells of the view; pieces
# differ in size, so this only guesses. A burst goes half the guessed way (no further than
# LONGEST_BURST_DISTANCE, no shorter than SHORTEST_BURST_DISTANCE): long bursts cost less life
# for the way they make, and half the way leaves room for the aim to be mended.
SIZE_AT_ONE_UNIT = 500.0
SHORTEST_BURST_DISTANCE = 30.0
LONGEST_BURST_DISTANCE = 150.0
# Two seconds build a speed that moves the ship 3 units a tick: less than the ship and a piece of
# waste together, so the ship cannot pass through what it flies into between two ticks.
LONGEST_BURST_SECONDS = 2.0
# Below this much life a burst could end the game: the pilot goes home (R) to refill first.
RESERVE_LIFE = 15.0
# While the piece aimed at is still ahead, it stays this close to the aim point after a burst.
STILL_AHEAD_PIXELS = 120
MOST_BURSTS = 30


class Cockpit:
    """Screen geometry of the cockpit view."""

    def __init__(self, width, height):
        self.cx, self.cy = width // 2, height // 2
        self.focal = (height / 2) / math.tan(HALF_FIELD_OF_VIEW)
        self.aim = (width / 2, height / 2 + self.focal * math.tan(COCKPIT_TILT))

    def off_aim(self, piece):
        return math.hypot(piece[0] - self.aim[0], piece[1] - self.aim[1])

    def turn(self, piece):
        dx = math.atan((piece[0] - self.aim[0]) / self.focal) / RADIANS_PER_PIXEL
        dy = math.atan((piece[1] - self.aim[1]) / self.focal) / RADIANS_PER_PIXEL
        return int(round(dx)), int(round(dy))

    def reachable(self, piece):
        """Whether one mouse motion turns the nose onto piece."""
        dx, dy = self.turn(piece)
        return abs(dx) <= int(self.cx * TURN_WINDOW) and abs(dy) <= int(self.cy * PITCH_WINDOW)

    def mouse_offset(self, piece):
        """The pointer offset that turns the nose onto piece in one frame, or as far as one
        motion goes."""
        dx, dy = self.turn(piece)
        limit_x, limit_y = int(self.cx * TURN_WINDOW), int(self.cy * PITCH_WINDOW)
        return max(-limit_x, min(limit_x, dx)), max(-limit_y, min(limit_y, dy))


def waste_pieces(picture):
    """(x, y, cells) of every cluster of lit cells in the view, x and y its middle in pixels."""
    cols, rows = picture.width // CELL, picture.height // CELL
    px, width = picture.rgb, picture.width
    lit = set()
    for r in range(int(rows * FIELD_TOP), int(rows * FIELD_BOTTOM)):
        for c in range(cols):
            # Every second row and column of the cell is enough for lines at least 1 pixel wide
            # drawn across it in clusters.
            if any(max(px[i], px[i + 1], px[i + 2]) >= WASTE_LEVEL
                   for y in range(r * CELL, (r + 1) * CELL, 2)
                   for i in range((y * width + c * CELL) * 3, (y * width + (c + 1) * CELL) * 3, 6)):
                lit.add((r, c))
    pieces, seen = [], set()
    for first in lit:
        if first in seen:
            continue
        seen.add(first)
        stack, cells = [first], []
        while stack:
            r, c = stack.pop()
            cells.append((r, c))
            for n in ((r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
                if n in lit and n not in seen:
                    seen.add(n)
                    stack.append(n)
        if len(cells) >= SMALLEST_PIECE:
            ys, xs = [r for r, _ in cells], [c for _, c in cells]
            pieces.append(((min(xs) + max(xs) + 1) * CELL / 2, (min(ys) + max(ys) + 1) * CELL / 2, len(cells)))
    return pieces


def field_mean(picture):
    return picture.crop_fraction(0.0, FIELD_TOP, 1.0, FIELD_BOTTOM - FIELD_TOP).mean()


def set_wireframe(game, on):
    def test(picture):
        mean = field_mean(picture)
        return (mean < WIREFRAME_MEAN) if on else (mean > NORMAL_MEAN), "view brightness %.1f" % mean
    h.hold_until(game, "F3", "F3 to turn the wireframe view %s" % ("on" if on else "off"), test,
                 label="wireframe-" + ("on" if on else "off"))


def wait_at_rest(game):
    """Waits until the ship has glided to a stop: the pieces of waste in view stay where they
    are. (Not the whole view: a spinning part of the station can be in sight.)"""
    unchanged = h.still_for(game)

    def test(picture):
        return unchanged(sorted(waste_pieces(picture))), "waste still moving in the view"
    game.wait_screen("the ship to come to rest", test, label="rest")


def burst_seconds(cells):
    """The hold that takes the ship about half way to a piece covering cells cells."""
    guessed = SIZE_AT_ONE_UNIT / math.sqrt(max(cells, 1))
    distance = max(SHORTEST_BURST_DISTANCE, min(LONGEST_BURST_DISTANCE, guessed / 2))
    return min(LONGEST_BURST_SECONDS, math.sqrt(distance / UNITS_PER_HELD_SECOND_SQUARED))


def read_hud(game):
    """Leaves the wireframe view and reads the HUD."""
    set_wireframe(game, False)
    return h.wait_for_hud(game, "the HUD after a burst towards a piece of waste", timeout=h.STEP_TIMEOUT)


def go_home(game, hud):
    """R: back at the station with full life, to fly out again."""
    h.log("life %s is low: home to refill" % hud["life"])

    def home(picture):
        figures = h.read_life_block(game.x, picture)
        return (figures["life"], figures["distance"]) == (100, 0), figures
    h.hold_until(game, "r", "R to bring the ship home with full life", home, label="refill")


def fly_into_waste(game):
    """From the cockpit view, flies into waste until the HUD counts one; returns the HUD figures.
    Leaves the normal view on."""
    cockpit = Cockpit(game.x.width, game.x.height)
    life = h.wait_for_hud(game, "the HUD before the flight", timeout=h.STEP_TIMEOUT)["life"]
    set_wireframe(game, True)
    wait_at_rest(game)
    aimed_at = []
    turns = 0
    for burst in range(MOST_BURSTS):
        pieces = waste_pieces(game.screenshot())
        if not pieces:
            h.check(turns < SEARCH_TURNS, "no waste in sight after turning all round; aimed at %s" % aimed_at)
            h.turn_by_mouse(game, SEARCH_TURN_PIXELS, 0)
            turns += 1
            wait_at_rest(game)
            continue
        # The biggest piece one motion can aim at is likely the nearest: the shortest flight,
        # the least life spent. Otherwise the one nearest the line of flight.
        reachable = [p for p in pieces if cockpit.reachable(p)]
        target = max(reachable, key=lambda p: p[2]) if reachable else min(pieces, key=cockpit.off_aim)
        aimed_at.append((int(target[0]), int(target[1]), target[2]))
        seconds = burst_seconds(target[2])
        h.log("burst %d of %.2f s (about %.0f units, %.1f life) at (x, y, cells) %s"
              % (burst + 1, seconds, UNITS_PER_HELD_SECOND_SQUARED * seconds ** 2,
                 LIFE_PER_HELD_SECOND * seconds, aimed_at[-1]))
        h.turn_by_mouse(game, *cockpit.mouse_offset(target))
        game.key_down("w")
        time.sleep(seconds)
        game.key_up("w")
        life -= LIFE_PER_HELD_SECOND * seconds
        wait_at_rest(game)

        ahead = any(cockpit.off_aim(p) < STILL_AHEAD_PIXELS for p in waste_pieces(game.screenshot()))
        if ahead and life - LIFE_PER_HELD_SECOND * LONGEST_BURST_SECONDS > RESERVE_LIFE:
            continue
        # The piece is behind: taken in, or passed; or life runs low. The HUD, drawn only in the
        # normal view, tells.
        hud = read_hud(game)
        if hud["collected"] >= 1:
            h.log("collected after %d bursts aimed at %s: %s" % (burst + 1, aimed_at, hud))
            return hud
        life = hud["life"]
        if life - LIFE_PER_HELD_SECOND * LONGEST_BURST_SECONDS <= RESERVE_LIFE:
            go_home(game, hud)
            life = 100
        set_wireframe(game, True)
        wait_at_rest(game)
    raise h.CheckFailed("no waste collected after %d bursts aimed at (x, y, cells) %s" % (MOST_BURSTS, aimed_at))
