# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots as pictures: pixels, regions and the colours of the game's text."""
import os
import struct
import zlib

from checks import CheckFailed


class Picture:
    """An RGB picture: whole screenshots and parts of them."""

    def __init__(self, width, height, rgb, origin=(0, 0)):
        self.width = width
        self.height = height
        self.rgb = rgb
        # Where the picture's top-left pixel lies on the screen.
        self.origin = origin

    @staticmethod
    def from_ppm(blob):
        # P6 header: magic, width, height, maxval, each followed by whitespace (no comments from import).
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        pos += 1
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise CheckFailed("unexpected screenshot format %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, bytes(blob[pos:pos + width * height * 3]))

    def crop(self, x, y, w, h):
        x, y = max(0, int(x)), max(0, int(y))
        w, h = min(int(w), self.width - x), min(int(h), self.height - y)
        rows = []
        stride = self.width * 3
        for row in range(y, y + h):
            start = row * stride + x * 3
            rows.append(self.rgb[start:start + w * 3])
        return Picture(w, h, b"".join(rows), (self.origin[0] + x, self.origin[1] + y))

    def crop_fraction(self, fx, fy, fw, fh):
        return self.crop(fx * self.width, fy * self.height, fw * self.width, fh * self.height)

    def mean(self):
        """Mean brightness, 0..255."""
        return sum(self.rgb) / max(1, len(self.rgb))

    def channel_means(self):
        n = max(1, len(self.rgb) // 3)
        return tuple(sum(self.rgb[c::3]) / n for c in range(3))

    def bright_fraction(self, threshold=200):
        """Share of pixels whose three channels are all at least threshold (white-ish text)."""
        r, g, b = self.rgb[0::3], self.rgb[1::3], self.rgb[2::3]
        lut = bytes(1 if v >= threshold else 0 for v in range(256))
        hits = bytes(a & c & d for a, c, d in zip(r.translate(lut), g.translate(lut), b.translate(lut)))
        return sum(hits) / max(1, len(hits))

    def difference(self, other, step=7):
        """Mean absolute difference per byte, sampled every step bytes."""
        if (self.width, self.height) != (other.width, other.height):
            return 255.0
        a, b = self.rgb[::step], other.rgb[::step]
        return sum(abs(x - y) for x, y in zip(a, b)) / max(1, len(a))

    def changed_pixels(self, other, threshold=24):
        """How many pixels differ by more than threshold in some colour byte."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        lut = bytes(1 if v > threshold else 0 for v in range(256))
        diffs = bytes(abs(a - b) for a, b in zip(self.rgb, other.rgb)).translate(lut)
        return sum(max(diffs[i:i + 3]) for i in range(0, len(diffs), 3))

    def save_png(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        stride = self.width * 3
        raw = b"".join(b"\x00" + self.rgb[r * stride:(r + 1) * stride] for r in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            out.write(chunk(b"IEND", b""))

    def half_size(self):
        """Half width and height, each output pixel the mean of a 2x2 block."""
        w, h = self.width // 2, self.height // 2
        stride = self.width * 3
        out = bytearray(w * h * 3)
        for row in range(h):
            top = self.rgb[2 * row * stride:(2 * row + 1) * stride]
            bottom = self.rgb[(2 * row + 1) * stride:(2 * row + 2) * stride]
            for c in range(3):
                a, b = top[c::6][:w], top[c + 3::6][:w]
                d, e = bottom[c::6][:w], bottom[c + 3::6][:w]
                out[row * w * 3 + c:(row + 1) * w * 3:3] = bytes(
                    (p + q + s + t + 2) >> 2 for p, q, s, t in zip(a, b, d, e))
        return Picture(w, h, bytes(out))

    def scaled(self, k):
        """k times larger, each pixel repeated (small dialog text reads better enlarged)."""
        rows = []
        stride = self.width * 3
        for r in range(self.height):
            row = self.rgb[r * stride:(r + 1) * stride]
            wide = b"".join(row[i:i + 3] * k for i in range(0, stride, 3))
            rows.extend([wide] * k)
        return Picture(self.width * k, self.height * k, b"".join(rows))

    def text_mask(self, match, pad=0):
        """A black-on-white grey picture for tesseract: black where match(r, g, b) holds,
        with a white margin of pad pixels."""
        px = self.rgb
        width = self.width + 2 * pad
        blank = b"\xff" * (width * pad)
        side = b"\xff" * pad
        rows = []
        for r in range(self.height):
            base = r * self.width * 3
            rows.append(side + bytes(0 if match(px[base + 3 * i], px[base + 3 * i + 1], px[base + 3 * i + 2]) else 255
                                     for i in range(self.width)) + side)
        return b"P5\n%d %d\n255\n" % (width, self.height + 2 * pad) + blank + b"".join(rows) + blank


def white_text(r, g, b):
    # The HUD is pure white. Only the letters' solid cores count: a light grey piece of waste or a
    # tinted star behind the text must not fill the holes of its letters or join them into blots.
    return r >= 230 and g >= 230 and b >= 230 and max(r, g, b) - min(r, g, b) < 40


def dim_text(r, g, b):
    # The question box writes light grey on dark grey.
    return r >= 160 and g >= 160 and b >= 160


def dark_text(r, g, b):
    # Windows' own boxes (Wine's) write black on light grey, in letters so small that their
    # smoothed edges are needed to read them.
    return r <= 176 and g <= 176 and b <= 176
