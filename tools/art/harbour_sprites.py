#!/usr/bin/python3
"""The harbour's small sprites, drawn from the description below into
data/UI/Texture/Building/: the upgrade signs "CanUp" (a green arrow) and
"NoUp" (a grey bar), and one name plate per building (a rounded banner in the
building's colour). Deterministic: the same bytes on every run.

Usage: harbour_sprites.py [--root DIR]   (writes DIR/data/UI/Texture/Building)
"""

import os
import struct
import sys
import zlib

# name plate: sprite name -> banner colour (r, g, b)
PLATES = {
    'name_dock': (140, 100, 70), 'name_tavern': (175, 90, 60), 'name_arena': (190, 50, 50),
    'name_workshop': (110, 115, 130), 'name_light': (200, 180, 90), 'name_rank': (90, 100, 180),
}


def png(width, height, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def plate(colour):
    w, h, r = 160, 44, 14
    def px(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        edge = inside and (x - cx) ** 2 + (y - cy) ** 2 > (r - 3) ** 2 or y < 3 or y > h - 4
        if not inside:
            return (0, 0, 0, 0)
        return (250, 220, 110, 255) if edge else (*colour, 235)
    return png(w, h, px)


def can_up():
    def px(x, y):
        # an upward arrow: triangle head over a stem, on a 56 x 56 tile
        head = y < 30 and abs(x - 28) <= (y - 4) * 0.9 and y >= 4
        stem = 30 <= y < 52 and 19 <= x <= 37
        return (60, 210, 90, 255) if head or stem else (0, 0, 0, 0)
    return png(56, 56, px)


def no_up():
    def px(x, y):
        ring = 400 <= (x - 28) ** 2 + (y - 28) ** 2 <= 676
        bar = 24 <= y <= 32 and 10 <= x <= 46
        return (150, 150, 150, 255) if ring or bar else (0, 0, 0, 0)
    return png(56, 56, px)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else \
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, 'data', 'UI', 'Texture', 'Building')
    os.makedirs(out, exist_ok=True)
    files = {'CanUp': can_up(), 'NoUp': no_up()}
    files.update({name: plate(c) for name, c in PLATES.items()})
    for name, data in files.items():
        with open(os.path.join(out, name + '.png'), 'wb') as fh:
            fh.write(data)
    print(f'{len(files)} sprites in {out}')


if __name__ == '__main__':
    main()
