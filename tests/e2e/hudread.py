# SPDX-License-Identifier: GPL-3.0-or-later
"""Exact reading of the figures the game writes on screen with its own text renderer.

The HUD and the game-over lines are drawn last, from the game font's FreeType bitmaps, as
textured quads with bilinear filtering, at positions the layout fixes up to a whole number of
pixels (the width of the widest line, which depends on the figures). So for any candidate text
the reader knows which screen pixels its letters certainly cover fully - they must all show the
text colour - and where they may show it. Filling a line's slots digit by digit, it keeps the
candidates whose fully covered pixels are all the text colour and that explain the other
text-coloured pixels where the figures are written, but for a star's worth of background that
touches no figure from outside its glyphs' boxes. A line reads only when those candidates, and
any that come near, agree on its figures; anything else - too many stars, bloom or a white piece
of waste behind a figure - is "unread" (None), never a guess.

Pixels are handled a row at a time as Python integers with one byte per pixel (bit 8 * x set
where pixel x holds the text colour), so whole rows are compared with a few integer operations.
"""

import functools
import math
import os
import re
import struct
import subprocess

# How far a glyph quad may sit from where the layout puts it, in pixels: the rasteriser snaps
# vertices to a sub-pixel grid and the game adds up positions in single precision.
TOLERANCE = 1.0 / 16
# The longest figure looked for.
MAX_DIGITS = 7
# A line whose background allows more partial candidates than this is left unread.
MOST_CANDIDATE_STEPS = 4000
DIGITS = "0123456789"
# Text-coloured pixels in a figure's columns that its text cannot cover are background: a star, a
# bright edge. A candidate stands with at most SPECK_PIXELS of them: so a star next to a figure
# does not hide it. But a star can also fill in what another digit would add (a speck in a 0
# where a 6 closes its loop): a candidate is only taken when no candidate with other figures
# comes within RIVAL_PIXELS of explaining the line. Faking a figure then takes a bright shape
# of more than RIVAL_PIXELS pixels exactly where its digits differ.
SPECK_PIXELS = 4
RIVAL_PIXELS = 8
# Columns past the last pen position that still belong to a line: a glyph's bilinear edge.
LINE_END_MARGIN = 2
FULL = 255
# Rows above and below a line's band in which light reaching into a figure is still followed.
TOUCH_ROWS = 4
# A row no glyph reaches: nothing covered, no glyph box.
NOTHING = (0, 0)
HALF = 128

# The colours of the game's texts. Where each block goes in a window, and at what pixel size, the
# game's own layout code says (see layout_places).
HUD_COLOUR = (255, 255, 255)
# (1.0, 0.8, 0.3) as the renderer stores it in eight bits (0.3 * 255 = 76.5 becomes 76).
GAME_OVER_COLOUR = (255, 204, 76)


def f32(value):
    """value rounded to single precision, as the game holds its layout constants."""
    return struct.unpack("f", struct.pack("f", value))[0]


class Block:
    """One renderText call: lines of literal text with {key} slots for figures. layout_name is
    the block's name in the game's layout (quendra_text_layout)."""

    def __init__(self, name, layout_name, align, colour, lines):
        self.name, self.layout_name, self.align = name, layout_name, align
        self.colour = colour
        self.lines = [parse_template(line) for line in lines]

    def keys(self):
        return [part for line in self.lines for kind, part in line if kind == "slot"]


def parse_template(text):
    parts = []
    for piece in re.split(r"(\{\w+\})", text):
        if piece.startswith("{"):
            parts.append(("slot", piece[1:-1]))
        elif piece:
            parts.append(("text", piece))
    return parts


STATUS = Block("status", "status", "left", HUD_COLOUR,
               ["Culled Objects: {culled}", "Frametime: {frametime}ms", "! Press 'F1' for Help / Pause !"])
LIFE = Block("life", "life", "right", HUD_COLOUR,
             ["Life: {life}", "Collected waste: {collected}", "Distance from basis: {distance}"])
GAME_OVER = Block("game over", "game-over", "center", GAME_OVER_COLOUR,
                  ["you got {points} points for {cubes} cubes! Can you get more?? Try Again :p",
                   "Press ENTER TO START AGAIN, OR ESC TO EXIT"])


@functools.lru_cache(maxsize=None)
def layout_places(width, height, scale=1.0, cubes=None):
    """name -> [(pixel size, x, y, ink)] of every text block in a game window of this size, from the
    game's layout code (the helper built with the tests); ink is the box (left, top, right, bottom)
    of window pixels its letters cover. The help blocks have one place each. A HUD block is sized
    for the figures it has shown, and the score lines for theirs: one place for each size they can
    have, largest first, or with cubes the score lines' one place for that score."""
    helper, font_path = build_file("quendra_text_layout"), build_file("Playtime.otf")
    args = [helper, font_path, str(width), str(height), repr(scale)] + ([] if cubes is None else [str(cubes)])
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if out.returncode != 0:
        raise RuntimeError("%s failed: %s" % (helper, out.stderr.decode(errors="replace")))
    places = {}
    for line in out.stdout.decode().splitlines():
        fields = line.split()
        if len(fields) == 9 and fields[0] == "block":
            places.setdefault(fields[1], []).append(
                (int(fields[2]), f32(float(fields[3])), f32(float(fields[4])), tuple(float(v) for v in fields[5:9])))
    return places


def layout_candidates(block, width, height, scale=1.0):
    """[(pixel size, x, y)]: where the block may stand in a game window of this size on a monitor
    of this content scale, the likeliest first."""
    return [place[:3] for place in layout_places(width, height, scale)[block.layout_name]]


def ink_box(layout_name, width, height, scale=1.0):
    """(left, top, right, bottom): where the letters of a help block lie in a game window of this
    size (help-keys, help-mouse)."""
    return layout_places(width, height, scale)[layout_name][0][3]


# ---------------------------------------------------------------------------------------------
# The font, as the game's text renderer loads it

class Glyph:
    def __init__(self, char, width, rows, advance_x, left, top, coverage):
        self.char, self.width, self.rows, self.left, self.top = char, width, rows, left, top
        # The renderer moves the pen by whole pixels: FreeType's 26.6 advance shifted right by 6.
        self.advance = advance_x >> 6
        self.coverage = coverage
        self.masks = {}


class GlyphMasks:
    """Where a glyph drawn with its quad's top-left corner at a given sub-pixel phase is
    certainly full, where it may cover at least half of a pixel, and where it may cover at all;
    rows of byte-per-pixel bits, column 0 and row 0 one pixel left of and above the quad's
    first pixel."""

    def __init__(self, glyph, phase_x, phase_y):
        columns = [axis_samples(j, phase_x, glyph.width) for j in range(-1, glyph.width + 2)]
        rows = [axis_samples(k, phase_y, glyph.rows) for k in range(-1, glyph.rows + 2)]
        self.full, self.bright, self.possible = [], [], []
        cov, width = glyph.coverage, glyph.width
        for inside_y, maybe_y, texels_y, spots_y in rows:
            full = bright = possible = 0
            for j, (inside_x, maybe_x, texels_x, spots_x) in enumerate(columns):
                if not (maybe_x and maybe_y):
                    continue
                values = [cov[ty * width + tx] for ty in texels_y for tx in texels_x]
                if not any(values):
                    continue
                possible |= 1 << (8 * j)
                if inside_x and inside_y and min(values) == FULL:
                    full |= 1 << (8 * j)
                if max(bilinear(cov, width, glyph.rows, x, y) for x in spots_x for y in spots_y) >= HALF:
                    bright |= 1 << (8 * j)
            self.full.append(full)
            self.bright.append(bright)
            self.possible.append(possible)


def axis_samples(j, phase, size):
    """For the pixel j pixels past the quad's first one: whether its centre is certainly inside
    the quad, whether it may be, the texels that may weigh in its bilinear sample, and the
    sample positions (in texels, centres at whole numbers) where that sample is largest."""
    s = j + 0.5 - phase            # pixel centre in texels from the quad's edge
    inside = TOLERANCE <= s <= size - TOLERANCE
    maybe = -TOLERANCE < s < size + TOLERANCE
    if size == 0:
        return False, False, [], []
    p = s - 0.5                    # texel centres sit at whole numbers here
    low, high = math.floor(p - 1 - TOLERANCE) + 1, math.ceil(p + 1 + TOLERANCE) - 1
    texels = sorted({min(size - 1, max(0, k)) for k in range(low, high + 1)})
    # Along one axis the sample is linear between texel centres: its largest value over the
    # tolerance lies at an end or at a texel centre.
    spots = [p - TOLERANCE, p + TOLERANCE] + list(range(math.ceil(p - TOLERANCE), math.floor(p + TOLERANCE) + 1))
    return inside, maybe, texels, spots


def bilinear(cov, width, rows, x, y):
    """The glyph texture sampled with GL_LINEAR and CLAMP_TO_EDGE at (x, y) in texels."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0

    def texel(tx, ty):
        return cov[min(rows - 1, max(0, ty)) * width + min(width - 1, max(0, tx))]
    top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx
    bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


class Font:
    def __init__(self, glyphs):
        self.glyphs = glyphs
        h = glyphs["H"]
        # The renderer moves down a line by the height of an H plus its top bearing.
        self.line_step = h.rows + h.top

    def width(self, text):
        return sum(self.glyphs[c].advance for c in text)

    def masks(self, char, phase_x, phase_y):
        glyph = self.glyphs[char]
        key = (round(phase_x, 6), round(phase_y, 6))
        found = glyph.masks.get(key)
        if found is None:
            found = glyph.masks[key] = GlyphMasks(glyph, phase_x, phase_y)
        return found


def build_file(name):
    """A helper built with the tests, or the game font, in the build tree (the tests run from it,
    or name it)."""
    build = os.path.abspath(os.environ.get("QUENDRA_BUILD_DIR", os.getcwd()))
    if name.endswith(".otf"):
        return os.path.join(build, "data", name)
    return os.path.join(build, "tests", "e2e", name)


@functools.lru_cache(maxsize=None)
def load_font(pixels):
    """The game font at this pixel size, read once through the helper built with the tests."""
    helper, font_path = build_file("quendra_hud_glyphs"), build_file("Playtime.otf")
    out = subprocess.run([helper, font_path, str(pixels)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         timeout=60)
    if out.returncode != 0:
        raise RuntimeError("%s failed: %s" % (helper, out.stderr.decode(errors="replace")))
    glyphs = {}
    for line in out.stdout.decode().splitlines():
        fields = line.split()
        if len(fields) < 8 or fields[0] != "glyph":
            continue
        code, width, rows, adv_x, _, left, top = (int(v) for v in fields[1:8])
        data = bytes.fromhex(fields[8]) if len(fields) > 8 else b""
        glyphs[chr(code)] = Glyph(chr(code), width, rows, adv_x, left, top, data)
    return Font(glyphs)


# ---------------------------------------------------------------------------------------------
# The picture's text-coloured pixels

class ColourMask:
    """Rows of a picture as integers with bit 8 * x set where pixel x is the text colour."""

    def __init__(self, picture, colour, top, bottom):
        self.width, self.height = picture.width, picture.height
        self.top = max(0, top)
        bottom = min(picture.height, bottom)
        luts = [bytes(1 if v == c else 0 for v in range(256)) for c in colour]
        stride = picture.width * 3
        self.rows = []
        for r in range(self.top, bottom):
            row = picture.rgb[r * stride:(r + 1) * stride]
            bits = -1
            for channel, lut in enumerate(luts):
                bits &= int.from_bytes(row[channel::3].translate(lut), "little")
            self.rows.append(bits)
        self.bottom = self.top + len(self.rows)

    def row(self, r):
        return self.rows[r - self.top] if self.top <= r < self.bottom else 0


def column_span(first, last):
    """Bits of the columns first..last-1."""
    first = max(0, first)
    if last <= first:
        return 0
    return int.from_bytes(b"\x01" * (last - first), "little") << (8 * first)


# ---------------------------------------------------------------------------------------------
# Reading one line

class LineReader:
    """Finds the ways the line's template, with its slots filled by figures, fits the picture
    with the line's pen starting at a given x."""

    def __init__(self, mask, font, template, baseline, blended):
        self.mask, self.font, self.template = mask, font, template
        # Blended text shows the text colour only where it covers a pixel well, unless what lies
        # behind is that colour too; text drawn without blending shows it wherever it covers.
        self.blended = blended
        self.row_origin = math.floor(baseline)
        self.phase_y = baseline - self.row_origin
        chars = set(DIGITS + "-")
        for kind, part in template:
            if kind == "text":
                chars.update(part)
        glyphs = [font.glyphs[c] for c in chars if font.glyphs[c].rows]
        self.band = (self.row_origin - max(g.top for g in glyphs) - 2,
                     self.row_origin + max(g.rows - g.top for g in glyphs) + 3)
        # How far left of the pen the next glyph may cover: its left bearing, less the pixel a
        # bilinear sample reaches beyond its quad.
        self.reach = min(0, min(font.glyphs[c].left for c in chars)) - 1
        self.steps = 0

    def place(self, char, pen_x, possible=None):
        """Puts a glyph at pen_x: False when one of its certainly full pixels is not the text
        colour, else adds to possible (row -> (bits, bits)) where it may show the text colour
        and the box it is drawn in."""
        glyph = self.font.glyphs[char]
        if not glyph.width or not glyph.rows:
            return True
        left = pen_x + glyph.left
        column = math.floor(left)
        top = self.row_origin - glyph.top
        masks = self.font.masks(char, left - column, self.phase_y)
        shift = 8 * (column - 1)
        for k, full in enumerate(masks.full):
            if full:
                bits = full << shift if shift >= 0 else full >> -shift
                if bits & ~self.mask.row(top - 1 + k):
                    return False
        if possible is not None:
            box = column_span(column - 1, column + glyph.width + 2)
            for k, maybe in enumerate(masks.bright if self.blended else masks.possible):
                r = top - 1 + k
                covered, boxed = possible.get(r, NOTHING)
                possible[r] = (covered | (maybe << shift if shift >= 0 else maybe >> -shift), boxed | box)
        return True

    def unexplained(self, possible, spans):
        """How many text-coloured pixels of the line's band in the column spans [(first, last)]
        lie where the text cannot cover; None when more than RIVAL_PIXELS."""
        loose = 0
        for first, last in spans:
            span = column_span(first, last)
            for r in range(*self.band):
                bits = self.mask.row(r) & span & ~possible.get(r, NOTHING)[0]
                if bits:
                    loose += bin(bits).count("1")
                    if loose > RIVAL_PIXELS:
                        return None
        return loose

    def touches(self, possible, spans):
        """Whether something of the text colour reaches into the figure from outside its glyphs'
        boxes, in the column spans: text-coloured pixels the text cannot cover that lie outside
        the boxes (up to TOUCH_ROWS beyond the line's band) and join, through more such pixels,
        onto pixels the text may cover. A streak of light entering a 0 may fill it into a 6;
        where the figure's strokes end cannot be seen then. (A star wholly inside a glyph's box,
        in the hole of a 0, say, is left to the count of unexplained pixels.)"""
        rows = range(self.band[0] - TOUCH_ROWS, self.band[1] + TOUCH_ROWS)
        for first, last in spans:
            span = column_span(first, last)
            covered, loose, reached = [], [], []
            for r in rows:
                inside, boxed = possible.get(r, NOTHING)
                lit = self.mask.row(r) & span
                covered.append(lit & inside)
                loose.append(lit & ~inside)
                reached.append(lit & ~inside & ~boxed)
            if not any(reached):
                continue
            # Grow what lies outside the boxes through the loose pixels, a ring at a time.
            growing = True
            while growing:
                growing = False
                for k in range(len(rows)):
                    near = reached[k] | (reached[k - 1] if k else 0) | (reached[k + 1] if k + 1 < len(rows) else 0)
                    grown = (near | near << 8 | near >> 8) & loose[k]
                    if grown != reached[k]:
                        reached[k] = grown
                        growing = True
            for k in range(len(rows)):
                near = reached[k] | (reached[k - 1] if k else 0) | (reached[k + 1] if k + 1 < len(rows) else 0)
                if (near | near << 8 | near >> 8) & covered[k]:
                    return True
        return False

    def fits(self, start_x):
        """[(figures, unexplained pixels)] for every filling of the slots whose certainly full
        pixels are all the text colour and that leaves at most RIVAL_PIXELS text-coloured pixels
        unexplained where its figures are written; None when there were too many partial
        candidates to tell.

        Only the figures' columns (from where a figure's first glyph may reach to a bilinear edge
        past its last) are searched for unexplained pixels. A white piece of waste behind a
        label cannot change a figure: the label's certainly full pixels must still all be the
        text colour, and the other lines of the block must agree on its place."""
        found = []
        self.steps = 0

        def text_part(index, pen, possible, figures, spans):
            part = self.template[index][1]
            possible = dict(possible)
            for c in part:
                if not self.place(c, pen, possible):
                    return True
                pen += self.font.glyphs[c].advance
            return walk(index + 1, pen, possible, figures, spans)

        def slot_part(index, slot_start, pen, possible, figures, spans, digits):
            self.steps += 1
            if self.steps > MOST_CANDIDATE_STEPS:
                return False
            first_column = math.floor(slot_start) + self.reach
            # Left of where the next glyph could reach, the figure is as explained as it will be.
            if self.unexplained(possible, spans + ((first_column, math.floor(pen) + self.reach),)) is None:
                return True
            number = digits.lstrip("-")
            next_digits = [c for c in DIGITS if self.place(c, pen)]
            # A figure ends where no further digit fits: the certainly full pixels of a digit the
            # game wrote are always the text colour, so a figure cut short always shows one.
            # (A star or a speck after the figure fits no digit.) The game writes figures as
            # std::to_string does: no leading zero, no "-0".
            if number and digits != "-0" and not next_digits:
                closed = spans + ((first_column, math.ceil(pen) + LINE_END_MARGIN),)
                if not walk(index + 1, pen, possible, figures + (int(digits),), closed):
                    return False
            if len(number) >= MAX_DIGITS or number == "0":
                return True
            for c in next_digits if digits else ["-"] + next_digits:
                here = dict(possible)
                if self.place(c, pen, here):
                    if not slot_part(index, slot_start, pen + self.font.glyphs[c].advance, here, figures, spans,
                                     digits + c):
                        return False
            return True

        def walk(index, pen, possible, figures, spans):
            if index == len(self.template):
                loose = self.unexplained(possible, spans)
                if loose is not None:
                    # A candidate touched by background still rivals the others, but never stands.
                    if self.touches(possible, spans):
                        loose = max(loose, SPECK_PIXELS + 1)
                    found.append((figures, loose))
                return True
            if self.template[index][0] == "text":
                return text_part(index, pen, possible, figures, spans)
            return slot_part(index, pen, pen, possible, figures, spans, "")

        if not walk(0, start_x, {}, (), ()):
            return None
        return found


# ---------------------------------------------------------------------------------------------
# Reading a block

def line_width(font, template, figures):
    values = iter(figures)
    return sum(font.width(part if kind == "text" else str(next(values))) for kind, part in template)


def width_range(font, template):
    fixed = sum(font.width(part) for kind, part in template if kind == "text")
    slots = sum(1 for kind, _ in template if kind == "slot")
    narrowest = min(font.glyphs[c].advance for c in DIGITS)
    widest = max(font.glyphs[c].advance for c in DIGITS)
    return fixed + slots * narrowest, fixed + slots * (widest * MAX_DIGITS + font.glyphs["-"].advance)


def read_block(picture, block):
    """Reads a block's figures from a picture of the whole game window (a Reading); a picture
    with a content_scale was taken on a monitor of that content scale. The block's size depends
    on the figures it shows or has shown: each size it may have is tried, the likeliest first,
    and the first reading that stands in its place is the one. Score lines read at one size
    count only when their score has exactly that size and place."""
    width, height = picture.width, picture.height
    scale = getattr(picture, "content_scale", 1.0)
    readings = []
    for place in layout_candidates(block, width, height, scale):
        reading = read_block_at(picture, block, place)
        if block is GAME_OVER and reading.figures["cubes"] is not None:
            own = layout_places(width, height, scale, reading.figures["cubes"])["game-over"][0][:3]
            if own != place:
                reading = Reading({key: None for key in block.keys()}, [], False,
                                  "%s (read at %d pixels, where that score is not)" % (reading.text, place[0]), place)
        if reading.placed:
            return reading
        readings.append(reading)
    return readings[0]


def read_block_at(picture, block, place):
    """Reads a block laid out at place, (pixel size, x, y)."""
    width, height = picture.width, picture.height
    pixels, x, y = place
    font = load_font(pixels)
    pen_x = (x + 1.0) * width / 2.0
    first_baseline = (1.0 - y) * height / 2.0
    baselines = [first_baseline + i * font.line_step for i in range(len(block.lines))]
    mask = ColourMask(picture, block.colour, math.floor(baselines[0]) - font.line_step,
                      math.ceil(baselines[-1]) + font.line_step)

    # Left-aligned lines start at the pen; the others are shifted by their widest line, a whole
    # number of pixels (halved when centred) that depends on the figures.
    if block.align == "left":
        widths = [None]
    else:
        ranges = [width_range(font, line) for line in block.lines]
        widths = range(max(low for low, _ in ranges), max(high for _, high in ranges) + 1)

    def start(widest):
        if widest is None:
            return pen_x
        return pen_x - (widest if block.align == "right" else widest * 0.5)

    def read_line(template, baseline, blended):
        """(the standing candidates [(widest, figures)], None or why the line is not read)."""
        reader = LineReader(mask, font, template, baseline, blended)
        fits, crowded = [], False
        for widest in widths:
            x = start(widest)
            if x < 0 or x >= width:
                continue
            found = reader.fits(x)
            if found is None:
                crowded = True
                continue
            fits.extend((widest, figures, loose) for figures, loose in found)
        standing = [(widest, figures) for widest, figures, loose in fits if loose <= SPECK_PIXELS]
        rivals = {figures for _, figures, _ in fits}
        # A line reads when the candidates that stand, and those that come near, all have the
        # same figures. (Text drawn without blending may fit at two shifts half a pixel apart
        # when centred: its place is then less certain than its figures.)
        if crowded:
            return standing, "too much text colour behind it"
        if not standing:
            return standing, "no exact match"
        if len(rivals) > 1:
            return standing, "%d different figures fit" % len(rivals)
        return standing, None

    # The transparency switch decides whether the text is blended. Where the line reads as
    # blended text that is its reading; failing that, as unblended text, whose partly covered
    # pixels explain more. Whatever the blended reading finds stands in the unblended one too,
    # so the two never disagree: the blended one only tells apart more.
    matches, notes = [], []
    for template, baseline in zip(block.lines, baselines):
        standing, note = read_line(template, baseline, True)
        if note is not None:
            standing, note = read_line(template, baseline, False)
        matches.append(standing)
        notes.append(note)

    # The block stands in its place when the lines that stand agree on a shift.
    placed = [i for i, standing in enumerate(matches) if standing]
    placed = bool(placed) and bool(set.intersection(*({widest for widest, _ in matches[i]} for i in placed)))

    # Every line of a block lies at the same shift, its widest line: no line read may be wider,
    # and with every line read the widest must be exactly that wide.
    read = [i for i, note in enumerate(notes) if note is None]
    if read:
        common = set.intersection(*({widest for widest, _ in matches[i]} for i in read))
        if block.align != "left" and common:
            line_widths = [line_width(font, block.lines[i], matches[i][0][1]) for i in read]
            if len(read) == len(block.lines):
                common &= {max(line_widths)}
            else:
                common = {w for w in common if w >= max(line_widths)}
        if not common:
            for i in read:
                notes[i] = "lines disagree on the block's place"
            read = []

    figures = {key: None for key in block.keys()}
    for i in read:
        slots = [part for kind, part in block.lines[i] if kind == "slot"]
        figures.update(zip(slots, matches[i][0][1]))
    described = []
    for i, template in enumerate(block.lines):
        text = "".join(part if kind == "text" else ("%s" % figures[part] if figures[part] is not None else "?")
                       for kind, part in template)
        described.append(text + ("" if notes[i] is None else " (%s)" % notes[i]))
    return Reading(figures, read, placed, " | ".join(described), place)


class Reading:
    """What read_block found: figures (key -> int or None), the indices of the lines read, whether
    the block stands where the window puts it (some line fits there, read or not), a text for
    messages, and the place (pixel size, x, y) it was read at."""

    def __init__(self, figures, lines, placed, text, place):
        self.figures, self.lines, self.placed, self.text, self.place = figures, lines, placed, text, place


def slot_for_label(label):
    """(block, slot) of the figure the HUD writes after label, e.g. "Collected waste:"."""
    for block in (STATUS, LIFE):
        for template in block.lines:
            for (kind, part), following in zip(template, template[1:]):
                if kind == "text" and following[0] == "slot" and part.rstrip().endswith(label.rstrip()):
                    return block, following[1]
    raise KeyError("no HUD figure labelled %r" % label)
