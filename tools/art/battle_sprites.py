#!/usr/bin/python3
"""The battle's pictures (see README.md in this folder):

- data/Effects/Texture/<name>.png: the effect textures (effect_textures.py).
- data/UI/Texture/MiniMap/: the minimap icons by kind and side ("*_youfang"
  own side in the focus ring's blue, "*_difang" the other side in its red,
  "ziyuandao_B/R/H" capture points blue, red and neutral yellow, "yeguai" the
  wild monsters, "ping_ring" the pings' ring) and the map pictures "map1".."map3", drawn from the walls of
  the maps their war levels use.
- data/UI/Texture/TouXiang/: a portrait per model ("icon_<model id>", the
  model table's icon names) and per unit ("head_<unit id>", the unit table's),
  and data/UI/Texture/Common/txkuangzj.png, the frame of the player's own hero.

One PNG per sprite in the atlas folder, as the harbour's sprites. Reads
data/TxtTable/Model.txt, UnitBase.txt, Warlevel.txt and data/MapWalls/*.txt.
Deterministic: the same bytes on every run. Standard library only.

Usage: battle_sprites.py [--root DIR]   (writes under DIR/data)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
import effect_textures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

OWN = (9, 194, 255)       # the focus ring's own-side blue
ENEMY = (255, 0, 0)       # and its other-side red
NEUTRAL = (255, 230, 25)  # the capture ring's neutral yellow
# hull colours of the hero ships, as the dock's; other models by kind
HULL = {'1000': (77, 77, 90), '1001': (128, 90, 50), '1002': (50, 100, 153), '1003': (115, 115, 115),
        '1004': (153, 50, 50), '1005': (140, 128, 77)}
SS = 3  # supersampling per axis


class Canvas:
    """RGBA drawing in float coordinates (0..w, 0..h, y down), shapes covered by supersampling."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[tuple(bg)] * w for _ in range(h)]

    def shape(self, inside, rgba, bbox=None):
        x0, y0, x1, y1 = bbox or (0, 0, self.w, self.h)
        r, g, b, a = rgba
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                # corners and centre agree: the pixel lies wholly in or out (shapes here are larger than a pixel)
                probe = inside(x + 0.5, y + 0.5)
                if all(inside(x + dx, y + dy) == probe for dx, dy in ((0.01, 0.01), (0.99, 0.01), (0.01, 0.99),
                                                                       (0.99, 0.99))):
                    hits = SS * SS if probe else 0
                else:
                    hits = sum(inside(x + (i + 0.5) / SS, y + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
                if not hits:
                    continue
                k = hits / (SS * SS) * a / 255.0
                br, bg_, bb, ba = row[x]
                out_a = k + ba / 255.0 * (1 - k)
                if out_a <= 0:
                    continue
                mix = [(c * k + d * ba / 255.0 * (1 - k)) / out_a for c, d in zip((r, g, b), (br, bg_, bb))]
                row[x] = (mix[0], mix[1], mix[2], out_a * 255)

    def polygon(self, pts, rgba):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape(lambda x, y: point_in(pts, x, y), rgba, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def disc(self, cx, cy, r, rgba, inner=0.0):
        self.shape(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, rgba,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1))

    def rect(self, x0, y0, x1, y1, rgba):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], rgba)

    def png(self):
        return artlib.png(self.w, self.h, lambda x, y: self.px[y][x])


def point_in(pts, x, y):
    inside = False
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def dark(c, k=0.45):
    return tuple(int(v * k) for v in c)


# --- minimap icons ---------------------------------------------------------

def icon_soldier(c):
    cv = Canvas(24, 24)
    cv.polygon([(12, 2), (20, 12), (12, 22), (4, 12)], rgba(dark(c)))
    cv.polygon([(12, 5), (17.5, 12), (12, 19), (6.5, 12)], rgba(c))
    return cv.png()


def icon_tower(c):
    cv = Canvas(32, 32)
    cv.rect(5, 9, 27, 29, rgba(dark(c)))
    cv.rect(7, 11, 25, 27, rgba(c))
    for x in (5, 13, 21):
        cv.rect(x, 3, x + 6, 11, rgba(dark(c)))
        cv.rect(x + 1.5, 4.5, x + 4.5, 11, rgba(c))
    return cv.png()


def icon_barracks(c):  # the port: an anchor on a disc
    cv = Canvas(32, 32)
    cv.disc(16, 16, 15, rgba(dark(c)))
    cv.disc(16, 16, 13, rgba(c))
    white = (255, 255, 255, 255)
    cv.disc(16, 8, 3.2, white, inner=1.6)
    cv.rect(14.8, 10, 17.2, 25, white)
    cv.rect(10, 13, 22, 15.2, white)
    cv.shape(lambda x, y: 36 <= (x - 16) ** 2 + (y - 17) ** 2 <= 72 and y > 17, white)  # the arms
    return cv.png()


def icon_base(c):  # a castle: three towers over a wall
    cv = Canvas(40, 40)
    outline, body = rgba(dark(c)), rgba(c)
    for x0, top in ((3, 6), (15, 2), (27, 6)):
        cv.rect(x0, top, x0 + 10, 37, outline)
        cv.rect(x0 + 2, top + 2, x0 + 8, 35, body)
    cv.rect(3, 18, 37, 37, outline)
    cv.rect(5, 20, 35, 35, body)
    cv.polygon([(17, 35), (17, 27), (20, 24), (23, 27), (23, 35)], rgba(dark(c, 0.25)))
    return cv.png()


def icon_point(c):  # a capture point: a diamond in a ring
    cv = Canvas(32, 32)
    cv.disc(16, 16, 15, rgba(dark(c)), inner=12)
    cv.polygon([(16, 5), (27, 16), (16, 27), (5, 16)], rgba(dark(c)))
    cv.polygon([(16, 8), (24, 16), (16, 24), (8, 16)], rgba(c))
    return cv.png()


def icon_monster(c):  # a paw: pad and four toes
    cv = Canvas(28, 28)
    cv.disc(14, 17, 7.5, rgba(dark(c)))
    cv.disc(14, 17, 6, rgba(c))
    for x, y in ((6, 9), (11, 5.5), (17, 5.5), (22, 9)):
        cv.disc(x, y, 3.6, rgba(dark(c)))
        cv.disc(x, y, 2.6, rgba(c))
    return cv.png()


def icon_ping():  # a thin ring, tinted by its template: the icon it marks stays seen inside it
    cv = Canvas(64, 64)
    cv.disc(32, 32, 31, (255, 255, 255, 255), inner=27)
    return cv.png()


def read_walls(path):
    walls = []
    with open(path, encoding='utf-8') as fh:
        for line in fh:
            parts = line.rstrip('\n').split('\t')
            if line.startswith('#') or len(parts) < 3:
                continue
            try:
                pts = [tuple(float(v) for v in c.split(',')) for c in parts[2].split()]
            except ValueError:
                continue
            if len(pts) >= 3 and all(len(p) == 2 for p in pts):
                walls.append((parts[0], parts[1], pts))
    return walls


def map_picture(walls, size, tint):
    """The map seen from above, one pixel per world unit, north (z up) at the top."""
    w, h = size
    sea_hi, sea_lo = tint
    cv = Canvas(w, h)
    for y in range(h):
        k = y / max(1, h - 1)
        cv.px[y] = [tuple(a + (b - a) * k for a, b in zip(sea_hi, sea_lo)) + (255,)] * w

    def flip(pts):
        return [(x, h - z) for x, z in pts]
    for layer, ident, pts in walls:
        p = flip(pts)
        if ident.startswith('border'):
            cv.polygon(p, (95, 90, 85, 255))
        elif layer == 'RaycastShallow2D':
            cv.polygon(p, (150, 110, 95, 230))
        elif layer == 'RaycastShallow2D_wall':
            cv.polygon(p, (220, 200, 150, 230))
        else:
            cx = sum(q[0] for q in p) / len(p)
            cy = sum(q[1] for q in p) / len(p)
            beach = [(cx + (x - cx) * 1.12, cy + (y - cy) * 1.12) for x, y in p]
            cv.polygon(beach, (225, 205, 155, 255))
            cv.polygon(p, (95, 155, 75, 255))
    return cv.png()


# --- portraits -------------------------------------------------------------

def portrait(kind, hull, accent=None):
    """A round portrait: sky over sea, the unit's silhouette in its colours."""
    n = 96
    cv = Canvas(n, n)
    c = n / 2

    def in_circle(x, y, r=n / 2 - 1):
        return (x - c) ** 2 + (y - c) ** 2 <= r * r
    cv.shape(lambda x, y: in_circle(x, y) and y < 60, (150, 200, 235, 255))
    cv.shape(lambda x, y: in_circle(x, y) and y >= 60, (40, 95, 150, 255))
    sail = accent or (240, 235, 220)
    clip = []

    def poly(pts, col):
        clip.append((pts, col))
    if kind == 'ship':
        poly([(14, 56), (82, 56), (72, 70), (24, 70)], rgba(hull))
        poly([(14, 56), (82, 56), (82, 59), (14, 59)], rgba(dark(hull, 0.6)))
        for mx, top in ((36, 16), (58, 22)):
            poly([(mx - 1.5, top), (mx + 1.5, top), (mx + 1.5, 56), (mx - 1.5, 56)], (90, 65, 40, 255))
            poly([(mx - 14, top + 6), (mx + 14, top + 6), (mx + 12, top + 30), (mx - 12, top + 30)], rgba(sail))
    elif kind == 'ironclad':
        poly([(12, 56), (84, 56), (76, 70), (20, 70)], rgba(hull))
        poly([(32, 42), (64, 42), (68, 56), (28, 56)], rgba(dark(hull, 0.8)))
        poly([(44, 22), (52, 22), (52, 42), (44, 42)], (40, 40, 40, 255))
        poly([(64, 47), (86, 44), (86, 48), (64, 51)], (45, 45, 50, 255))
    elif kind == 'boat':
        poly([(24, 58), (72, 58), (64, 70), (30, 70)], rgba(hull))
        poly([(46.5, 24), (49.5, 24), (49.5, 58), (46.5, 58)], (90, 65, 40, 255))
        poly([(36, 28), (60, 28), (58, 50), (38, 50)], rgba(sail))
    elif kind == 'tower':
        poly([(20, 62), (76, 62), (70, 74), (26, 74)], (100, 95, 85, 255))
        poly([(34, 26), (62, 26), (60, 62), (36, 62)], rgba(hull))
        poly([(30, 18), (66, 18), (66, 28), (30, 28)], rgba(dark(hull, 0.8)))
        poly([(34, 40), (62, 40), (61.4, 46), (34.6, 46)], rgba(sail))
    elif kind == 'base':
        poly([(14, 44), (82, 44), (82, 70), (14, 70)], rgba(hull))
        for x in (14, 40, 66):
            poly([(x, 34), (x + 16, 34), (x + 16, 46), (x, 46)], rgba(dark(hull, 0.85)))
        poly([(44, 50), (52, 50), (52, 70), (44, 70)], rgba(sail))
    elif kind == 'fountain':
        poly([(18, 58), (78, 58), (72, 72), (24, 72)], rgba(hull))
        poly([(44, 22), (52, 22), (56, 58), (40, 58)], (140, 220, 255, 230))
        poly([(18, 56), (78, 56), (78, 60), (18, 60)], rgba(sail))
    elif kind == 'monster':
        for k, x in enumerate((22, 40, 58)):
            poly([(x - 10, 66), (x, 50 - 3 * k), (x + 10, 66)], rgba(hull))
        poly([(64, 64), (68, 36), (82, 34), (86, 44), (76, 50), (74, 66)], rgba(hull))
        poly([(77, 38), (80, 38), (80, 41), (77, 41)], (255, 200, 40, 255))
        poly([(30, 56), (34, 46), (38, 56)], rgba(sail))
    for pts, col in clip:
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        cv.shape(lambda x, y, pts=pts: in_circle(x, y) and point_in(pts, x, y), col,
                 (min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    cv.disc(c, c, n / 2, (235, 225, 200, 255), inner=n / 2 - 3)  # rim
    return cv.png()


def own_frame():
    n = 96
    cv = Canvas(n, n)
    cv.disc(n / 2, n / 2, n / 2, (250, 205, 80, 255), inner=n / 2 - 6)
    cv.disc(n / 2, n / 2, n / 2 - 1.5, (255, 240, 170, 255), inner=n / 2 - 3)
    return cv.png()


def model_kind(mid):
    kinds = {'1003': 'ironclad', '200': 'boat', '201': 'boat', '202': 'boat', '100': 'tower', '102': 'tower',
             '101': 'base', '99': 'base', '1': 'fountain', '300': 'monster', '301': 'monster', '302': 'monster'}
    return kinds.get(mid, 'ship')


def model_colours(mid):
    """Silhouette and accent (sail, band) colours: hero ships in their own, others in neutral tones."""
    if mid in HULL:
        accent = {'1000': (170, 210, 180), '1005': (200, 60, 50)}.get(mid)
        return HULL[mid], accent
    kind = model_kind(mid)
    return {'boat': ((110, 85, 60), NEUTRAL), 'tower': ((150, 145, 135), NEUTRAL), 'base': ((150, 145, 135), NEUTRAL),
            'fountain': ((150, 145, 135), NEUTRAL), 'monster': ((60, 120, 100), NEUTRAL)}[kind]


def table(name):
    with open(os.path.join(ROOT, 'data', 'TxtTable', name + '.txt'), encoding='utf-8') as fh:
        rows = [line.rstrip('\n').split('\t') for line in fh]
    return [dict(zip(rows[1], r)) for r in rows[2:] if r and r[0].strip()]


def write_all(folder, files):
    for name, data in files.items():
        artlib.write(os.path.join(folder, name + '.png'), data)
    return len(files)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else ROOT
    tex = os.path.join(root, 'data', 'UI', 'Texture')
    n = write_all(os.path.join(root, 'data', 'Effects', 'Texture'),
                  {name: fn() for name, fn in effect_textures.TEXTURES.items()})

    mini = {}
    for side, c in (('youfang', OWN), ('difang', ENEMY)):
        mini['xiaobing_' + side] = icon_soldier(c)
        mini['paotai_' + side] = icon_tower(c)
        mini['bingying_' + side] = icon_barracks(c)
        mini['zhucheng_' + side] = icon_base(c)
    mini.update({'ziyuandao_B': icon_point(OWN), 'ziyuandao_R': icon_point(ENEMY), 'ziyuandao_H': icon_point(NEUTRAL),
                 'yeguai': icon_monster(NEUTRAL), 'ping_ring': icon_ping()})
    # map pictures: "map1" for the first war levels, "map2" level 3, "map3" level 4, each from its level's walls
    levels = {row['WarLevel_ID'].strip(): row for row in table('Warlevel')}
    tints = {'map1': ((40, 110, 165), (30, 80, 135)), 'map2': ((45, 100, 150), (25, 65, 115)),
             'map3': ((35, 115, 150), (25, 85, 120))}
    for pic, level in (('map1', '1'), ('map2', '3'), ('map3', '4')):
        row = levels.get(level) or levels.get('1')
        map_name = row['WarLevel_MapName'].strip() if row else 'SeaMap'
        walls = read_walls(os.path.join(ROOT, 'data', 'MapWalls', map_name + '.txt'))
        xs = [p[0] for _, _, pts in walls for p in pts] or [256.0]
        zs = [p[1] for _, _, pts in walls for p in pts] or [160.0]
        mini[pic] = map_picture(walls, (int(max(xs)), int(max(zs))), tints[pic])
    n += write_all(os.path.join(tex, 'MiniMap'), mini)

    drawn = {}

    def head_of(mid):
        if mid not in drawn:
            hull, accent = model_colours(mid)
            drawn[mid] = portrait(model_kind(mid), hull, accent)
        return drawn[mid]
    heads = {}
    for row in table('Model'):
        heads[row['Model_IconName'].strip()] = head_of(row['Model_Index'].strip())
    for row in table('UnitBase'):
        if row['Icon'].strip():
            heads[row['Icon'].strip()] = head_of(row['MoldId'].strip())
    n += write_all(os.path.join(tex, 'TouXiang'), heads)
    n += write_all(os.path.join(tex, 'Common'), {'txkuangzj': own_frame()})
    print(f'{n} pictures under {os.path.join(root, "data")}')


if __name__ == '__main__':
    main()
