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

# Holding W for s seconds over n frames builds a speed that moves the ship 1.5 s units a frame
# (0.3 speed a frame, 5 units a second for each unit of speed); it then glides about n frames
# more to rest. So a burst takes the ship about 1.5 s n units and costs 0.2 n life (0.1 life
# for each frame it moves): how far it goes and what it costs depend on the frame rate.
STEP_PER_HOLD_SECOND = 1.5
LIFE_PER_HELD_FRAME = 0.2
# A piece of waste d units ahead covers about (SIZE_AT_ONE_UNIT / d)^2 cells of the view; pieces
# differ in size, so this only guesses. A burst goes half the guessed way (no further than
# LONGEST_BURST_DISTANCE, no shorter than SHORTEST_BURST_DISTANCE): long bursts cost less life
# for the way they make, and half the way leaves room for the aim to be mended.
SIZE_AT_ONE_UNIT = 500.0
SHORTEST_BURST_DISTANCE = 30.0
LONGEST_BURST_DISTANCE = 150.0
# Two seconds keep each frame's step shorter than the ship and a piece of waste together, so the
# ship cannot jump over what it flies into.
LONGEST_BURST_SECONDS = 2.0
# Until the HUD has shown what a burst cost, frames are taken to be as fast as they get here
# (the cockpit's wireframe view is cheap): a short first burst.
FASTEST_FRAME_SECONDS = 0.015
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


class Throttle:
    """How long to hold W for one burst, from what the bursts so far cost in life."""

    def __init__(self, life):
        self.frame_seconds = FASTEST_FRAME_SECONDS
        self.life = life
        self.held = 0.0
        self.readings = 0

    def burst_seconds(self, cells):
        """The hold that takes the ship about half way to a piece covering cells cells."""
        guessed = SIZE_AT_ONE_UNIT / math.sqrt(max(cells, 1))
        distance = max(SHORTEST_BURST_DISTANCE, min(LONGEST_BURST_DISTANCE, guessed / 2))
        # A hold of s seconds over s / frame frames goes 1.5 s (s / frame) units.
        seconds = math.sqrt(distance * self.frame_seconds / STEP_PER_HOLD_SECOND)
        return min(LONGEST_BURST_SECONDS, seconds)

    def held_for(self, seconds):
        self.held += seconds

    def life_read(self, life):
        """The HUD's life after the bursts held since the last reading: their frame count tells
        the frame time. The HUD shows whole units, so a burst that cost under one unit only says
        that frames were slower than that."""
        spent = max(self.life - life, 1.0)
        if self.held > 0:
            self.frame_seconds = self.held / (spent / LIFE_PER_HELD_FRAME)
            h.log("bursts of %.2f s cost %.0f life: %.3f s a frame" % (self.held, self.life - life, self.frame_seconds))
        self.life = life
        self.held = 0.0
        self.readings += 1


def read_hud(game, throttle):
    """Leaves the wireframe view, reads the HUD, and tells the throttle the life it shows."""
    set_wireframe(game, False)
    hud = h.wait_for_hud(game, "the HUD after a burst towards a piece of waste", timeout=h.STEP_TIMEOUT)
    throttle.life_read(hud["life"])
    return hud


def fly_into_waste(game):
    """From the cockpit view, flies into waste until the HUD counts one; returns the HUD figures.
    Leaves the normal view on."""
    cockpit = Cockpit(game.x.width, game.x.height)
    throttle = Throttle(h.wait_for_hud(game, "the HUD before the flight", timeout=h.STEP_TIMEOUT)["life"])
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
        seconds = throttle.burst_seconds(target[2])
        h.log("burst %d of %.2f s at (x, y, cells) %s" % (burst + 1, seconds, aimed_at[-1]))
        h.turn_by_mouse(game, *cockpit.mouse_offset(target))
        game.key_down("w")
        time.sleep(seconds)
        game.key_up("w")
        throttle.held_for(seconds)
        wait_at_rest(game)

        ahead = any(cockpit.off_aim(p) < STILL_AHEAD_PIXELS for p in waste_pieces(game.screenshot()))
        if ahead and throttle.readings > 0:
            continue
        # The piece is behind: taken in, or passed. The HUD, drawn only in the normal view, tells.
        # After the first burst it also tells what a burst costs.
        hud = read_hud(game, throttle)
        if hud["collected"] >= 1:
            h.log("collected after %d bursts aimed at %s: %s" % (burst + 1, aimed_at, hud))
            return hud
        set_wireframe(game, True)
    raise h.CheckFailed("no waste collected after %d bursts aimed at (x, y, cells) %s" % (MOST_BURSTS, aimed_at))
