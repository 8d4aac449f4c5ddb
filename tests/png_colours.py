#!/usr/bin/python3
"""png_colours.py IMAGE: what a battle screenshot shows, by colour.

Decodes an 8-bit RGB or RGBA PNG with the standard library alone and sorts
its pixels into sea (blue over red and green), camp red (red well over green
and blue), camp blue (a saturated blue brighter than the sea) and the rest.
Exit 0 when the image is not uniform: no single colour covers 97 % of it,
the sea covers at least a fifth, and ships of some camp stand out from it.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    counts, sea, red, blue = {}, 0, 0, 0
    for line in rows:
        for i in range(0, len(line), channels):
            r, g, b = line[i], line[i + 1], line[i + 2]
            key = (r >> 3, g >> 3, b >> 3)
            counts[key] = counts.get(key, 0) + 1
            if r > g + 50 and r > b + 50:
                red += 1
            elif b > 150 and b > r + 80 and b > g + 40:
                blue += 1
            elif b > r + 15 and b >= g:
                sea += 1
    total = width * height
    top = max(counts.values()) / total
    print("%dx%d: largest colour %.1f%%, sea %.1f%%, camp red %.2f%%, camp blue %.2f%%" %
          (width, height, 100 * top, 100 * sea / total, 100 * red / total, 100 * blue / total))
    ok = top < 0.97 and sea / total >= 0.2 and (red + blue) / total >= 0.001
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
