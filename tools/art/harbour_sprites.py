#!/usr/bin/python3
"""The harbour's small sprites and the dock's plain ship models, drawn from the
description below. Deterministic: the same bytes on every run.

- data/UI/Texture/Building/: the upgrade signs "CanUp" (a green arrow) and
  "NoUp" (a grey bar), and one name plate per building (a rounded banner in the
  building's colour).
- data/UI/Texture/Drunkery/: the tavern's card faces by quality ("card_*",
  "card2_*"), round head frames ("touxiang_*"), one head picture per duty,
  square and round, the six duty icons and the tab looks.
- data/UI/Texture/Dock/: one head per dock ship and the three grade badges.
- data/UI/Texture/Store/: the skill icons the dock shows.
- data/UI/Prefab/Dock/Model/: one plain ship model per dock ship (hull, deck
  house, mast and sail, and the wave ring "Model_P") with the clips "Appear"
  and "Idle".

Usage: harbour_sprites.py [--root DIR]   (writes under DIR/data)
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


QUALITIES = ['white', 'blue', 'purple', 'orange', 'golden']
# the tavern's quality colours (the duty text colours of the cards)
QUALITY_RGB = [(255, 253, 247), (108, 181, 255), (205, 134, 255), (255, 203, 116), (241, 248, 66)]
DUTY_ICONS = ['icon_hanghaishi', 'icon_zhangduoshou', 'icon_caofanshou', 'icon_shuishouzhang', 'icon_huopaoshou',
              'icon_xiulijiang']
# coat colour of each duty's sailor
DUTY_RGB = [(60, 110, 170), (150, 90, 50), (70, 150, 120), (120, 70, 140), (170, 60, 50), (110, 110, 60)]
# dock ships: id -> hull colour (the hero's colour on the islands)
SHIPS = {1000: (77, 77, 90), 1001: (128, 90, 50), 1002: (50, 100, 153), 1003: (115, 115, 115),
         1004: (153, 50, 50), 1005: (140, 128, 77)}
# Icons added later (the item skills', the second stages') come last, so that the older ones keep their colours.
SKILL_ICONS = ['skill_%d' % i for i in range(2000, 2020)] + ['skill_5001', 'skill_5002', 'skill_5003', 'skill_5005',
                                                               'skill_5006', 'skill_8000', 'skill_2020', 'skill_2021', 'skill_8001',
               'skill_8002', 'skill_8003', 'skill_8004', 'skill_8005', 'skill_8091', 'skill_2002b', 'skill_2005b',
               'skill_2008b', 'skill_2011b', 'skill_2014b', 'skill_2017b']


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def card(colour, w, h, border=8):
    """A card face: a dark body with a frame in the quality colour and a lighter inner line."""
    def px(x, y):
        d = min(x, y, w - 1 - x, h - 1 - y)
        if d < border:
            return (*shade(colour, 0.75 + 0.25 * d / border), 255)
        if d < border + 2:
            return (*shade(colour, 0.5), 255)
        t = y / h
        return (int(28 + 18 * t), int(34 + 20 * t), int(52 + 24 * t), 255)
    return png(w, h, px)


def ring(colour, size=96, width=7):
    def px(x, y):
        r2 = (x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2
        outer, inner = (size / 2) ** 2, (size / 2 - width) ** 2
        return (*colour, 255) if inner <= r2 <= outer else (0, 0, 0, 0)
    return png(size, size, px)


def head(coat, size=128, round_=False):
    """A sailor's head and shoulders: a cap, a face and a coat in the duty's colour."""
    def px(x, y):
        cx, r = size / 2, size / 2
        if round_ and (x - cx) ** 2 + (y - cx) ** 2 > r * r:
            return (0, 0, 0, 0)
        fx, fy, fr = cx, size * 0.42, size * 0.2
        if (x - fx) ** 2 + (y - fy) ** 2 <= fr * fr:
            if abs(y - fy + 2) < 3 and abs(abs(x - fx) - fr * 0.45) < 3:
                return (40, 30, 30, 255)  # eyes
            return (236, 196, 160, 255)
        if y < fy - fr * 0.55 and abs(x - fx) < fr * 1.25 and y > fy - fr * 1.35:
            return (*shade(coat, 0.6), 255)  # cap
        if y > size * 0.66 and abs(x - cx) < size * 0.42 - (size - y) * 0.2:
            return (*coat, 255)  # coat
        return (60, 80, 110, 255) if not round_ else (50, 70, 100, 255)
    return png(size, size, px)


def duty_icon(k, size=48):
    colour = DUTY_RGB[k]
    def px(x, y):
        c = size / 2
        dx, dy = x - c + 0.5, y - c + 0.5
        if dx * dx + dy * dy > (c - 1) ** 2:
            return (0, 0, 0, 0)
        shape = [
            abs(dx) + abs(dy) < 14,  # compass point
            14 <= (dx * dx + dy * dy) ** 0.5 <= 18 or abs(dx) < 3 or abs(dy) < 3,  # wheel
            dy < 12 and dx > -8 and dx < 10 - (dy + 14) * 0.4 and dy > -16,  # sail
            abs(dx) < 4 and abs(dy) < 16 or abs(dy + 10) < 4 and abs(dx) < 12,  # anchor-ish
            dx * dx + (dy - 4) ** 2 < 110 or abs(dx) < 4 and dy < -4 and dy > -18,  # bomb
            abs(dx - dy) < 5 and abs(dx) < 14 or (dx + 9) ** 2 + (dy + 9) ** 2 < 30,  # wrench
        ][k]
        return (250, 240, 220, 255) if shape else (*colour, 255)
    return png(size, size, px)


def tab(selected, w=200, h=72):
    top = (235, 190, 90) if selected else (40, 70, 110)
    def px(x, y):
        r = 12
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return (0, 0, 0, 0)
        k = 1.0 - 0.35 * y / h
        return (*shade(top, k), 255)
    return png(w, h, px)


def tab_icon(kind, selected, size=40):
    colour = (250, 230, 170) if selected else (150, 180, 210)
    def px(x, y):
        c = size / 2
        dx, dy = x - c + 0.5, y - c + 0.5
        shape = {
            'jiuguan': abs(dx) < 10 and -8 < dy < 14 or abs(dx - 13) < 3 and -2 < dy < 8,  # a mug
            'shangzhen': abs(dx) + abs(dy) < 16 and dy < 8 or abs(dx) < 5 and 0 < dy < 16,  # an arrow up
            'chuanyuan': dx * dx + (dy + 6) ** 2 < 60 or dy > 4 and abs(dx) < 14 - (dy - 4) * 0.2,  # a person
        }[kind]
        return (*colour, 255) if shape else (0, 0, 0, 0)
    return png(size, size, px)


def ship_head(colour, size=128):
    def px(x, y):
        sea = (40, 90, 140)
        if y > 92:
            return (*sea, 255)
        if 70 < y <= 92 and 18 + (y - 70) * 0.6 < x < 110 - (y - 70) * 0.6:
            return (*colour, 255)
        if 24 < y <= 70 and 46 < x < 86 - (70 - y) * 0.5 and x > 50:
            return (240, 235, 220, 255)
        if 16 < y <= 70 and abs(x - 48) < 2:
            return (90, 60, 40, 255)
        return (120, 170, 210, 255)
    return png(size, size, px)


def badge(colour, stars, w=72, h=40):
    def px(x, y):
        r = 10
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return (0, 0, 0, 0)
        for s in range(stars):
            sx = w / 2 + (s - (stars - 1) / 2) * 20
            if abs(x - sx) + abs(y - h / 2) < 8:
                return (255, 250, 220, 255)
        return (*colour, 255)
    return png(w, h, px)


def skill_icon(n, size=96):
    hue = [(200, 80, 60), (60, 140, 200), (90, 170, 80), (190, 150, 60), (150, 90, 190)][n % 5]
    def px(x, y):
        d = min(x, y, size - 1 - x, size - 1 - y)
        if d < 5:
            return (230, 210, 150, 255)
        c = size / 2
        if (n // 5) % 2 == 0 and abs(x - c) + abs(y - c) < 26 or (n // 5) % 2 == 1 and (x - c) ** 2 + (y - c) ** 2 < 500:
            return (250, 245, 230, 255)
        return (*shade(hue, 0.6 + 0.4 * y / size), 255)
    return png(size, size, px)


SHIP_MODEL = """<!-- A plain model of the dock ship {id}: hull, deck house, mast and sail; "Model_P" is its wave ring. -->
<GameObject name="Dock_{id}">
  <GameObject name="Model">
    <Component type="Animation">
      <Field name="clips" value="Appear:1.4:0,-3,0,0.2|0.9,0.3,0,1.05|1.4,0,0,1;Idle:3:0,0,0,1|1.5,0.12,0,1|3,0,0,1"/>
    </Component>
    <GameObject name="Hull">
      <Transform position="0,0,0" euler="0,0,0" scale="1.4,0.7,4"/>
      <Component type="MeshRenderer"><Field name="mesh" value="Cube"/><Field name="color" value="{hull}"/></Component>
    </GameObject>
    <GameObject name="Bow">
      <Transform position="0,0.05,2.3" euler="0,45,0" scale="0.95,0.65,0.95"/>
      <Component type="MeshRenderer"><Field name="mesh" value="Cube"/><Field name="color" value="{hull}"/></Component>
    </GameObject>
    <GameObject name="Deck">
      <Transform position="0,0.55,-1" euler="0,0,0" scale="1.1,0.5,1.4"/>
      <Component type="MeshRenderer"><Field name="mesh" value="Cube"/><Field name="color" value="{deck}"/></Component>
    </GameObject>
    <GameObject name="Mast">
      <Transform position="0,2,0.4" euler="0,0,0" scale="0.15,3.4,0.15"/>
      <Component type="MeshRenderer"><Field name="mesh" value="Cube"/><Field name="color" value="0.35,0.24,0.16,1"/></Component>
    </GameObject>
    <GameObject name="Sail">
      <Transform position="0,2.2,0.55" euler="0,0,0" scale="2.2,1.8,0.06"/>
      <Component type="MeshRenderer"><Field name="mesh" value="Cube"/><Field name="color" value="0.95,0.93,0.86,1"/></Component>
    </GameObject>
  </GameObject>
  <GameObject name="Model_P">
    <Transform position="0,-0.3,0" euler="0,0,0" scale="0.32,1,0.54"/>
    <Component type="MeshRenderer"><Field name="mesh" value="Plane"/><Field name="color" value="0.55,0.8,0.95,1"/></Component>
  </GameObject>
</GameObject>
"""


def rgb_text(c):
    return ','.join(f'{v / 255:.3g}' for v in c) + ',1'


def write_files(folder, files, ext='.png', mode='wb'):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name + ext), mode) as fh:
            fh.write(data)
    return len(files)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else \
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    texture = os.path.join(root, 'data', 'UI', 'Texture')
    files = {'CanUp': can_up(), 'NoUp': no_up()}
    files.update({name: plate(c) for name, c in PLATES.items()})
    n = write_files(os.path.join(texture, 'Building'), files)

    tavern = {}
    for q, (name, c) in enumerate(zip(QUALITIES, QUALITY_RGB)):
        tavern['card_' + name] = card(c, 220, 300, 10)
        tavern['card2_' + name] = card(c, 180, 240, 8)
        tavern['touxiang_' + name] = ring(c)
    for d, coat in enumerate(DUTY_RGB):
        tavern[f'Drunkery_Head_{d}'] = head(coat)
        tavern[f'Drunkery_RoundHead_{d}'] = head(coat, 96, True)
        tavern[DUTY_ICONS[d]] = duty_icon(d)
    for sel, suffix in ((True, 's'), (False, 'n')):
        tavern['tab_jiuguan_' + suffix] = tab(sel)
        for kind in ('jiuguan', 'shangzhen', 'chuanyuan'):
            tavern[f'icon_{kind}_{suffix}'] = tab_icon(kind, sel)
    n += write_files(os.path.join(texture, 'Drunkery'), tavern)

    dock = {f'dock_{i}': ship_head(c) for i, c in SHIPS.items()}
    dock.update({'chuanwu_dengji_chuji': badge((80, 140, 90), 1), 'chuanwu_dengji_zhongji': badge((70, 110, 190), 2),
                 'chuanwu_dengji_gaoji': badge((200, 140, 40), 3)})
    n += write_files(os.path.join(texture, 'Dock'), dock)
    n += write_files(os.path.join(texture, 'Store'), {name: skill_icon(k) for k, name in enumerate(SKILL_ICONS)})

    models = {f'Dock_{i}': SHIP_MODEL.format(id=i, hull=rgb_text(c), deck=rgb_text(shade(c, 1.4))).encode()
              for i, c in SHIPS.items()}
    n += write_files(os.path.join(root, 'data', 'UI', 'Prefab', 'Dock', 'Model'), models, '.xml')
    print(f'{n} files under {os.path.join(root, "data")}')


if __name__ == '__main__':
    main()
