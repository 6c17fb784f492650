#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the HUD's life, collected and distance figures from PNG pictures of the browser game's
canvas and prints them as JSON (null where a figure does not read).

The desktop end-to-end tests read the HUD exactly, pixel by pixel (tests/e2e/hudread.py), from
what Mesa's llvmpipe draws. The browser's WebGL draws with SwiftShader, whose texture filtering
rounds the glyphs' edges differently, and the exact reader then finds several figures that fit.
So here the HUD's top-right block is read with tesseract, as the desktop tests read the other
texts; a figure counts only when its whole line reads as the HUD writes it."""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402

LABELS = {"life": "Life:", "collected": "Collected waste:", "distance": "Distance from basis:"}


# The block stands in the top right corner; tesseract reads the game's letters best enlarged.
BLOCK = (0.5, 0.0, 0.5, 0.4)
ENLARGED = 3


def read(path):
    blob = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, check=True).stdout
    block = h.Picture.from_ppm(blob).crop_fraction(*BLOCK).scaled(ENLARGED)
    text = h.XServer.ocr(None, block, pad=12)
    found = {"text": " | ".join(line.strip() for line in text.splitlines() if line.strip())}
    for key, label in LABELS.items():
        match = re.search(re.escape(label) + r"\s*(-?\d+)\s*$", text, re.MULTILINE)
        found[key] = int(match.group(1)) if match else None
    return found


if __name__ == "__main__":
    print(json.dumps({path: read(path) for path in sys.argv[1:]}))
