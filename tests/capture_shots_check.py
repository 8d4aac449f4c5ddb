#!/usr/bin/python3
"""capture_shots_check.py DATA IMAGE: a local battle's frame of war level 1 at 1280 x 720,
the own hero holding the first capture point while its capture runs.

Checks, by regions of the screenshot:
- the ring: around the middle of the screen (the camera follows the hero), the
  attacker's red arc over the water;
- the label over the point: the capturing side's crimson text above the ring;
- the minimap (upper left): the own hero's portrait and each other capture
  point's neutral yellow icon where their positions fall when the map's own bounds (0, 0 to the
  war level's terrain size) fill the minimap; the own side's icons lie in the
  map's lower left, the enemy's in its upper right; no icon lies outside the
  minimap's frame.

The positions come from the tables in DATA/TxtTable and the window's layout
written below, not from the client. Decodes the PNG with png_colours.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_colours import read_png  # noqa: E402

WIDTH, HEIGHT = 1280, 720
# The interface is laid out for 1920 x 1080 and scaled to the screen.
UI = WIDTH / 1920
# The minimap window (UI/Prefab/MiniMap): its upper left corner 20 units in from the screen's,
# 512 x 320 units, drawn at the small style's scale 0.6.
MAP_LEFT, MAP_TOP = 20 * UI, 20 * UI
MAP_W, MAP_H = 512 * 0.6 * UI, 320 * 0.6 * UI


def table(data, name):
    with open(os.path.join(data, 'TxtTable', name + '.txt'), encoding='utf-8') as fh:
        rows = [line.rstrip('\n').split('\t') for line in fh]
    return [dict(zip(rows[1], r)) for r in rows[2:] if r and r[0]]


def terrain(data, level):
    for row in table(data, 'Warlevel'):
        if row['WarLevel_ID'] == str(level):
            w, h = (float(v) for v in row['WarLevel_TerrainSize'].split('_'))
            sx, sz = (float(v) for v in row['WarLevel_TerrainScale'].split(':'))
            return w * sx, h * sz, row
    raise SystemExit(f'no war level {level}')


def on_minimap(x, z, size):
    """World (x, z) to a screen pixel (origin upper left) of the minimap."""
    return MAP_LEFT + x / size[0] * MAP_W, MAP_TOP + (1 - z / size[1]) * MAP_H


def yellow(p):
    return p[0] > 190 and p[1] > 170 and p[2] < 90


def icon_red(p):
    return p[0] > 170 and p[1] < 60 and p[2] < 60


def icon_blue(p):
    return p[2] > 170 and p[0] < 90 and p[1] > 120


def ring_red(p):
    return p[0] > 100 and p[1] < 45 and p[2] < 45


def crimson(p):
    return p[0] > 150 and p[1] < 70 and 25 < p[2] < 110 and p[0] > 2 * p[2]


def main():
    data, image = sys.argv[1], sys.argv[2]
    width, height, channels, rows = read_png(image)
    if (width, height) != (WIDTH, HEIGHT):
        raise SystemExit(f'{image}: {width} x {height}, not {WIDTH} x {HEIGHT}')

    def px(x, y):
        return rows[y][x * channels:x * channels + 3]

    def count(test, x0, y0, x1, y1):
        return sum(1 for y in range(max(0, int(y0)), min(height, int(y1)))
                   for x in range(max(0, int(x0)), min(width, int(x1))) if test(px(x, y)))

    failures = []
    # The ring round the hero in the middle of the screen, the label above it.
    ring = count(ring_red, WIDTH / 2 - 110, HEIGHT / 2 - 90, WIDTH / 2 + 110, HEIGHT / 2 + 90)
    label = count(crimson, WIDTH / 2 - 140, HEIGHT / 2 - 190, WIDTH / 2 + 140, HEIGHT / 2 - 100)
    print(f'ring: {ring} red pixels; label: {label} crimson pixels')
    if ring < 60:
        failures.append('no red capture arc round the hero')
    if label < 15:
        failures.append('no crimson capture label over the point')

    size = terrain(data, 1)[:2]
    held = (101.0, 53.0)  # the point the hero sails for: its icon is under the hero's
    # The own hero's portrait, light on the dark map, where it holds the point.
    u, v = on_minimap(held[0], held[1], size)
    hero = count(lambda p: sum(p) > 480, u - 9, v - 9, u + 10, v + 10)
    print(f'own hero at ({held[0]:g}, {held[1]:g}): {hero} light pixels at ({u:.0f}, {v:.0f})')
    if hero < 15:
        failures.append(f'no own hero icon at ({u:.0f}, {v:.0f})')
    for point in table(data, 'OccupyPoint'):
        if point['OccupyPoint_SceneID'] != '1':
            continue
        x, _, z = (float(v) for v in point['OccupyPoint_Position'].split(','))
        if (x, z) == held:
            continue
        u, v = on_minimap(x, z, size)
        n = count(yellow, u - 6, v - 6, u + 7, v + 7)
        print(f'capture point {point["OccupyPoint_Index"]} at ({x:g}, {z:g}): {n} yellow pixels at ({u:.0f}, {v:.0f})')
        if n < 4:
            failures.append(f'no capture point icon at ({u:.0f}, {v:.0f}) for point {point["OccupyPoint_Index"]}')

    # The sides' icons: blue in the map's lower left half, red in its upper right, none outside.
    left, top, right, bottom = MAP_LEFT, MAP_TOP, MAP_LEFT + MAP_W, MAP_TOP + MAP_H
    mid_u, mid_v = (left + right) / 2, (top + bottom) / 2
    own_sw = count(icon_blue, left, mid_v, mid_u, bottom)
    own_ne = count(icon_blue, mid_u, top, right, mid_v)
    enemy_ne = count(icon_red, mid_u, top, right, mid_v)
    enemy_sw = count(icon_red, left, mid_v, mid_u, bottom)
    print(f'own icons: {own_sw} lower left, {own_ne} upper right; enemy: {enemy_ne} upper right, {enemy_sw} lower left')
    if own_sw < 30 or own_ne > own_sw // 10:
        failures.append('the own side\'s icons are not in the minimap\'s lower left')
    if enemy_ne < 30 or enemy_sw > enemy_ne // 10:
        failures.append('the enemy\'s icons are not in the minimap\'s upper right')
    # Beside the frame, below it and right of it: the battle's own colours only (no icon strays there).
    stray = count(lambda p: yellow(p) or icon_red(p), right + 3, top, right + 40, bottom) + \
        count(lambda p: yellow(p) or icon_red(p), left, bottom + 3, right, bottom + 30)
    print(f'icon colours outside the frame: {stray}')
    if stray > 10:
        failures.append('icons outside the minimap\'s frame')
    if failures:
        raise SystemExit('; '.join(failures))
    print('the capture ring, its label and the minimap\'s icons are where they belong')


if __name__ == '__main__':
    main()
