"""Writers shared by the art generators: PNG images, glTF 2.0 binary files (.glb)
and flat-shaded low-poly solids. Python standard library only.

Every value that goes into a file is rounded first (positions to 1e-4, colours
to 1e-3) so that a file's bytes never depend on the last bit of a sine.

Axes are the battle world's: x east, y up, z north, one unit one world unit. A
model's front faces +z.
"""

import json
import math
import os
import struct
import zlib


# --- PNG -------------------------------------------------------------------

def png(width, height, pixel):
    """RGBA8 image; pixel(x, y) -> (r, g, b, a) with ints 0..255, row 0 on top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(clamp_px(pixel(x, y)))
    return png_bytes(width, height, bytes(rows))


def clamp_px(p):
    return bytes(max(0, min(255, int(round(v)))) for v in p)


def png_bytes(width, height, filtered_rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(filtered_rows, 9)) + chunk(b'IEND', b''))


# --- small vector helpers --------------------------------------------------

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def newell(points):
    """The normal of a planar polygon whose corners run counter-clockwise seen from its front."""
    nx = ny = nz = 0.0
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    return norm((nx, ny, nz))


def quat_euler(x_deg=0.0, y_deg=0.0, z_deg=0.0):
    """Rotation about x, then y, then z (degrees) as a glTF quaternion (x, y, z, w)."""
    hx, hy, hz = (math.radians(v) / 2 for v in (x_deg, y_deg, z_deg))
    cx, sx, cy, sy, cz, sz = math.cos(hx), math.sin(hx), math.cos(hy), math.sin(hy), math.cos(hz), math.sin(hz)
    # q = qz * qy * qx
    w = cz * cy * cx + sz * sy * sx
    x = cz * cy * sx - sz * sy * cx
    y = cz * sy * cx + sz * cy * sx
    z = sz * cy * cx - cz * sy * sx
    return (x, y, z, w)


def r4(v):
    return round(v + 0.0, 4) + 0.0


def polygon_area2(pts):
    """Twice the signed area of a polygon of (x, z) corners (positive: counter-clockwise with z up on paper)."""
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts)))


def triangulate(pts):
    """Ear clipping of a simple polygon of (x, z) corners, counter-clockwise; index triples, same winding."""
    idx = list(range(len(pts)))
    out = []

    def inside(p, a, b, c):
        def s(u, v, w):
            return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
        return s(a, b, p) >= 0 and s(b, c, p) >= 0 and s(c, a, p) >= 0

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = pts[i0], pts[i1], pts[i2]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-12:
                continue  # reflex or flat corner
            if any(inside(pts[j], a, b, c) for j in idx if j not in (i0, i1, i2)):
                continue
            out.append((i0, i1, i2))
            idx.pop(k)
            break
        else:
            break  # degenerate input: fan the rest
    for k in range(1, len(idx) - 1):
        out.append((idx[0], idx[k], idx[k + 1]))
    return out


# --- meshes ----------------------------------------------------------------

class MeshData:
    """One primitive's vertices: flat-shaded faces with a normal and a texture coordinate each."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.idx = [], [], [], []

    def face(self, points, uvs=None, normal=None):
        """A convex planar face, corners counter-clockwise seen from the front; with a normal given,
        the corners are turned to face it whichever way they run."""
        n = normal or newell(points)
        if normal is not None and dot(newell(points), normal) < 0:
            points = list(reversed(points))
            uvs = list(reversed(uvs)) if uvs else None
        base = len(self.pos)
        for k, p in enumerate(points):
            self.pos.append(p)
            self.nrm.append(n)
            self.uv.append(uvs[k] if uvs else planar_uv(p, n))
        for k in range(1, len(points) - 1):
            self.idx.extend((base, base + k, base + k + 1))

    def solid(self, faces):
        """Faces of a closed solid that is star-shaped about its corners' centroid: each face is
        turned to look away from that centre, so callers may list corners in either order."""
        pts = [p for f in faces for p in f]
        c = scale(tuple(map(sum, zip(*pts))), 1.0 / len(pts))
        for f in faces:
            fc = scale(tuple(map(sum, zip(*f))), 1.0 / len(f))
            if dot(newell(f), sub(fc, c)) < 0:
                f = list(reversed(f))
            self.face(f)

    def extend(self, other):
        base = len(self.pos)
        self.pos += other.pos
        self.nrm += other.nrm
        self.uv += other.uv
        self.idx += [i + base for i in other.idx]


def planar_uv(p, n):
    ax = max(range(3), key=lambda i: abs(n[i]))
    u, v = [(2, 1), (0, 2), (0, 1)][ax]
    return (p[u] * 0.5, -p[v] * 0.5)


def box(m, centre, size, rot_y=0.0):
    """An axis-aligned box (optionally turned about y), size (w, h, d)."""
    cx, cy, cz = centre
    w, h, d = size[0] / 2, size[1] / 2, size[2] / 2
    c, s = math.cos(math.radians(rot_y)), math.sin(math.radians(rot_y))

    def P(x, y, z):
        return (cx + x * c + z * s, cy + y, cz - x * s + z * c)
    v = [P(x, y, z) for x in (-w, w) for y in (-h, h) for z in (-d, d)]
    m.solid([[v[0], v[1], v[3], v[2]], [v[4], v[6], v[7], v[5]], [v[0], v[4], v[5], v[1]],
             [v[2], v[3], v[7], v[6]], [v[0], v[2], v[6], v[4]], [v[1], v[5], v[7], v[3]]])


def prism(m, base_y, top_y, ring_bottom, ring_top=None, cap_bottom=True):
    """A solid between two rings of (x, z) corners at heights base_y and top_y (same corner count)."""
    ring_top = ring_top or ring_bottom
    lo = [(x, base_y, z) for x, z in ring_bottom]
    hi = [(x, top_y, z) for x, z in ring_top]
    faces = [[lo[i], lo[(i + 1) % len(lo)], hi[(i + 1) % len(hi)], hi[i]] for i in range(len(lo))]
    faces.append(hi)
    if cap_bottom:
        faces.append(lo)
    m.solid(faces)


def circle(n, r, cx=0.0, cz=0.0, phase=0.0):
    return [(cx + r * math.cos(phase + 2 * math.pi * k / n), cz + r * math.sin(phase + 2 * math.pi * k / n))
            for k in range(n)]


def cylinder(m, centre, radius, height, n=8, radius_top=None, axis='y'):
    """A cylinder (or cone frustum) standing on centre, along y, or lying along x or z."""
    rt = radius if radius_top is None else radius_top
    lo = circle(n, radius)
    hi = circle(n, max(rt, 1e-3))
    sub_m = MeshData()
    prism(sub_m, 0.0, height, lo, hi)
    for k, p in enumerate(sub_m.pos):
        x, y, z = p
        nx, ny, nz = sub_m.nrm[k]
        if axis == 'z':
            x, y, z, nx, ny, nz = x, z, y, nx, nz, ny
        elif axis == 'x':
            x, y, z, nx, ny, nz = y, x, z, ny, nx, nz
        sub_m.pos[k] = add(centre, (x, y, z))
        sub_m.nrm[k] = (nx, ny, nz)
    if axis in ('x', 'z'):  # the swap of two axes mirrors: turn the faces back outwards
        for t in range(0, len(sub_m.idx), 3):
            sub_m.idx[t + 1], sub_m.idx[t + 2] = sub_m.idx[t + 2], sub_m.idx[t + 1]
    m.extend(sub_m)


def ball(m, centre, radius, rings=4, segments=8, squash=(1.0, 1.0, 1.0)):
    """A low-poly sphere (latitude rings), each face flat."""
    def P(i, j):
        th = math.pi * i / rings
        ph = 2 * math.pi * j / segments
        return (centre[0] + radius * squash[0] * math.sin(th) * math.cos(ph), centre[1] + radius * squash[1] * math.cos(th),
                centre[2] + radius * squash[2] * math.sin(th) * math.sin(ph))
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = P(i, j), P(i, j + 1), P(i + 1, j + 1), P(i + 1, j)
            quad = [a, d, c, b]
            if i == 0:
                quad = [a, d, c]
            elif i == rings - 1:
                quad = [a, d, b]
            fc = scale(tuple(map(sum, zip(*quad))), 1.0 / len(quad))
            if dot(newell(quad), sub(fc, centre)) < 0:
                quad = list(reversed(quad))
            m.face(quad)


def quad(m, corners, double=True):
    """A flat card (sail, flag, flare); both sides when double."""
    m.face(list(corners), uvs=[(0, 1), (1, 1), (1, 0), (0, 0)])
    if double:
        m.face(list(reversed(corners)), uvs=[(0, 0), (1, 0), (1, 1), (0, 1)])


# --- glTF ------------------------------------------------------------------

FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Gltf:
    """A glTF 2.0 asset built in memory and written as one .glb."""

    def __init__(self, generator):
        self.doc = {'asset': {'version': '2.0', 'generator': generator}, 'scene': 0, 'scenes': [{'nodes': []}],
                    'nodes': [], 'meshes': [], 'materials': [], 'accessors': [], 'bufferViews': [],
                    'buffers': [{'byteLength': 0}]}
        self.bin = bytearray()
        self._materials = {}
        self._variants = []

    # buffers
    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {'buffer': 0, 'byteOffset': len(self.bin), 'byteLength': len(data)}
        if target:
            view['target'] = target
        self.bin += data
        self.doc['bufferViews'].append(view)
        return len(self.doc['bufferViews']) - 1

    def accessor(self, rows, kind, target=ARRAY_BUFFER, minmax=False):
        """Float rows (tuples, or numbers for SCALAR) as one accessor over its own buffer view."""
        width = {'SCALAR': 1, 'VEC2': 2, 'VEC3': 3, 'VEC4': 4}[kind]
        flat = [r4(v) for r in rows for v in ((r,) if width == 1 else r)]
        data = struct.pack('<%df' % len(flat), *flat)
        acc = {'bufferView': self._view(data, target), 'componentType': FLOAT, 'count': len(rows), 'type': kind}
        if minmax:
            f32 = struct.unpack('<%df' % len(flat), data)
            acc['min'] = [min(f32[i::width]) for i in range(width)]
            acc['max'] = [max(f32[i::width]) for i in range(width)]
        self.doc['accessors'].append(acc)
        return len(self.doc['accessors']) - 1

    def indices(self, idx, count):
        ctype = USHORT if count <= 65535 else UINT
        data = struct.pack('<%d%s' % (len(idx), 'H' if ctype == USHORT else 'I'), *idx)
        self.doc['accessors'].append({'bufferView': self._view(data, ELEMENT_ARRAY_BUFFER), 'componentType': ctype,
                                      'count': len(idx), 'type': 'SCALAR', 'min': [min(idx)], 'max': [max(idx)]})
        return len(self.doc['accessors']) - 1

    def image(self, name, png_data):
        self.doc.setdefault('images', []).append({'name': name, 'mimeType': 'image/png',
                                                  'bufferView': self._view(png_data)})
        self.doc.setdefault('samplers', [{'magFilter': 9729, 'minFilter': 9987, 'wrapS': 10497, 'wrapT': 10497}])
        self.doc.setdefault('textures', []).append({'sampler': 0, 'source': len(self.doc['images']) - 1})
        return len(self.doc['textures']) - 1

    # materials
    def material(self, name, rgb, alpha=1.0, metallic=0.0, rough=0.85, emissive=None, double=False, texture=None,
                 blend=False):
        if name in self._materials:
            return self._materials[name]
        pbr = {'baseColorFactor': [round(c / 255.0, 3) for c in rgb] + [round(alpha, 3)], 'metallicFactor': metallic,
               'roughnessFactor': rough}
        if texture is not None:
            pbr['baseColorTexture'] = {'index': texture}
        mat = {'name': name, 'pbrMetallicRoughness': pbr}
        if emissive:
            mat['emissiveFactor'] = [round(c / 255.0, 3) for c in emissive]
        if double:
            mat['doubleSided'] = True
        if blend or alpha < 1.0:
            mat['alphaMode'] = 'BLEND'
        self.doc['materials'].append(mat)
        self._materials[name] = len(self.doc['materials']) - 1
        return self._materials[name]

    def variants(self, names):
        """Material variants (KHR_materials_variants) a view may switch between, by name."""
        self._variants = list(names)

    # meshes and nodes
    def mesh(self, name, parts, variants=None, targets=None, uv1=None):
        """parts: [(MeshData, material index)]; variants: per part {variant name: material index}.
        targets: per part a list of (position deltas, normal deltas) morph targets."""
        prims = []
        for k, (m, mat) in enumerate(parts):
            attrs = {'POSITION': self.accessor(m.pos, 'VEC3', minmax=True), 'NORMAL': self.accessor(m.nrm, 'VEC3'),
                     'TEXCOORD_0': self.accessor(m.uv, 'VEC2')}
            if uv1 is not None:
                attrs['TEXCOORD_1'] = self.accessor(uv1[k], 'VEC2')
            prim = {'attributes': attrs, 'indices': self.indices(m.idx, len(m.pos)), 'material': mat, 'mode': 4}
            if targets is not None:
                prim['targets'] = [{'POSITION': self.accessor(dp, 'VEC3', minmax=True),
                                    'NORMAL': self.accessor(dn, 'VEC3')} for dp, dn in targets[k]]
            if variants is not None and variants[k]:
                prim['extensions'] = {'KHR_materials_variants': {'mappings': [
                    {'material': mat_v, 'variants': [self._variants.index(v)]}
                    for v, mat_v in sorted(variants[k].items(), key=lambda kv: self._variants.index(kv[0]))]}}
            prims.append(prim)
        mesh = {'name': name, 'primitives': prims}
        if targets is not None:
            mesh['weights'] = [0.0] * len(targets[0])
        self.doc['meshes'].append(mesh)
        return len(self.doc['meshes']) - 1

    def node(self, name, mesh=None, parent=None, t=None, r=None, s=None, extras=None):
        node = {'name': name}
        if mesh is not None:
            node['mesh'] = mesh
        if t and any(t):
            node['translation'] = [r4(v) for v in t]
        if r and tuple(r) != (0, 0, 0, 1):
            node['rotation'] = [r4(v) for v in r]
        if s and tuple(s) != (1, 1, 1):
            node['scale'] = [r4(v) for v in s]
        if extras:
            node['extras'] = extras
        self.doc['nodes'].append(node)
        i = len(self.doc['nodes']) - 1
        if parent is None:
            self.doc['scenes'][0]['nodes'].append(i)
        else:
            self.doc['nodes'][parent].setdefault('children', []).append(i)
        return i

    def rest(self, node):
        n = self.doc['nodes'][node]
        return {'translation': tuple(n.get('translation', (0, 0, 0))), 'rotation': tuple(n.get('rotation', (0, 0, 0, 1))),
                'scale': tuple(n.get('scale', (1, 1, 1))), 'weights': tuple(self.doc['meshes'][n['mesh']].get('weights', ()))
                if 'mesh' in n else ()}

    def animation(self, name, times, channels, extras=None):
        """channels: [(node, path, values per time)] sampled at the shared times, linear."""
        anim = {'name': name, 'channels': [], 'samplers': []}
        t_acc = self.accessor(list(times), 'SCALAR', target=None, minmax=True)
        for node, path, values in channels:
            if path == 'weights':
                out = self.accessor([w for row in values for w in row], 'SCALAR', target=None)
            else:
                out = self.accessor(values, {'translation': 'VEC3', 'rotation': 'VEC4', 'scale': 'VEC3'}[path],
                                    target=None)
            anim['samplers'].append({'input': t_acc, 'output': out, 'interpolation': 'LINEAR'})
            anim['channels'].append({'sampler': len(anim['samplers']) - 1, 'target': {'node': node, 'path': path}})
        if extras:
            anim['extras'] = extras
        self.doc.setdefault('animations', []).append(anim)

    def glb(self):
        doc = dict(self.doc)
        if self._variants:
            doc['extensionsUsed'] = ['KHR_materials_variants']
            doc['extensions'] = {'KHR_materials_variants': {'variants': [{'name': v} for v in self._variants]}}
        while len(self.bin) % 4:
            self.bin.append(0)
        doc['buffers'] = [{'byteLength': len(self.bin)}]
        for key in ('materials', 'meshes', 'nodes'):
            if not doc[key]:
                del doc[key]
        text = json.dumps(doc, separators=(',', ':'), ensure_ascii=True).encode()
        text += b' ' * (-len(text) % 4)
        body = struct.pack('<II', len(text), 0x4E4F534A) + text + struct.pack('<II', len(self.bin), 0x004E4942) + \
            bytes(self.bin)
        return struct.pack('<III', 0x46546C67, 2, 12 + len(body)) + body


def sample_clip(gl, name, duration, fps, pose, animated, extras=None):
    """One clip sampled from pose(t) -> {(node, path): value}; every (node, path) in `animated` gets a
    channel (its rest value where pose leaves it out), so any clip sets the whole animated pose."""
    keys = max(2, int(round(duration * fps)) + 1)
    times = [duration * k / (keys - 1) for k in range(keys)]
    frames = [pose(t, duration) for t in times]
    channels = []
    for node, path in animated:
        rest = gl.rest(node)[path]
        channels.append((node, path, [f.get((node, path), rest) for f in frames]))
    gl.animation(name, times, channels, extras)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as fh:
        fh.write(data)
