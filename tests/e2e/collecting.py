"""Flying into a piece of waste from the cockpit: find it on the screen, steer at it with the
mouse, close in with short presses of W."""

import math
import re
import time

import harness as h

CELL = 8
# A cell belongs to an object when this many of its pixels are lit; stars light only a few.
LIT_PIXELS_PER_CELL = 12
# Above the cockpit window's own glow.
LIT_LEVEL = 110
# A lone lit cell is more likely a bright star than waste.
MIN_CELLS = 2
# The cockpit camera looks 7.4 degrees above the ship's heading (eye (0, 0.5, 1.88) at (0, 1.55, 10)).
COCKPIT_UPWARD = math.atan2(1.05, 8.12)
FIELD_OF_VIEW = math.radians(60)
MOUSE_RADIANS_PER_PIXEL = 0.01
# The ship ignores a mouse jump over half the half width or a quarter of the half height.
YAW_LIMIT = 0.45
PITCH_LIMIT = 0.22
STEER_GAIN = 0.8
THRUST_SECONDS = 0.8


def find_waste(picture, hud_bottom=0.16, frame_top=0.88):
    """The biggest lit object between the HUD and the bottom of the cockpit: (x, y, cells)."""
    w, hgt = picture.width, picture.height
    rows = range(int(hud_bottom * hgt) // CELL, int(frame_top * hgt) // CELL)
    cols = range(w // CELL)
    lit = set()
    rgb = picture.rgb
    for cy in rows:
        for cx in cols:
            count = 0
            for yy in range(cy * CELL, cy * CELL + CELL, 2):
                base = (yy * w + cx * CELL) * 3
                row = rgb[base:base + CELL * 3]
                count += sum(1 for i in range(0, CELL * 3, 3) if max(row[i], row[i + 1], row[i + 2]) > LIT_LEVEL)
            if count * 2 >= LIT_PIXELS_PER_CELL:
                lit.add((cx, cy))
    best = None
    seen = set()
    for cell in lit:
        if cell in seen:
            continue
        stack, part = [cell], []
        seen.add(cell)
        while stack:
            cx, cy = stack.pop()
            part.append((cx, cy))
            for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if (nx, ny) in lit and (nx, ny) not in seen:
                    seen.add((nx, ny))
                    stack.append((nx, ny))
        if best is None or len(part) > len(best):
            best = part
    if not best or len(best) < MIN_CELLS:
        return None
    x = sum(c[0] for c in best) / len(best) * CELL + CELL / 2
    y = sum(c[1] for c in best) / len(best) * CELL + CELL / 2
    return x, y, len(best)


def steer_at(game, target):
    """One mouse motion turning the ship's heading towards target (screen x, y)."""
    x = game.x
    focal = (x.height / 2) / math.tan(FIELD_OF_VIEW / 2)
    cx, cy = x.width // 2, x.height // 2
    heading_y = cy + focal * math.tan(COCKPIT_UPWARD)
    yaw = math.atan((target[0] - cx) / focal)
    pitch = math.atan((target[1] - heading_y) / focal)
    dx = int(max(-YAW_LIMIT * cx, min(YAW_LIMIT * cx, STEER_GAIN * yaw / MOUSE_RADIANS_PER_PIXEL)))
    dy = int(max(-PITCH_LIMIT * cy, min(PITCH_LIMIT * cy, STEER_GAIN * pitch / MOUSE_RADIANS_PER_PIXEL)))
    if abs(dx) < 2 and abs(dy) < 2:
        return
    x.xdotool("mousemove", str(cx + dx), str(cy + dy))

    def centred():
        out = x.xdotool("getmouselocation")
        m = re.search(r"x:(\d+) y:(\d+)", out)
        where = (int(m.group(1)), int(m.group(2))) if m else None
        return where == (cx, cy), where
    h.wait_for("the game to take the mouse motion", centred)


def collect_one(game, collected_before, timeout=300):
    """Flies into waste until the HUD's collected count goes up; returns the new HUD figures."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        picture = game.screenshot()
        figures = h.read_life_block(game.x, picture)
        if figures["collected"] is not None and figures["collected"] > collected_before:
            return figures
        target = find_waste(picture)
        last = (figures, target)
        if target:
            steer_at(game, target)
        game.key_down("w")
        time.sleep(THRUST_SECONDS)
        game.key_up("w")
    game.fail(game.screenshot(), "collecting", "no waste collected in %d s; last seen: %s" % (timeout, last))
