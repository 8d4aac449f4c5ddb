"""Reader of the readable battle-map descriptions in tools/mapgen/maps/*.map.

A description is a list of lines `keyword args...`; "#" starts a comment.
Coordinates are in cells: a cell (x, z) spans the square from corner (x, z)
to corner (x + 1, z + 1); x runs along world x, z along world z.

    map <name>                      map name, as the war levels name it
    size <columns> <rows>           grid size in cells
    cell <width> <depth>            world size of one cell
    lanestep <n>                    cells between two lane points along a lane
    border                          a one-cell wall ring around the map
    island <id> x,z x,z ...         wall polygon (corners), layer RaycastMap2D
    reef <id> x,z x,z ...           wall polygon, layer RaycastShallow2D
    bank <id> x,z x,z ...           wall polygon, layer RaycastShallow2D_wall
    grass <id> x0 z0 x1 z1          zones: inclusive cell rectangles
    shoal <id> x0 z0 x1 z1
    transfer <id> x0 z0 x1 z1
    monsters <id> x0 z0 x1 z1       wild-monster area
    fountain <id> <own> x0 z0 x1 z1
    tower <id> <own> x0 z0 x1 z1
    region <id> <own> x0 z0 x1 z1   region overlay (ids and owner on every cell)
    lane <n> x,z x,z ...            lane waypoints (cells) from the red end to the blue end
    laneend <n> dx0 dz0 dx1 dz1     the first and last points of lane n cover these cells around
                                    them, so a wave spawned there in formation stands on its lane
    spot <name> x z                 a named cell that the sample tables place things on

Camps (<own>): 0 red, 1 blue, 2 neutral.
"""

import math
import os

GRID = {'Walk': 0, 'NotWalk': 1, 'Grass': 2, 'Shoal': 3, 'TransferPoint': 4, 'MarchPath': 5,
        'WildMonsterArea': 6, 'Fountain': 7, 'Tower': 8, 'Region': 9}
WALL_LAYERS = {'island': 'RaycastMap2D', 'reef': 'RaycastShallow2D', 'bank': 'RaycastShallow2D_wall'}
ZONES = {'grass': 'Grass', 'shoal': 'Shoal', 'transfer': 'TransferPoint', 'monsters': 'WildMonsterArea',
         'fountain': 'Fountain', 'tower': 'Tower'}
# Which kind wins where several cover one cell (walls first).
PRIORITY = ['NotWalk', 'Tower', 'Fountain', 'TransferPoint', 'WildMonsterArea', 'MarchPath', 'Shoal', 'Grass',
            'Region', 'Walk']
NEUTRAL = 2


class MapError(Exception):
    pass


def _pairs(args, where):
    try:
        pts = [tuple(float(v) for v in a.split(',')) for a in args]
    except ValueError:
        raise MapError(f'{where}: points must be x,z')
    if any(len(p) != 2 for p in pts):
        raise MapError(f'{where}: points must be x,z')
    return pts


def _ints(args, n, where):
    if len(args) != n:
        raise MapError(f'{where}: expected {n} numbers')
    try:
        return [int(a) for a in args]
    except ValueError:
        raise MapError(f'{where}: expected whole numbers')


def point_in_polygon(px, pz, poly):
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, zi = poly[i]
        xj, zj = poly[j]
        if (zi > pz) != (zj > pz) and px < (xj - xi) * (pz - zi) / (zj - zi) + xi:
            inside = not inside
        j = i
    return inside


def ccw(poly):
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    return poly if area > 0 else list(reversed(poly))


class MapDesc:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.cols = self.rows = 0
        self.cell = (1.0, 1.0)
        self.lanestep = 4
        self.walls = []      # (layer, id, [corner points])
        self.zones = []      # (kind, id, own, x0, z0, x1, z1)
        self.regions = []    # (id, own, x0, z0, x1, z1)
        self.lanes = {}      # lane number -> waypoints
        self.lane_ends = {}  # lane number -> (dx0, dz0, dx1, dz1) around its end points
        self.spots = {}
        self._read()
        self._build()

    def _read(self):
        with open(self.path, encoding='utf-8') as f:
            for no, raw in enumerate(f, 1):
                line = raw.split('#', 1)[0].split()
                if not line:
                    continue
                where = f'{self.path}:{no}'
                kw, args = line[0], line[1:]
                if kw == 'map':
                    self.name = args[0]
                elif kw == 'size':
                    self.cols, self.rows = _ints(args, 2, where)
                elif kw == 'cell':
                    self.cell = (float(args[0]), float(args[1]))
                elif kw == 'lanestep':
                    self.lanestep = _ints(args, 1, where)[0]
                elif kw == 'border':
                    c, r = self.cols, self.rows
                    for i, poly in enumerate([[(0, 0), (c, 0), (c, 1), (0, 1)], [(0, r - 1), (c, r - 1), (c, r), (0, r)],
                                              [(0, 1), (1, 1), (1, r - 1), (0, r - 1)],
                                              [(c - 1, 1), (c, 1), (c, r - 1), (c - 1, r - 1)]]):
                        self.walls.append(('RaycastMap2D', f'border{i + 1}', poly))
                elif kw in WALL_LAYERS:
                    pts = _pairs(args[1:], where)
                    if len(pts) < 3:
                        raise MapError(f'{where}: a wall needs three corners')
                    self.walls.append((WALL_LAYERS[kw], f'{kw}{args[0]}', ccw(pts)))
                elif kw in ('fountain', 'tower'):
                    v = _ints(args, 6, where)
                    self.zones.append((ZONES[kw], v[0], v[1], *v[2:]))
                elif kw in ZONES:
                    v = _ints(args, 5, where)
                    self.zones.append((ZONES[kw], v[0], NEUTRAL, *v[1:]))
                elif kw == 'region':
                    self.regions.append(tuple(_ints(args, 6, where)))
                elif kw == 'lane':
                    self.lanes[int(args[0])] = [(int(p[0]), int(p[1])) for p in _pairs(args[1:], where)]
                elif kw == 'laneend':
                    v = _ints(args, 5, where)
                    self.lane_ends[v[0]] = tuple(v[1:])
                elif kw == 'spot':
                    x, z = _ints(args[1:], 2, where)
                    self.spots[args[0]] = (x, z)
                else:
                    raise MapError(f'{where}: unknown keyword {kw}')
        if not self.name or self.cols <= 0 or self.rows <= 0:
            raise MapError(f'{self.path}: map, size and cell are required')

    def _lane_points(self, waypoints):
        """Cells every `lanestep` cells along the waypoint line, ends included."""
        cells = []
        for (ax, az), (bx, bz) in zip(waypoints, waypoints[1:]):
            n = max(abs(bx - ax), abs(bz - az))
            for i in range(n):
                c = (round(ax + (bx - ax) * i / n), round(az + (bz - az) * i / n))
                if not cells or cells[-1] != c:
                    cells.append(c)
        cells.append(waypoints[-1])
        picked = cells[::self.lanestep]
        if picked[-1] != cells[-1]:
            picked.append(cells[-1])
        return picked

    def _build(self):
        C, R = self.cols, self.rows
        kind = [['Walk'] * R for _ in range(C)]
        gid = [[-1] * R for _ in range(C)]
        own = [[NEUTRAL] * R for _ in range(C)]
        tower = [[-1] * R for _ in range(C)]
        region = [[-1] * R for _ in range(C)]
        regown = [[NEUTRAL] * R for _ in range(C)]
        lane = [['Null'] * R for _ in range(C)]
        rank = {k: i for i, k in enumerate(PRIORITY)}

        def put(x, z, k, i, o, what):
            if not (0 <= x < C and 0 <= z < R):
                raise MapError(f'{self.path}: {what} leaves the map at cell ({x}, {z})')
            if kind[x][z] not in ('Walk', 'Region') and kind[x][z] != k:
                raise MapError(f'{self.path}: {what} overlaps {kind[x][z]} at cell ({x}, {z})')
            if rank[k] <= rank[kind[x][z]]:
                kind[x][z], gid[x][z], own[x][z] = k, i, o

        for layer, wid, poly in self.walls:
            for x in range(C):
                for z in range(R):
                    if point_in_polygon(x + 0.5, z + 0.5, poly):
                        kind[x][z] = 'NotWalk'
        for rid, o, x0, z0, x1, z1 in self.regions:
            for x in range(x0, x1 + 1):
                for z in range(z0, z1 + 1):
                    region[x][z], regown[x][z] = rid, o
                    if kind[x][z] == 'Walk':
                        kind[x][z], gid[x][z], own[x][z] = 'Region', rid, o
        for k, i, o, x0, z0, x1, z1 in self.zones:
            for x in range(x0, x1 + 1):
                for z in range(z0, z1 + 1):
                    put(x, z, k, i, o, f'{k} {i}')
                    if k == 'Tower':
                        tower[x][z] = i
        self.lane_cells = {}
        for n, wp in sorted(self.lanes.items()):
            pts = self._lane_points(wp)
            if len(pts) >= 100:
                raise MapError(f'{self.path}: lane {n} has {len(pts)} points; keys need fewer than 100')
            # Roles find their lane point by the column alone: a lane whose points do not move right
            # at every step would hold its soldiers at the first of two points in one column.
            for (ax, _), (bx, bz) in zip(pts, pts[1:]):
                if bx <= ax:
                    raise MapError(f'{self.path}: lane {n} does not move right at ({bx}, {bz})')
            self.lane_cells[n] = pts
            for p, (x, z) in enumerate(pts, 1):
                if lane[x][z] != 'Null':
                    raise MapError(f'{self.path}: lane {n} crosses lane point {lane[x][z]} at ({x}, {z})')
                put(x, z, 'MarchPath', n, NEUTRAL, f'lane {n}')
                lane[x][z] = f'{n}_{p}'
            if n in self.lane_ends:
                dx0, dz0, dx1, dz1 = self.lane_ends[n]
                for p in (1, len(pts)):
                    px, pz = pts[p - 1]
                    for x in range(px + dx0, px + dx1 + 1):
                        for z in range(pz + dz0, pz + dz1 + 1):
                            # The lane's other points keep their cells and a ring of open water: a
                            # role finds a point only by moving onto it from another kind of cell.
                            if (x, z) == (px, pz) or any(max(abs(x - qx), abs(z - qz)) <= 1
                                   for q, (qx, qz) in enumerate(pts, 1) if q != p):
                                continue
                            if lane[x][z] != 'Null':
                                raise MapError(f'{self.path}: the end of lane {n} covers lane point {lane[x][z]}')
                            put(x, z, 'MarchPath', n, NEUTRAL, f'the end of lane {n}')
                            lane[x][z] = f'{n}_{p}'
        for name, (x, z) in self.spots.items():
            if not (0 <= x < C and 0 <= z < R) or kind[x][z] == 'NotWalk':
                raise MapError(f'{self.path}: spot {name} lies on a wall or off the map')
        used = {k for col in kind for k in col}
        missing = set(GRID) - used
        if missing:
            raise MapError(f'{self.path}: no cell of kind {sorted(missing)}')
        self.kind, self.gid, self.own, self.tower = kind, gid, own, tower
        self.region, self.regown, self.lane = region, regown, lane

    def world(self, x, z):
        """Centre of cell (x, z) on the battle plane."""
        return ((x + 0.5) * self.cell[0], (z + 0.5) * self.cell[1])

    def spot_world(self, name):
        return self.world(*self.spots[name])


def load_all(folder=None):
    folder = folder or os.path.join(os.path.dirname(os.path.abspath(__file__)), 'maps')
    return [MapDesc(os.path.join(folder, f)) for f in sorted(os.listdir(folder)) if f.endswith('.map')]
