#!/usr/bin/env python3
"""Puts level thumbnails side by side, each under its name, in one PNG (standard library only).

    python3 tools/maps/contact_sheet.py OUT.png COLUMNS THUMB.png...

The thumbnails are the game's own pictures of each whole level (fistfall --preview --screenshot),
already drawn at the cell's width; a thumbnail's file name is its level's name.
"""
import os
import struct
import sys
import zlib

MARGIN, LABEL = 12, 22
BACK, INK = (34, 30, 44), (240, 236, 228)

# A 5 x 7 font for the names of the levels.
GLYPHS = {
    "B": "11110 10001 10001 11110 10001 10001 11110", "L": "10000 10000 10000 10000 10000 10000 11111",
    "o": "00000 00000 01110 10001 10001 10001 01110", "s": "00000 00000 01111 10000 01110 00001 11110",
    "e": "00000 00000 01110 10001 11111 10000 01110", "v": "00000 00000 10001 10001 10001 01010 00100",
    "l": "01100 00100 00100 00100 00100 00100 01110", "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110", "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11110 00001 00001 01110 00001 00001 11110", "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110", "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000", "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
}


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game writes. Returns (width, height, rows of RGB)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA pictures" % path)
            bpp = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        base = y * (stride + 1)
        ft, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        if ft == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ft == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ft == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def label(canvas, x, y, text, scale=2):
    for ch in text:
        glyph = GLYPHS.get(ch)
        if glyph:
            for gy, bits in enumerate(glyph.split()):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        for dy in range(scale):
                            row = canvas[y + gy * scale + dy]
                            for dx in range(scale):
                                px = (x + gx * scale + dx) * 3
                                row[px:px + 3] = bytes(INK)
        x += 6 * scale


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, columns, files = argv[0], int(argv[1]), argv[2:]
    thumbs = [(os.path.splitext(os.path.basename(p))[0], read_png(p)) for p in files]
    cell_w = max(t[1][0] for t in thumbs)
    col_x = [MARGIN + c * (cell_w + MARGIN) for c in range(columns)]
    heights = [MARGIN] * columns
    places = []
    for k, (name, (w, h, rows)) in enumerate(thumbs):
        c = k % columns
        places.append((col_x[c], heights[c], name, w, h, rows))
        heights[c] += LABEL + h + MARGIN
    width, height = MARGIN + columns * (cell_w + MARGIN), max(heights)
    canvas = [bytearray(bytes(BACK) * width) for _ in range(height)]
    for x, y, name, w, h, rows in places:
        label(canvas, x, y + 3, name)
        for r, row in enumerate(rows):
            canvas[y + LABEL + r][x * 3:(x + w) * 3] = row
    write_png(out, width, height, canvas)
    print("%s: %d levels, %d x %d" % (out, len(thumbs), width, height))


if __name__ == "__main__":
    main(sys.argv[1:])
