#!/usr/bin/python3
"""The battle's scenery as glTF binaries (see README.md in this folder).

- data/Model/Scene/Sea.glb: the sea surface over every map (the walls' extent
  and a margin), a smooth grid with a tiling texture coordinate for the wave
  texture the view scrolls, a second coordinate running 0..1 over the map, and
  two morph targets whose weights the looping clip "Wave" turns round, so the
  surface carries a travelling wave.
- data/Model/Scene/MapWalls_<map>.glb for every data/MapWalls/<map>.txt (the
  wall polygons the simulation collides with): islands rise from their polygon
  with a beach and a grassy top, reefs and sand banks barely clear the water,
  the border walls are rock.
- data/Model/Scene/Island, Lighthouse, Reef, Buoy: the scenery pieces the scene
  lists place (the buoy bobs in its clip "Idle").

Deterministic: the same bytes on every run. Standard library only.

Usage: battle_scene.py [--root DIR]   (writes under DIR/data)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
from artlib import MeshData, cylinder, ball, prism, circle, quat_euler  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = 'naval tools/art/battle_scene.py'

SEA_CELL = 8.0         # grid spacing of the sea surface
SEA_MARGIN = 32.0      # how far the sea reaches past the map's walls
WAVE_LENGTH = 40.0
WAVE_HEIGHT = 0.15     # amplitude
WAVE_DIR = (0.8, 0.6)  # unit vector in (x, z)
WAVE_PERIOD = 4.0      # seconds
TEX_TILE = 16.0        # world units per repeat of the wave texture


def read_walls(path):
    """[(layer, id, [(x, z), ...])] in file order; comment and malformed lines are skipped."""
    walls = []
    with open(path, encoding='utf-8') as fh:
        for line in fh:
            if not line.strip() or line.startswith('#'):
                continue
            parts = line.rstrip('\n').split('\t')
            if len(parts) < 3:
                continue
            try:
                pts = [tuple(float(v) for v in c.split(',')) for c in parts[2].split()]
            except ValueError:
                continue
            if len(pts) >= 3 and all(len(p) == 2 for p in pts):
                walls.append((parts[0], parts[1], pts))
    return walls


def map_extent(walls):
    xs = [p[0] for _, _, pts in walls for p in pts]
    zs = [p[1] for _, _, pts in walls for p in pts]
    return (min(xs), min(zs), max(xs), max(zs)) if xs else (0.0, 0.0, 256.0, 160.0)


def sea_texture():
    """Tiling blue with crest lines; every sine has a whole number of periods across the tile.

    One family of crests, bent along its length and fading in and out there: two crossing
    families would light up only where they meet, which reads as a lattice of white dots.
    """
    n = 128

    def px(x, y):
        u, v = x / n, y / n
        phase = 2 * math.pi * (2 * u + v) + 0.45 * math.sin(2 * math.pi * (u - 2 * v) + 1.0)
        t = max(0.0, min(1.0, (math.sin(phase) - 0.82) / 0.18))
        fade = 0.15 + 0.85 * (0.5 + 0.5 * math.sin(2 * math.pi * (u - 2 * v) + 2.5))
        c = t * t * (3 - 2 * t) * fade
        k = 0.5 + 0.5 * math.sin(2 * math.pi * (u + 2 * v))
        return (24 + 20 * k + 120 * c, 86 + 25 * k + 110 * c, 140 + 20 * k + 85 * c, 255)
    return artlib.png(n, n, px)


def sea(extent):
    x0, z0, x1, z1 = extent
    gl = artlib.Gltf(GENERATOR)
    ax0, az0 = x0 - SEA_MARGIN, z0 - SEA_MARGIN
    nx = int(math.ceil((x1 - x0 + 2 * SEA_MARGIN) / SEA_CELL))
    nz = int(math.ceil((z1 - z0 + 2 * SEA_MARGIN) / SEA_CELL))
    kx, kz = (2 * math.pi / WAVE_LENGTH * d for d in WAVE_DIR)
    m = MeshData()
    uv1, t0p, t0n, t1p, t1n = [], [], [], [], []
    for j in range(nz + 1):
        for i in range(nx + 1):
            x, z = ax0 + i * SEA_CELL, az0 + j * SEA_CELL
            m.pos.append((x, 0.0, z))
            m.nrm.append((0.0, 1.0, 0.0))
            m.uv.append((x / TEX_TILE, -z / TEX_TILE))
            uv1.append(((x - x0) / (x1 - x0), 1 - (z - z0) / (z1 - z0)))
            phi = kx * x + kz * z
            s, c = math.sin(phi), math.cos(phi)
            # height A sin(phi + wt) = cos(wt) * A sin(phi) + sin(wt) * A cos(phi)
            t0p.append((0.0, WAVE_HEIGHT * s, 0.0))
            t1p.append((0.0, WAVE_HEIGHT * c, 0.0))
            t0n.append((-WAVE_HEIGHT * kx * c, 0.0, -WAVE_HEIGHT * kz * c))
            t1n.append((WAVE_HEIGHT * kx * s, 0.0, WAVE_HEIGHT * kz * s))
    row = nx + 1
    for j in range(nz):
        for i in range(nx):
            a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
            m.idx += [a, d, c, a, c, b]  # counter-clockwise seen from above (+y)
    tex = gl.image('SeaWaves', sea_texture())
    mat = gl.material('Sea', (255, 255, 255), metallic=0.0, rough=0.25, texture=tex)
    mesh = gl.mesh('Sea', [(m, mat)], targets=[[(t0p, t0n), (t1p, t1n)]], uv1=[uv1])
    root = gl.node('Sea')
    node = gl.node('Model_P', mesh=mesh, parent=root, extras={
        'wave': {'length': WAVE_LENGTH, 'height': WAVE_HEIGHT, 'direction': list(WAVE_DIR), 'period': WAVE_PERIOD},
        'uvTile': TEX_TILE})
    keys = 17
    times = [WAVE_PERIOD * k / (keys - 1) for k in range(keys)]
    weights = [(math.cos(2 * math.pi * t / WAVE_PERIOD), math.sin(2 * math.pi * t / WAVE_PERIOD)) for t in times]
    gl.doc['nodes'][root]['extras'] = {'clipPlayer': True}
    gl.animation('Wave', times, [(node, 'weights', weights)], {'loop': True})
    return gl.glb()


# --- walls -----------------------------------------------------------------

def ccw(pts):
    return pts if artlib.polygon_area2(pts) > 0 else list(reversed(pts))


def convex(pts):
    n = len(pts)
    for i in range(n):
        a, b, c = pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) < 0:
            return False
    return True


def offset(pts, d):
    """Corners moved d outwards from the centroid (d < 0 inwards); the polygon itself when it is not
    convex, where that move could fold it."""
    if not convex(pts):
        return list(pts)
    cx = sum(p[0] for p in pts) / len(pts)
    cz = sum(p[1] for p in pts) / len(pts)
    out = []
    for x, z in pts:
        r = math.hypot(x - cx, z - cz)
        k = max(0.2, (r + d) / r) if r > 1e-9 else 1.0
        out.append((cx + (x - cx) * k, cz + (z - cz) * k))
    return out


def band(m, lo, hi, y0, y1):
    """Side faces between two rings of the same count (counter-clockwise in x, z), facing outwards."""
    n = len(lo)
    for i in range(n):
        a, b = lo[i], lo[(i + 1) % n]
        c, d = hi[(i + 1) % n], hi[i]
        face = [(a[0], y0, a[1]), (b[0], y0, b[1]), (c[0], y1, c[1]), (d[0], y1, d[1])]
        out = (b[1] - a[1], 0.0, -(b[0] - a[0]))  # right of the edge: outside of a ccw polygon
        if artlib.dot(artlib.newell(face), out) < 0:
            face.reverse()
        m.face(face)


def cap(m, ring, y):
    """The top face of a ring, triangulated (the ring may be concave), facing up."""
    pts3 = [(x, y, z) for x, z in ring]
    for a, b, c in artlib.triangulate(ring):
        tri = [pts3[a], pts3[b], pts3[c]]
        if artlib.newell(tri)[1] < 0:
            tri.reverse()
        m.face(tri, normal=(0.0, 1.0, 0.0))


# height profile per layer: (ring offset from the polygon, height) from the sea floor up
PROFILES = {
    'island': [(2.0, -1.5), (0.0, 0.4), (-1.5, 1.2), (-3.0, 2.8)],
    'rock': [(1.2, -1.5), (0.0, 0.6), (-0.5, 2.0)],
    'border': [(0.0, -1.5), (0.0, 1.8)],
    'reef': [(0.8, -0.8), (0.0, 0.15)],
    'bank': [(1.0, -0.8), (0.0, 0.5)],
}


# An island narrower than this (world units) is a bare rock: the island's grassy top steps 3 units in
# from every side and would not fit.
ROCK_WIDTH = 8.0


def wall_kind(layer, ident, pts=()):
    if layer == 'RaycastShallow2D':
        return 'reef'
    if layer == 'RaycastShallow2D_wall':
        return 'bank'
    if ident.startswith('border'):
        return 'border'
    if pts and min(max(p[i] for p in pts) - min(p[i] for p in pts) for i in (0, 1)) < ROCK_WIDTH:
        return 'rock'
    return 'island'


def wall_meshes(gl, kind, pts, extent):
    """Sides (sand, rock or reef) and, for islands, the grassy top, with the map coordinate as TEXCOORD_1."""
    side = {'island': ('Sand', (220, 200, 150)), 'border': ('Rock', (110, 105, 100)), 'rock': ('Rock', (110, 105, 100)),
            'reef': ('Reef', (150, 110, 95)), 'bank': ('Sand', (220, 200, 150))}[kind]
    prof = PROFILES[kind]
    rings = [ccw(offset(ccw(pts), d)) for d, _ in prof]
    sides, top = MeshData(), MeshData()
    grass_from = 2 if kind == 'island' else len(prof)  # islands: beach up to the second ring, grass above
    for k in range(len(prof) - 1):
        band(top if k >= grass_from else sides, rings[k], rings[k + 1], prof[k][1], prof[k + 1][1])
    cap(top if kind == 'island' else sides, rings[-1], prof[-1][1])
    parts = [(sides, gl.material(*side))]
    if kind == 'island':
        parts.append((top, gl.material('Grass', (90, 150, 70))))
    x0, z0, x1, z1 = extent
    uv1 = [[((p[0] - x0) / (x1 - x0), 1 - (p[2] - z0) / (z1 - z0)) for p in m.pos] for m, _ in parts]
    return parts, uv1


def map_walls(walls, extent):
    gl = artlib.Gltf(GENERATOR)
    root = gl.node('MapWalls')
    for layer, ident, pts in walls:
        kind = wall_kind(layer, ident, pts)
        parts, uv1 = wall_meshes(gl, kind, pts, extent)
        gl.node(ident, mesh=gl.mesh(ident, parts, uv1=uv1), parent=root, extras={'layer': layer})
        if kind == 'island':
            palm(gl, root, ident, pts, PROFILES['island'][-1][1])
    return gl.glb()


def palm(gl, parent, ident, pts, y):
    """A palm standing at height y over the corners' centroid."""
    cx = sum(p[0] for p in pts) / len(pts)
    cz = sum(p[1] for p in pts) / len(pts)
    trunk = MeshData()
    cylinder(trunk, (0, 0, 0), 0.35, 4.0, n=6, radius_top=0.2)
    leaves = MeshData()
    for k in range(5):
        a = 2 * math.pi * k / 5
        tip = (math.cos(a) * 2.6, 3.2, math.sin(a) * 2.6)
        side = (-math.sin(a) * 0.6, 0.0, math.cos(a) * 0.6)
        base = (0.0, 4.0, 0.0)
        artlib.quad(leaves, [artlib.sub(base, side), artlib.add(base, side), artlib.add(tip, artlib.scale(side, 0.3)),
                             artlib.sub(tip, artlib.scale(side, 0.3))])
    mesh = gl.mesh(ident + '_Palm', [(trunk, gl.material('Bark', (120, 85, 55))),
                                     (leaves, gl.material('Leaf', (60, 130, 60), double=True))])
    gl.node(ident + '_Palm', mesh=mesh, parent=parent, t=(cx, y, cz))


# --- scenery pieces --------------------------------------------------------

def piece(name, build, clip=None):
    gl = artlib.Gltf(GENERATOR)
    root = gl.node(name)
    body = gl.node('Model_P', parent=root)
    build(gl, body)
    if clip:
        gl.doc['nodes'][root].setdefault('extras', {})['clipPlayer'] = True
        artlib.sample_clip(gl, clip[0], clip[1], 15, clip[2](body), [(body, 'translation'), (body, 'rotation')],
                           {'loop': True})
    return gl.glb()


def island_piece(gl, body):
    m = MeshData()
    prism(m, -1.5, 0.4, circle(9, 5.0), circle(9, 4.0))
    top = MeshData()
    prism(top, 0.4, 1.6, circle(9, 4.0), circle(9, 2.5))
    gl.node('Island', mesh=gl.mesh('Island', [(m, gl.material('Sand', (220, 200, 150))),
                                              (top, gl.material('Grass', (90, 150, 70)))]), parent=body)
    palm(gl, body, 'Island', [(0.0, 0.0)], 1.6)


def lighthouse(gl, body):
    rock = MeshData()
    prism(rock, -1.5, 0.6, circle(7, 3.0, phase=0.2), circle(7, 2.2))
    shaft = MeshData()
    cylinder(shaft, (0, 0.6, 0), 1.0, 6.0, n=8, radius_top=0.7)
    stripes = MeshData()
    def r(y):  # the shaft's radius at height y
        return 1.0 - 0.3 * (y - 0.6) / 6.0 + 0.03
    for k in range(3):
        y = 1.4 + 1.8 * k
        cylinder(stripes, (0, y, 0), r(y), 0.6, n=8, radius_top=r(y + 0.6))
    lamp = MeshData()
    cylinder(lamp, (0, 6.6, 0), 0.6, 0.8, n=8)
    roof = MeshData()
    cylinder(roof, (0, 7.4, 0), 0.8, 0.8, n=8, radius_top=0.05)
    gl.node('Lighthouse', mesh=gl.mesh('Lighthouse', [
        (rock, gl.material('Rock', (110, 105, 100))), (shaft, gl.material('White', (235, 235, 230))),
        (stripes, gl.material('Stripe', (190, 40, 40))),
        (lamp, gl.material('Lamp', (255, 240, 170), emissive=(255, 220, 120))),
        (roof, gl.material('Roof', (60, 60, 70)))]), parent=body)


def reef(gl, body):
    m = MeshData()
    for k, (x, z, r) in enumerate(((0, 0, 1.2), (1.6, 0.5, 0.8), (-1.3, -0.6, 0.9), (0.4, -1.4, 0.6))):
        ball(m, (x, -0.3, z), r, rings=3, segments=6, squash=(1.0, 0.6, 1.0))
    gl.node('Reef', mesh=gl.mesh('Reef', [(m, gl.material('Reef', (150, 110, 95)))]), parent=body)


def buoy(gl, body):
    float_ = MeshData()
    cylinder(float_, (0, -0.4, 0), 0.6, 0.8, n=8, radius_top=0.45)
    cage = MeshData()
    cylinder(cage, (0, 0.4, 0), 0.08, 1.4, n=6)
    light = MeshData()
    ball(light, (0, 1.9, 0), 0.18, rings=3, segments=6)
    gl.node('Buoy', mesh=gl.mesh('Buoy', [(float_, gl.material('Paint', (220, 60, 40))),
                                          (cage, gl.material('Iron', (45, 45, 50), metallic=0.6, rough=0.5)),
                                          (light, gl.material('Lamp', (255, 240, 170), emissive=(255, 220, 120)))]),
            parent=body)


def bob(body):
    def pose(t, d):
        u = 2 * math.pi * t / d
        return {(body, 'translation'): (0, 0.12 * math.sin(u), 0),
                (body, 'rotation'): quat_euler(5 * math.sin(u + 0.7), 0, 4 * math.sin(2 * u))}
    return pose


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else ROOT
    folder = os.path.join(ROOT, 'data', 'MapWalls')
    out = os.path.join(root, 'data', 'Model', 'Scene')
    extents = []
    n = 0
    for f in sorted(os.listdir(folder)):
        if not f.endswith('.txt'):
            continue
        walls = read_walls(os.path.join(folder, f))
        extent = map_extent(walls)
        extents.append(extent)
        artlib.write(os.path.join(out, 'MapWalls_' + f[:-4] + '.glb'), map_walls(walls, extent))
        n += 1
    whole = (min(e[0] for e in extents), min(e[1] for e in extents), max(e[2] for e in extents),
             max(e[3] for e in extents)) if extents else (0.0, 0.0, 256.0, 160.0)
    artlib.write(os.path.join(out, 'Sea.glb'), sea(whole))
    artlib.write(os.path.join(out, 'Island.glb'), piece('Island', island_piece))
    artlib.write(os.path.join(out, 'Lighthouse.glb'), piece('Lighthouse', lighthouse))
    artlib.write(os.path.join(out, 'Reef.glb'), piece('Reef', reef))
    artlib.write(os.path.join(out, 'Buoy.glb'), piece('Buoy', buoy, ('Idle', 3.0, bob)))
    n += 5
    print(f'{n} scenery models under {os.path.join(root, "data")}')


if __name__ == '__main__':
    main()
