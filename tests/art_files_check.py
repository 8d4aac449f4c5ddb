#!/usr/bin/python3
"""Checks the committed art without the game, from the file layouts alone:

- every .glb under data/: the 12-byte header, a JSON chunk then a BIN chunk,
  lengths that add up, buffer views inside the binary chunk, accessors inside
  their views, index values below the vertex count, POSITION min/max equal to
  the data, triangle windings that agree with the stored normals, unit
  rotation keys, increasing key times, node trees without cycles;
- the clips: each unit's model holds every animation its action file plays
  (heroes also the common action file's), the drop box "Appear", "Idle" and
  "PickUp", the beam its stretched cards and start flare; units below 1000 can
  switch to the red, blue and neutral side colours;
- every .png under data/UI/Texture and data/Effects: signature, chunk CRCs,
  and image data that inflates to the size the header gives;
- the art in all stays under its budget.

Usage: art_files_check.py [DATA_DIR]   (default: the repository's data/)
"""

import json
import math
import os
import struct
import sys
import unittest
import zlib

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                                           'data')
ACTIONS = os.path.join(os.path.dirname(DATA), 'tools', 'action-config', 'sources')
BUDGET = 6 * 1024 * 1024
COMPONENT = {5120: ('b', 1), 5121: ('B', 1), 5122: ('h', 2), 5123: ('H', 2), 5125: ('I', 4), 5126: ('f', 4)}
WIDTH = {'SCALAR': 1, 'VEC2': 2, 'VEC3': 3, 'VEC4': 4, 'MAT4': 16}


class GlbError(Exception):
    pass


def read_glb(path):
    with open(path, 'rb') as fh:
        raw = fh.read()
    if len(raw) < 20:
        raise GlbError('shorter than a header')
    magic, version, length = struct.unpack_from('<III', raw, 0)
    if magic != 0x46546C67 or version != 2 or length != len(raw):
        raise GlbError('bad header (magic %x, version %d, length %d of %d)' % (magic, version, length, len(raw)))
    chunks, off = [], 12
    while off < len(raw):
        if off + 8 > len(raw):
            raise GlbError('chunk header past the end')
        clen, ctype = struct.unpack_from('<II', raw, off)
        if clen % 4 or off + 8 + clen > len(raw):
            raise GlbError('chunk of %d bytes at %d does not fit' % (clen, off))
        chunks.append((ctype, raw[off + 8:off + 8 + clen]))
        off += 8 + clen
    if not chunks or chunks[0][0] != 0x4E4F534A:
        raise GlbError('first chunk is not JSON')
    doc = json.loads(chunks[0][1].decode('utf-8'))
    binary = chunks[1][1] if len(chunks) > 1 and chunks[1][0] == 0x004E4942 else b''
    return doc, binary


def accessor_rows(doc, binary, index):
    acc = doc['accessors'][index]
    view = doc['bufferViews'][acc['bufferView']]
    fmt, size = COMPONENT[acc['componentType']]
    width = WIDTH[acc['type']]
    stride = view.get('byteStride', size * width)
    start = view.get('byteOffset', 0) + acc.get('byteOffset', 0)
    need = stride * (acc['count'] - 1) + size * width if acc['count'] else 0
    if acc.get('byteOffset', 0) + need > view['byteLength']:
        raise GlbError('accessor %d runs past its view' % index)
    if view.get('byteOffset', 0) + view['byteLength'] > len(binary):
        raise GlbError('view of accessor %d runs past the binary chunk' % index)
    return [struct.unpack_from('<%d%s' % (width, fmt), binary, start + k * stride) for k in range(acc['count'])]


def png_rgba(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, any row filter."""
    off, idat = 8, b''
    while off < len(data):
        n, kind = struct.unpack_from('>I4s', data, off)
        if kind == b'IHDR':
            w, h = struct.unpack_from('>II', data, off + 8)
        elif kind == b'IDAT':
            idat += data[off + 8:off + 8 + n]
        off += 12 + n
    raw, stride, rows = zlib.decompress(idat), 4 * w, []
    prev = bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b, c = (line[i - 4] if i >= 4 else 0), prev[i], (prev[i - 4] if i >= 4 else 0)
            if kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                a = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + (0, a, b, (a + b) // 2, a)[kind]) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def bright_shapes(w, h, rows):
    """(pixels, elongation) of each patch brighter than halfway from the median to the brightest,
    joined across the edges as the tile repeats; elongation is the ratio of the patch's axes."""
    lum = [[rows[y][4 * x] + rows[y][4 * x + 1] + rows[y][4 * x + 2] for x in range(w)] for y in range(h)]
    flat = sorted(v for r in lum for v in r)
    cut = (flat[len(flat) // 2] + flat[-1]) / 2
    seen, out = set(), []
    for y0 in range(h):
        for x0 in range(w):
            if lum[y0][x0] <= cut or (x0, y0) in seen:
                continue
            seen.add((x0, y0))
            pts, todo = [], [(x0, y0, x0, y0)]
            while todo:
                x, y, ux, uy = todo.pop()
                pts.append((ux, uy))
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = (x + dx) % w, (y + dy) % h
                    if (nx, ny) not in seen and lum[ny][nx] > cut:
                        seen.add((nx, ny))
                        todo.append((nx, ny, ux + dx, uy + dy))
            n = len(pts)
            mx, my = sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n
            sxx = sum((p[0] - mx) ** 2 for p in pts) / n
            syy = sum((p[1] - my) ** 2 for p in pts) / n
            sxy = sum((p[0] - mx) * (p[1] - my) for p in pts) / n
            root = math.sqrt(max(0.0, (sxx - syy) ** 2 / 4 + sxy * sxy))
            major, minor = (sxx + syy) / 2 + root, (sxx + syy) / 2 - root
            out.append((n, math.sqrt(major / max(minor, 1e-9))))
    return out


def all_files(folder, ext):
    out = []
    for base, _, files in os.walk(folder):
        out += [os.path.join(base, f) for f in files if f.endswith(ext)]
    return sorted(out)


def node_at(doc, path):
    """The node at a path of names below the scene's root node, or None."""
    nodes = doc['nodes']
    at = doc['scenes'][doc.get('scene', 0)]['nodes'][0]
    for name in path.split('/'):
        kids = [c for c in nodes[at].get('children', []) if nodes[c].get('name') == name]
        if not kids:
            return None
        at = kids[0]
    return at


def clip_names(doc):
    return {a.get('name') for a in doc.get('animations', [])}


def table(name):
    with open(os.path.join(DATA, 'TxtTable', name + '.txt'), encoding='utf-8') as fh:
        rows = [line.rstrip('\n').split('\t') for line in fh]
    return [dict(zip(rows[1], r)) for r in rows[2:] if r and r[0].strip()]


def played(unit_id):
    path = os.path.join(ACTIONS, 'Action_%s.json' % unit_id)
    if not os.path.exists(path):
        return set()
    with open(path, encoding='utf-8') as fh:
        text = fh.read()
    found = set()
    key = '"animation":'
    at = text.find(key)
    while at >= 0:
        rest = text[at + len(key):].lstrip()
        if rest.startswith('"'):
            found.add(rest[1:rest.index('"', 1)])
        at = text.find(key, at + 1)
    found.discard('')
    return found


class GlbFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = all_files(DATA, '.glb')
        cls.docs = {}
        for path in cls.files:
            cls.docs[path] = read_glb(path)

    def test_there_are_models(self):
        self.assertGreater(len(self.files), 20)

    def test_layout_and_accessors(self):
        for path, (doc, binary) in self.docs.items():
            with self.subTest(path=os.path.relpath(path, DATA)):
                self.assertEqual(doc['asset']['version'], '2.0')
                self.assertEqual(doc['buffers'][0]['byteLength'], len(binary))
                for i, view in enumerate(doc['bufferViews']):
                    self.assertLessEqual(view.get('byteOffset', 0) + view['byteLength'], len(binary), 'view %d' % i)
                for i in range(len(doc['accessors'])):
                    accessor_rows(doc, binary, i)
                for img in doc.get('images', []):
                    view = doc['bufferViews'][img['bufferView']]
                    data = binary[view.get('byteOffset', 0):view.get('byteOffset', 0) + view['byteLength']]
                    check_png(self, data)

    def test_primitives(self):
        for path, (doc, binary) in self.docs.items():
            for mesh in doc.get('meshes', []):
                for p, prim in enumerate(mesh['primitives']):
                    with self.subTest(path=os.path.relpath(path, DATA), mesh=mesh.get('name'), primitive=p):
                        self.assertEqual(prim.get('mode', 4), 4)
                        self.assertLess(prim['material'], len(doc['materials']))
                        pos = accessor_rows(doc, binary, prim['attributes']['POSITION'])
                        acc = doc['accessors'][prim['attributes']['POSITION']]
                        self.assertEqual(acc['min'], [min(c) for c in zip(*pos)])
                        self.assertEqual(acc['max'], [max(c) for c in zip(*pos)])
                        for name, index in prim['attributes'].items():
                            self.assertEqual(doc['accessors'][index]['count'], len(pos), name)
                        nrm = accessor_rows(doc, binary, prim['attributes']['NORMAL'])
                        for n in nrm:
                            self.assertAlmostEqual(math.sqrt(sum(v * v for v in n)), 1.0, places=3)
                        idx = [i[0] for i in accessor_rows(doc, binary, prim['indices'])]
                        self.assertEqual(len(idx) % 3, 0)
                        self.assertLess(max(idx), len(pos))
                        for t in range(0, len(idx), 3):
                            a, b, c = (pos[i] for i in idx[t:t + 3])
                            e1 = [b[k] - a[k] for k in range(3)]
                            e2 = [c[k] - a[k] for k in range(3)]
                            cr = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                  e1[0] * e2[1] - e1[1] * e2[0])
                            area = math.sqrt(sum(v * v for v in cr))
                            if area < 1e-6:
                                continue  # a sliver where a cone closes
                            n = nrm[idx[t]]
                            self.assertGreater(sum(cr[k] * n[k] for k in range(3)) / area, 0.5,
                                               'triangle %d turns away from its normal' % (t // 3))
                        for target in prim.get('targets', []):
                            self.assertEqual(doc['accessors'][target['POSITION']]['count'], len(pos))

    def test_node_trees(self):
        for path, (doc, _) in self.docs.items():
            with self.subTest(path=os.path.relpath(path, DATA)):
                parent = {}
                for i, node in enumerate(doc['nodes']):
                    for c in node.get('children', []):
                        self.assertNotIn(c, parent, 'node %d has two parents' % c)
                        parent[c] = i
                roots = [i for i in range(len(doc['nodes'])) if i not in parent]
                self.assertEqual(sorted(doc['scenes'][doc.get('scene', 0)]['nodes']), roots)
                for node in doc['nodes']:
                    if 'rotation' in node:
                        self.assertAlmostEqual(sum(v * v for v in node['rotation']), 1.0, places=3)

    def test_animations(self):
        for path, (doc, binary) in self.docs.items():
            for anim in doc.get('animations', []):
                with self.subTest(path=os.path.relpath(path, DATA), clip=anim.get('name')):
                    self.assertTrue(anim.get('name'))
                    targets = set()
                    for ch in anim['channels']:
                        s = anim['samplers'][ch['sampler']]
                        times = [t[0] for t in accessor_rows(doc, binary, s['input'])]
                        self.assertTrue(all(a < b for a, b in zip(times, times[1:])), 'key times must increase')
                        acc = doc['accessors'][s['input']]
                        self.assertEqual(acc['min'], [times[0]])
                        self.assertEqual(acc['max'], [times[-1]])
                        out = accessor_rows(doc, binary, s['output'])
                        node = ch['target']['node']
                        path_ = ch['target']['path']
                        targets.add((node, path_))
                        if path_ == 'weights':
                            mesh = doc['meshes'][doc['nodes'][node]['mesh']]
                            self.assertEqual(len(out), len(times) * len(mesh['primitives'][0]['targets']))
                        else:
                            self.assertEqual(len(out), len(times))
                        if path_ == 'rotation':
                            for q in out:
                                self.assertAlmostEqual(sum(v * v for v in q), 1.0, places=3)
                            # neighbouring keys in one hemisphere: the shortest-path blend keeps the turn
                            for q0, q1 in zip(out, out[1:]):
                                self.assertGreaterEqual(sum(a * b for a, b in zip(q0, q1)), 0.0)
                        if anim.get('extras', {}).get('loop') and path_ != 'weights':
                            for a, b in zip(out[0], out[-1]):
                                self.assertAlmostEqual(abs(a), abs(b), places=3, msg='a loop ends where it starts')
                    self.assertEqual(len(targets), len(anim['channels']), 'two channels drive one property')
            if doc.get('animations'):
                with self.subTest(path=os.path.relpath(path, DATA)):
                    players = [n for n in doc['nodes'] if n.get('extras', {}).get('clipPlayer')]
                    self.assertEqual(len(players), 1, 'one node carries the clips')

    def test_unit_models_hold_the_clips_their_actions_play(self):
        common = played(1)
        models = {row['Model_Index'].strip(): row['Model_Path'].strip() for row in table('Model')}
        for row in table('UnitBase'):
            want = played(row['ID'].strip())
            if row['Type'].strip() == '1':
                want |= common
            path = os.path.join(DATA, models[row['MoldId'].strip()] + '.glb')
            with self.subTest(unit=row['ID']):
                self.assertIn(path, self.docs)
                self.assertTrue(want)
                self.assertFalse(want - clip_names(self.docs[path][0]))

    def test_units_below_1000_switch_side_colours(self):
        for row in table('Model'):
            doc = self.docs[os.path.join(DATA, row['Model_Path'].strip() + '.glb')][0]
            names = [v['name'] for v in doc.get('extensions', {}).get('KHR_materials_variants', {}).get('variants', [])]
            with self.subTest(model=row['Model_Index']):
                if int(row['Model_Index']) < 1000:
                    self.assertEqual(sorted(names), ['Blue', 'Neutral', 'Red'])
                    mapped = [m for mesh in doc['meshes'] for p in mesh['primitives']
                              for m in p.get('extensions', {}).get('KHR_materials_variants', {}).get('mappings', [])]
                    self.assertEqual(sorted(v for m in mapped for v in m['variants'])[:3], [0, 1, 2])
                else:
                    self.assertEqual(names, [])

    def test_named_pieces(self):
        def doc(rel):
            return self.docs[os.path.join(DATA, rel + '.glb')][0]
        box = doc('Model/Battle/DropBoxItem')
        self.assertLessEqual({'Appear', 'Idle', 'PickUp'}, clip_names(box))
        self.assertTrue(box['nodes'][node_at(box, 'Box')].get('extras', {}).get('clipPlayer'))
        beam = doc('Model/Bullet/Bullet_15')
        by_name = {n['name']: n for n in beam['nodes']}
        self.assertLessEqual({'Beam_0', 'Beam_1', 'Start'}, set(by_name))
        self.assertTrue(by_name['Start'].get('children'))
        doc('Model/Bullet/mingzhong_jiguang')
        doc('Model/Bullet/Bullet_Empty')
        # every projectile and hit particle the item and buff tables name ("Bullet_Empty" for none)
        wanted = {'Bullet_Empty', 'Bullet_15', 'mingzhong_jiguang'}
        for row in table('AllItem'):
            if row.get('TB_Type', '').strip() == 'Weapon':
                wanted.add(row['TB_MingZhongID'].strip())
                wanted.add(row['TB_ModleID'].strip())
        with open(os.path.join(ACTIONS, 'BuffTable.json'), encoding='utf-8') as fh:
            buffs = fh.read()
        for key in ('"BulletPre":', '"BulletHit":'):
            at = buffs.find(key)
            while at >= 0:
                rest = buffs[at + len(key):].lstrip()
                wanted.add(rest[1:rest.index('"', 1)] if rest.startswith('"') else '')
                at = buffs.find(key, at + 1)
        wanted.discard('')
        for name in sorted(wanted):
            with self.subTest(projectile=name):
                self.assertIn(os.path.join(DATA, 'Model/Bullet/%s.glb' % name), self.docs)
        # the anchors units look up by path under their model's root
        for row in table('Model'):
            d = doc(row['Model_Path'].strip())
            with self.subTest(model=row['Model_Index']):
                self.assertIsNotNone(node_at(d, 'Model_P/EffPos/Wave'))
                self.assertIsNotNone(node_at(d, 'Model_P/GuaDian/foot'))
        # the harbour dock plays "Appear" then "Idle" and shows the ring "Model_P"
        for row in table('DockBaseConfig'):
            d = doc('UI/Prefab/Dock/Model/' + row['TB_Model'].strip())
            with self.subTest(dock=row['TB_Model']):
                self.assertTrue(d['nodes'][node_at(d, 'Model')].get('extras', {}).get('clipPlayer'))
                self.assertIsNotNone(node_at(d, 'Model_P'))
                self.assertLessEqual({'Appear', 'Idle'}, clip_names(d))

    def test_sea_carries_a_moving_wave(self):
        doc, _ = self.docs[os.path.join(DATA, 'Model/Scene/Sea.glb')]
        prim = doc['meshes'][0]['primitives'][0]
        self.assertLessEqual({'POSITION', 'NORMAL', 'TEXCOORD_0', 'TEXCOORD_1'}, set(prim['attributes']))
        self.assertEqual(len(prim['targets']), 2)
        wave = [a for a in doc['animations'] if a['name'] == 'Wave']
        self.assertEqual(len(wave), 1)
        self.assertEqual([c['target']['path'] for c in wave[0]['channels']], ['weights'])

    def test_sea_waves_are_crest_lines_not_dots(self):
        # Crossing crest families light up only where they meet: from the camera's height that
        # reads as a lattice of white dots over the sea rather than as waves.
        doc, binary = self.docs[os.path.join(DATA, 'Model/Scene/Sea.glb')]
        view = doc['bufferViews'][doc['images'][0]['bufferView']]
        start = view.get('byteOffset', 0)
        w, h, rows = png_rgba(binary[start:start + view['byteLength']])
        shapes = bright_shapes(w, h, rows)
        self.assertTrue(shapes)
        for pixels, elongation in shapes:
            with self.subTest(patch_pixels=pixels):
                self.assertGreaterEqual(elongation, 3.0)

    def test_map_walls_rise_from_their_polygons(self):
        folder = os.path.join(DATA, 'MapWalls')
        maps = sorted(f[:-4] for f in os.listdir(folder) if f.endswith('.txt'))
        self.assertTrue(maps)
        for name in maps:
            doc, binary = self.docs[os.path.join(DATA, 'Model/Scene/MapWalls_%s.glb' % name)]
            nodes = {n['name']: n for n in doc['nodes']}
            with open(os.path.join(folder, name + '.txt'), encoding='utf-8') as fh:
                for line in fh:
                    parts = line.rstrip('\n').split('\t')
                    if line.startswith('#') or len(parts) < 3:
                        continue
                    corners = [tuple(float(v) for v in c.split(',')) for c in parts[2].split()]
                    with self.subTest(map=name, wall=parts[1]):
                        self.assertIn(parts[1], nodes)
                        mesh = doc['meshes'][nodes[parts[1]]['mesh']]
                        lo = [min(doc['accessors'][p['attributes']['POSITION']]['min'][k] for p in mesh['primitives'])
                              for k in range(3)]
                        hi = [max(doc['accessors'][p['attributes']['POSITION']]['max'][k] for p in mesh['primitives'])
                              for k in range(3)]
                        # the solid covers the wall and stands out of the water
                        self.assertLessEqual(lo[0], min(c[0] for c in corners) + 1e-3)
                        self.assertGreaterEqual(hi[0], max(c[0] for c in corners) - 1e-3)
                        self.assertLessEqual(lo[2], min(c[1] for c in corners) + 1e-3)
                        self.assertGreaterEqual(hi[2], max(c[1] for c in corners) - 1e-3)
                        self.assertGreater(hi[1], 0.0)
                        self.assertLess(lo[1], 0.0)


class Sprites(unittest.TestCase):
    def test_minimap_and_portraits_exist(self):
        tex = os.path.join(DATA, 'UI', 'Texture')
        want = ['MiniMap/%s_%s' % (k, side) for k in ('xiaobing', 'paotai', 'bingying', 'zhucheng')
                for side in ('youfang', 'difang')]
        want += ['MiniMap/ziyuandao_B', 'MiniMap/ziyuandao_R', 'MiniMap/ziyuandao_H', 'MiniMap/yeguai',
                 'MiniMap/map1', 'MiniMap/map2', 'MiniMap/map3', 'Common/txkuangzj']
        want += ['TouXiang/' + row['Model_IconName'].strip() for row in table('Model')]
        want += ['TouXiang/' + row['Icon'].strip() for row in table('UnitBase') if row['Icon'].strip()]
        for name in want:
            with self.subTest(sprite=name):
                self.assertTrue(os.path.exists(os.path.join(tex, name + '.png')))


def check_png(case, data):
    case.assertEqual(data[:8], b'\x89PNG\r\n\x1a\n')
    off, idat, ihdr = 8, b'', None
    while off < len(data):
        n, kind = struct.unpack_from('>I4s', data, off)
        body = data[off + 8:off + 8 + n]
        crc = struct.unpack_from('>I', data, off + 8 + n)[0]
        case.assertEqual(zlib.crc32(kind + body) & 0xffffffff, crc, kind)
        if kind == b'IHDR':
            ihdr = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        off += 12 + n
        if kind == b'IEND':
            break
    case.assertIsNotNone(ihdr)
    w, h, depth, colour = ihdr[:4]
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    case.assertEqual(len(zlib.decompress(idat)), h * (1 + w * channels * depth // 8))
    return w, h


class PngFiles(unittest.TestCase):
    def test_pictures(self):
        files = all_files(os.path.join(DATA, 'UI', 'Texture'), '.png') + all_files(os.path.join(DATA, 'Effects'), '.png')
        self.assertTrue(files)
        for path in files:
            with self.subTest(path=os.path.relpath(path, DATA)):
                with open(path, 'rb') as fh:
                    check_png(self, fh.read())

    def test_budget(self):
        total = sum(os.path.getsize(p) for p in all_files(DATA, '.glb') + all_files(DATA, '.png'))
        self.assertLess(total, BUDGET)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=1)
