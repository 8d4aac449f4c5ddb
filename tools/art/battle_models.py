#!/usr/bin/python3
"""The battle's low-poly models as glTF binaries, beside the XML templates whose
paths the tables give (see README.md in this folder for the description).

- data/Model/Unit/Unit<model id>.glb for every row of the model table: hero
  ships, soldier boats, towers, the port, the base, the fountain and the sea
  monsters, with one node-animation clip for every animation the unit's action
  file plays (heroes also the common action file's), named as there.
- data/Model/Battle/DropBoxItem.glb: the drop box ("Appear", "Idle", "PickUp").
- data/Model/Bullet/*.glb: the projectiles and their hit particles, among them
  "Bullet_15" (the beam: stretched "Beam_0", "Beam_1", the start flare under
  "Start"), "mingzhong_jiguang" (the beam's hit), "Missile_Torpedo" (the
  torpedo tubes' guided torpedo) and "Missile_Rocket" (the missile salvo's rocket).
- data/Model/Unit/Protuct_ShuiLei_0.glb and _1.glb: the sea mine thrown and landed.

Reads data/TxtTable/Model.txt, data/TxtTable/UnitBase.txt and
tools/action-config/sources/Action_*.json. Deterministic: the same bytes on
every run. Standard library only.

Usage: battle_models.py [--root DIR]   (writes under DIR/data)
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
from artlib import MeshData, box, cylinder, ball, prism, circle, quat_euler  # noqa: E402
import effect_textures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = 'naval tools/art/battle_models.py'
FPS = 15

# Side colours of units below 1000: the capture ring's red, blue and neutral yellow.
CAMP_RGB = {'Red': (153, 0, 0), 'Blue': (0, 153, 255), 'Neutral': (255, 230, 25)}
CAMPS = ['Red', 'Blue', 'Neutral']
LOOPING = {'idle', 'run', 'dizzy', 'Idle'}


def table(name):
    with open(os.path.join(ROOT, 'data', 'TxtTable', name + '.txt'), encoding='utf-8') as fh:
        rows = [line.rstrip('\n').split('\t') for line in fh]
    head = rows[1]
    return [dict(zip(head, r)) for r in rows[2:] if r and r[0].strip()]


def action_clips(unit_id):
    path = os.path.join(ROOT, 'tools', 'action-config', 'sources', 'Action_%s.json' % unit_id)
    if not os.path.exists(path):
        return set()
    found = set()

    def walk(o):
        if isinstance(o, dict):
            if isinstance(o.get('animation'), str) and o['animation']:
                found.add(o['animation'])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    with open(path, encoding='utf-8') as fh:
        walk(json.load(fh))
    return found


def clips_by_model():
    """Model id -> clip names the action files of the units using that model play."""
    out = {}
    common = action_clips(1)
    for row in table('UnitBase'):
        clips = action_clips(row['ID'])
        if row['Type'].strip() == '1':  # heroes also play the common actions
            clips |= common
        out.setdefault(row['MoldId'].strip(), set()).update(clips)
    return out


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


# --- poses -----------------------------------------------------------------

def ease(u):
    return u * u * (3 - 2 * u)


def body_pose(name, u, size=1.0):
    """Translation, rotation (degrees about x, y, z) and uniform scale of the animated body at u in [0, 1]."""
    s2, s4 = math.sin(2 * math.pi * u), math.sin(4 * math.pi * u)
    t, r, k = [0.0, 0.0, 0.0], [0.0, 0.0, 0.0], 1.0
    if name in ('idle', 'Idle'):
        t[1], r[2], r[0] = 0.08 * size * s2, 2.5 * s2, 1.2 * s4
    elif name == 'run':
        t[1], r[0], r[2] = 0.05 * size * s4, -3 + 1.0 * s2, 1.5 * s2
    elif name in ('appear', 'Appear'):
        e = ease(u)
        t[1], k = -2.5 * size * (1 - e), 0.6 + 0.4 * e
    elif name in ('fire', 'attack'):
        kick = math.sin(math.pi * min(1.0, u * 2.5)) * (1 - u)
        t[2], r[2] = -0.3 * size * kick, 6 * kick
    elif name == 'hit':
        r[2], r[1] = 8 * math.sin(6 * math.pi * u) * (1 - u), 3 * math.sin(4 * math.pi * u) * (1 - u)
    elif name == 'die':
        e = ease(u)
        r[2], t[1] = 35 * e, -0.8 * size * e
    elif name == 'sunk':
        e = ease(u)
        r[2], r[0], t[1] = 30 * e, 20 * e, -5 * size * e
    elif name == 'dizzy':
        r[1], r[2] = 15 * s2, 5 * s4
    elif name == 'revive':
        e = ease(u)
        t[1], r[1] = -2 * size * (1 - e), 360 * (1 - e)
    elif name == 'show1':
        r[1], t[1] = 360 * u, 0.1 * size * s4
    elif name == 'show2':
        r[0], r[2] = -10 * s2, 6 * s4
    elif name == 'skill1':
        t[2], r[0] = 1.2 * size * math.sin(math.pi * u), -5 * math.sin(math.pi * u)
    elif name == 'skill2':
        r[2] = 12 * math.sin(2 * math.pi * u) * (1 - u * 0.5)
    elif name == 'skill3':
        t[1], r[1] = 1.0 * size * math.sin(math.pi * u), 360 * ease(u)
    elif name == 'bite':
        r[0] = 15 * math.sin(math.pi * u)
    elif name == 'PickUp':
        t[1], k = 1.5 * size * ease(u), 1 - ease(u) * 0.999
    elif name == 'Play':  # a hit flare bursts out within a sixth of a second
        k = 0.3 + 0.7 * ease(min(1.0, u * 6))
    return t, r, k


DURATION = {'idle': 2.0, 'Idle': 2.0, 'run': 1.0, 'appear': 1.0, 'Appear': 0.8, 'fire': 0.6, 'attack': 0.6,
            'hit': 0.4, 'die': 1.5, 'sunk': 2.0, 'dizzy': 1.2, 'revive': 1.0, 'show1': 2.0, 'show2': 2.0,
            'skill1': 0.8, 'skill2': 0.8, 'skill3': 1.0, 'bite': 0.7, 'PickUp': 0.6, 'Play': 0.5}


class Rig:
    """A model: a root node named after the template, a holder under it ("Model_P" for units,
    the pivot the effect anchors hang from) and the animated "Body" under the holder with the
    parts; parts that move on their own (guns, jaws, sails, lids) are listed with a pose."""

    def __init__(self, name, holder='Model_P', body='Body', anchors=True):
        self.gl = artlib.Gltf(GENERATOR)
        self.root = self.gl.node(name)
        self.holder = self.root if holder is None else self.gl.node(holder, parent=self.root)
        self.body = self.gl.node(body, parent=self.holder)
        self.moving = []  # (node, path, fn(clip, u) -> value or None)
        self.size = 1.0
        self.camp = False
        self.with_anchors = anchors

    def mat(self, name, rgb, **kw):
        return self.gl.material(name, rgb, **kw)

    def camp_mats(self):
        if not self.camp:
            self.camp = True
            self.gl.variants(CAMPS)
        return {c: self.gl.material('Camp_' + c, CAMP_RGB[c]) for c in CAMPS}

    def part(self, name, parts, parent=None, t=None, r=None, s=None, camp_part=None, extras=None):
        """parts: [(MeshData, material)]; camp_part: a MeshData drawn in the side colour."""
        variants = [None] * len(parts)
        if camp_part is not None:
            mats = self.camp_mats()
            parts = parts + [(camp_part, mats['Red'])]  # red until the unit sets its side
            variants.append(dict(mats))
            extras = dict(extras or {}, camp=True)
        mesh = self.gl.mesh(name, parts, variants=variants)
        return self.gl.node(name, mesh=mesh, parent=self.body if parent is None else parent, t=t, r=r, s=s,
                            extras=extras)

    def anchor(self, name, t, parent=None):
        return self.gl.node(name, parent=self.holder if parent is None else parent, t=t)

    def unit_anchors(self, eff_height, wave_scale):
        """"EffPos" (where the unit effects sit) with the foam ring "Wave" at the waterline under it,
        and the attach point "GuaDian/foot" at the waterline; they stay put while the body moves."""
        if not self.with_anchors:
            return
        eff = self.anchor('EffPos', (0, eff_height, 0))
        ring = MeshData()
        outer, inner = circle(20, 1.0), circle(20, 0.78)
        for i in range(20):
            j = (i + 1) % 20
            ring.face([(inner[i][0], 0, inner[i][1]), (inner[j][0], 0, inner[j][1]), (outer[j][0], 0, outer[j][1]),
                       (outer[i][0], 0, outer[i][1])], normal=(0.0, 1.0, 0.0))
        foam = self.gl.material('Foam', (240, 250, 255), alpha=0.55, rough=0.9)
        self.gl.node('Wave', mesh=self.gl.mesh('Wave', [(ring, foam)]), parent=eff, t=(0, 0.03 - eff_height, 0),
                     s=(wave_scale[0], 1, wave_scale[1]))
        self.anchor('foot', (0, 0, 0), parent=self.anchor('GuaDian', (0, 0, 0)))

    def clips(self, names, durations=None, player=None):
        """player: the node the template's animation player sits on (the root unless given); it is
        marked so that a loader puts the clips there."""
        node = self.gl.doc['nodes'][self.root if player is None else player]
        node.setdefault('extras', {})['clipPlayer'] = True
        animated = [(self.body, 'translation'), (self.body, 'rotation'), (self.body, 'scale')]
        animated += [(n, p) for n, p, _ in self.moving]
        for name in sorted(names):
            d = (durations or {}).get(name, DURATION.get(name, 1.0))

            def pose(t, dur, name=name):
                u = t / dur
                tr, rot, k = body_pose(name, u, self.size)
                out = {(self.body, 'translation'): tuple(tr), (self.body, 'rotation'): quat_euler(*rot),
                       (self.body, 'scale'): (k, k, k)}
                for n, p, fn in self.moving:
                    v = fn(name, u)
                    if v is not None:
                        out[(n, p)] = v
                return out
            artlib.sample_clip(self.gl, name, d, FPS, pose, animated, {'loop': True} if name in LOOPING else None)

    def bytes(self):
        return self.gl.glb()


# --- ship hulls ------------------------------------------------------------

def hull(m, length, beam, deck, depth, bow=0.35, stern=0.8):
    """A loft of five-point sections from stern (-z) to bow (+z); the bow closes to a stem."""
    n = 7
    stations = []
    for k in range(n):
        u = k / (n - 1)
        z = -length / 2 + length * u
        w = beam / 2 * (stern + (1 - stern) * math.sin(math.pi * min(1.0, u / (1 - bow / 2)) / 2))
        if u > 1 - bow:
            w *= max(0.02, (1 - u) / bow)
        d = depth * (0.7 + 0.3 * math.sin(math.pi * u))
        stations.append((z, w, d))
    secs = []
    for z, w, d in stations:
        secs.append([(-w, deck, z), (-0.8 * w, -0.45 * d, z), (0.0, -d, z), (0.8 * w, -0.45 * d, z), (w, deck, z)])
    faces = []
    for a, b in zip(secs, secs[1:]):
        for i in range(4):
            faces.append([a[i], a[i + 1], b[i + 1], b[i]])
        faces.append([a[4], a[0], b[0], b[4]])  # deck strip
    faces.append(list(secs[0]))
    faces.append(list(secs[-1]))
    m.solid(faces)


def ship_common(rig, hull_rgb, length=6.0, beam=2.0, deck=0.5, depth=0.7):
    h = MeshData()
    hull(h, length, beam, deck, depth)
    d = MeshData()
    box(d, (0, deck + 0.02, 0), (beam * 0.8, 0.04, length * 0.75))
    rig.part('Hull', [(h, rig.mat('Hull', hull_rgb)), (d, rig.mat('Deck', (170, 130, 85)))])
    rig.unit_anchors(deck + 0.5, (beam * 0.75, length * 0.6))
    rig.size = length / 6.0


def mast(rig, z, height, sail_w, sail_rgb, name, deck=0.5, ragged=False):
    m = MeshData()
    cylinder(m, (0, deck, z), 0.08, height, n=6)
    box(m, (0, deck + height * 0.85, z), (sail_w * 1.1, 0.08, 0.08))
    box(m, (0, deck + height * 0.3, z), (sail_w * 1.0, 0.08, 0.08))
    wood = rig.mat('Mast', (90, 65, 40))
    sail = MeshData()
    top, bottom = deck + height * 0.85, deck + height * 0.3
    cut = 0.25 if ragged else 0.0
    artlib.quad(sail, [(-sail_w / 2, bottom + cut, z + 0.12), (sail_w / 2, bottom, z + 0.12),
                       (sail_w / 2, top, z + 0.05), (-sail_w / 2, top, z + 0.05)])
    node = rig.part(name, [(m, wood)])
    sail_node = rig.part(name + '_Sail', [(sail, rig.mat('Sail', sail_rgb, double=True))], parent=node)
    # sails fill when the ship runs or dashes
    rig.moving.append((sail_node, 'scale', lambda clip, u: (1, 1, 1.0 + (0.6 if clip in ('run', 'skill1') else 0.0) *
                                                            math.sin(math.pi * u) ** 2)))
    return node


def guns(rig, positions, deck=0.5, length=0.7, side=True, name='Gun'):
    """Cannons: along the sides (pointing out) or on deck pointing forward; they recoil when firing."""
    metal = rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5)
    for k, (x, z) in enumerate(positions):
        m = MeshData()
        if side:
            cylinder(m, (0, 0, 0), 0.11, length, n=6, axis='x')
            if x < 0:
                m.pos = [(-p[0], p[1], p[2]) for p in m.pos]
                m.nrm = [(-n[0], n[1], n[2]) for n in m.nrm]
                for t in range(0, len(m.idx), 3):
                    m.idx[t + 1], m.idx[t + 2] = m.idx[t + 2], m.idx[t + 1]
        else:
            cylinder(m, (0, 0, 0), 0.13, length, n=6, axis='z')
        node = rig.part('%s_%d' % (name, k), [(m, metal)], t=(x, deck + 0.2, z))
        back = (-0.25 if x > 0 else 0.25, 0, 0) if side else (0, 0, -0.25)
        rig.moving.append((node, 'translation', lambda clip, u, x=x, z=z, b=back: tuple(
            p + q * (math.sin(math.pi * min(1.0, u * 3)) if clip in ('fire', 'attack', 'skill2') and u < 1 / 3 else 0)
            for p, q in zip((x, deck + 0.2, z), b))))


def ship_1000(rig):  # the ghost ship: dark hull, ragged pale sails, a green lantern
    ship_common(rig, (77, 77, 90))
    for k, (z, hgt) in enumerate(((-1.6, 3.0), (0.2, 3.8), (1.8, 2.8))):
        mast(rig, z, hgt, 1.8, (170, 210, 180), 'Mast_%d' % k, ragged=True)
    lamp = MeshData()
    ball(lamp, (0, 0.9, 2.6), 0.18, rings=3, segments=6)
    rig.part('Lantern', [(lamp, rig.mat('GhostLight', (120, 255, 170), emissive=(90, 220, 140)))])
    guns(rig, [(1.0, -0.5), (-1.0, -0.5), (1.0, 0.8), (-1.0, 0.8)])


def ship_1001(rig):  # the gunboat: one mast, a heavy bow gun and a row of side guns
    ship_common(rig, (128, 90, 50))
    mast(rig, -0.4, 3.2, 2.0, (235, 225, 200), 'Mast_0')
    turret = MeshData()
    cylinder(turret, (0, 0.5, 1.6), 0.45, 0.35, n=8)
    rig.part('Turret', [(turret, rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))])
    guns(rig, [(0, 1.6)], deck=0.7, length=1.1, side=False, name='BowGun')
    guns(rig, [(1.0, z) for z in (-1.4, -0.5, 0.4)] + [(-1.0, z) for z in (-1.4, -0.5, 0.4)])


def ship_1002(rig):  # the sailor's ship: two masts, white sails, a stern cabin
    ship_common(rig, (50, 100, 153))
    mast(rig, -0.6, 3.4, 2.0, (245, 245, 240), 'Mast_0')
    mast(rig, 1.2, 3.0, 1.7, (245, 245, 240), 'Mast_1')
    cabin = MeshData()
    box(cabin, (0, 0.85, -2.1), (1.4, 0.7, 1.0))
    rig.part('Cabin', [(cabin, rig.mat('Cabin', (200, 180, 140)))])
    guns(rig, [(1.0, 0.2), (-1.0, 0.2)])


def ship_1003(rig):  # the ironclad: no sails, an armoured casemate, a funnel and two turrets
    ship_common(rig, (115, 115, 115), beam=2.2)
    armour = rig.mat('Armour', (95, 100, 105), metallic=0.7, rough=0.45)
    case = MeshData()
    prism(case, 0.5, 1.1, [(-0.8, -1.2), (0.8, -1.2), (0.8, 0.9), (-0.8, 0.9)],
          [(-0.6, -1.0), (0.6, -1.0), (0.6, 0.7), (-0.6, 0.7)])
    funnel = MeshData()
    cylinder(funnel, (0, 1.1, -0.2), 0.25, 1.0, n=8)
    rig.part('Casemate', [(case, armour), (funnel, rig.mat('Funnel', (40, 40, 40)))])
    for k, z in enumerate((1.7, -1.9)):
        t = MeshData()
        cylinder(t, (0, 0.5, z), 0.4, 0.4, n=8)
        rig.part('Turret_%d' % k, [(t, armour)])
    guns(rig, [(0, 1.7)], deck=0.75, length=1.0, side=False, name='FrontGun')
    guns(rig, [(0, -1.9)], deck=0.75, length=-1.0, side=False, name='RearGun')


def ship_1004(rig):  # the rocket ship: a slanted rocket rack amidships, a small mast aft
    ship_common(rig, (153, 50, 50))
    mast(rig, -1.6, 2.6, 1.4, (235, 220, 190), 'Mast_0')
    rack = MeshData()
    box(rack, (0, 0.8, 0.4), (1.4, 0.15, 1.4))
    rockets = MeshData()
    for i in range(3):
        for j in range(2):
            cylinder(rockets, (-0.45 + 0.45 * i, 0.9, -0.1 + 0.7 * j), 0.1, 0.9, n=6, radius_top=0.02, axis='z')
    rig.part('RocketRack', [(rack, rig.mat('Mast', (90, 65, 40)))])
    node = rig.part('Rockets', [(rockets, rig.mat('Rocket', (230, 200, 60), emissive=(60, 30, 0)))])
    rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(-25 * math.sin(math.pi * u), 0, 0)
                       if clip in ('fire', 'skill1', 'skill3') else None))


def ship_1005(rig):  # the viking longship: long and narrow, a striped square sail, shields along the sides
    ship_common(rig, (140, 128, 77), length=7.0, beam=1.7, deck=0.45, depth=0.55)
    mast(rig, 0.0, 3.2, 2.4, (200, 60, 50), 'Mast_0', deck=0.45)
    posts = MeshData()
    box(posts, (0, 1.0, 3.45), (0.15, 1.2, 0.2))
    box(posts, (0, 1.35, 3.6), (0.15, 0.35, 0.5))  # the dragon head
    box(posts, (0, 0.9, -3.4), (0.15, 1.0, 0.2))
    rig.part('Posts', [(posts, rig.mat('Hull', (140, 128, 77)))])
    shields = MeshData()
    for side in (-1, 1):
        for k in range(6):
            cylinder(shields, (side * 0.78, 0.55, -2.2 + 0.85 * k), 0.26, 0.06, n=8, axis='x')
    rig.part('Shields', [(shields, rig.mat('Shield', (220, 190, 70)))])


def boat(rig, hull_rgb, length, beam, extra):
    ship_common(rig, hull_rgb, length=length, beam=beam, deck=0.35, depth=0.45)
    sail = MeshData()
    artlib.quad(sail, [(-0.6, 0.9, 0.0), (0.6, 0.9, 0.0), (0.6, 2.0, 0.0), (-0.6, 2.0, 0.0)])
    pole = MeshData()
    cylinder(pole, (0, 0.35, -0.05), 0.06, 1.9, n=6)
    rig.part('Mast_0', [(pole, rig.mat('Mast', (90, 65, 40)))], camp_part=sail)
    extra(rig)


def soldier_200(rig):  # melee gunboat: short, a ram at the bow
    def extra(r):
        ram = MeshData()
        prism(ram, 0.0, 0.25, [(-0.2, 1.4), (0.2, 1.4), (0.0, 2.0)])
        r.part('Ram', [(ram, r.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))])
    boat(rig, (110, 80, 55), 3.2, 1.2, extra)


def soldier_201(rig):  # ranged gunboat: a bow gun
    boat(rig, (95, 95, 70), 3.4, 1.2, lambda r: guns(r, [(0, 1.0)], deck=0.35, length=0.7, side=False))


def soldier_202(rig):  # siege cruiser: bigger, a mortar amidships
    def extra(r):
        mortar = MeshData()
        cylinder(mortar, (0, 0, 0), 0.3, 0.6, n=8, radius_top=0.22)
        node = r.part('Mortar', [(mortar, r.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))], t=(0, 0.35, 0.7))
        r.moving.append((node, 'scale', lambda clip, u: (1, 1 - 0.3 * math.sin(math.pi * u), 1)
                         if clip == 'attack' else None))
    boat(rig, (80, 85, 95), 4.6, 1.6, extra)


def tower(rig, height, radius, top_rgb):
    stone = rig.mat('Stone', (150, 145, 135))
    rock = MeshData()
    prism(rock, -1.0, 0.4, circle(7, radius * 1.7, phase=0.3), circle(7, radius * 1.4, phase=0.5))
    shaft = MeshData()
    cylinder(shaft, (0, 0.4, 0), radius, height, n=8, radius_top=radius * 0.85)
    band = MeshData()
    cylinder(band, (0, 0.4 + height * 0.7, 0), radius * 1.02, 0.4, n=8)
    rig.part('Tower', [(rock, rig.mat('Rock', (100, 95, 85))), (shaft, stone)], camp_part=band)
    head = MeshData()
    cylinder(head, (0, 0, 0), radius * 1.2, 0.5, n=8)
    cone = MeshData()
    cylinder(cone, (0, 0.5, 0), radius * 1.25, radius * 1.3, n=8, radius_top=0.05)
    turret = rig.part('Turret', [(head, stone), (cone, rig.mat('Roof', top_rgb))], t=(0, 0.4 + height, 0))
    gun = MeshData()
    cylinder(gun, (0, 0, 0), 0.16, radius * 1.2 + 0.6, n=6, axis='z')
    node = rig.part('Gun_0', [(gun, rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))], parent=turret,
                    t=(0, 0.25, 0))
    rig.moving.append((node, 'translation', lambda clip, u: (0, 0.25, -0.3 * math.sin(math.pi * min(1.0, u * 3)))
                       if clip == 'attack' and u < 1 / 3 else None))
    rig.unit_anchors(0.4 + height + 0.5, (radius * 1.9, radius * 1.9))
    rig.size = 0.4


def unit_100(rig):  # the outer tower
    tower(rig, 4.0, 0.9, (120, 60, 45))


def unit_102(rig):  # the highland tower: taller and wider
    tower(rig, 5.5, 1.1, (70, 70, 110))


def unit_101(rig):  # the port: a pier, a storehouse, a crane and a flag
    wood = rig.mat('Pier', (120, 90, 60))
    pier = MeshData()
    box(pier, (0, 0.2, 0), (6.0, 0.4, 3.0))
    for x in (-2.6, 2.6):
        for z in (-1.2, 1.2):
            cylinder(pier, (x, -1.0, z), 0.15, 1.2, n=6)
    house = MeshData()
    box(house, (-1.2, 1.2, -0.3), (2.4, 1.6, 1.8))
    roof = MeshData()
    prism(roof, 2.0, 2.8, [(-2.5, -1.3), (0.1, -1.3), (0.1, 0.7), (-2.5, 0.7)],
          [(-2.5, -0.3), (0.1, -0.3), (0.1, -0.3), (-2.5, -0.3)])
    flag = MeshData()
    artlib.quad(flag, [(2.2, 3.0, 0.8), (3.2, 3.0, 0.8), (3.2, 3.6, 0.8), (2.2, 3.6, 0.8)])
    pole = MeshData()
    cylinder(pole, (2.2, 0.4, 0.8), 0.06, 3.3, n=6)
    rig.part('Port', [(pier, wood), (house, rig.mat('Wall', (210, 200, 180))), (roof, rig.mat('Roof', (150, 60, 45))),
                      (pole, rig.mat('Mast', (90, 65, 40)))], camp_part=flag)
    crane = MeshData()
    cylinder(crane, (0, 0, 0), 0.12, 2.6, n=6)
    box(crane, (0, 2.6, 0.8), (0.15, 0.15, 1.8))
    node = rig.part('Crane', [(crane, wood)], t=(1.4, 0.4, -1.0))
    rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(0, 40 * math.sin(2 * math.pi * u), 0)
                       if clip == 'idle' else None))
    rig.unit_anchors(2.0, (3.4, 1.9))
    rig.size = 0.4


def unit_99(rig):  # the base: walls round a keep, a big gun on top, the side's banner
    stone = rig.mat('Stone', (150, 145, 135))
    walls = MeshData()
    prism(walls, -1.0, 1.6, circle(8, 4.0, phase=math.pi / 8), circle(8, 3.8, phase=math.pi / 8))
    keep = MeshData()
    box(keep, (0, 3.1, 0), (3.0, 3.0, 3.0))
    for x in (-1.2, 1.2):
        for z in (-1.2, 1.2):
            box(keep, (x, 4.8, z), (0.5, 0.4, 0.5))
    banner = MeshData()
    artlib.quad(banner, [(-1.51, 2.2, -0.6), (-1.51, 2.2, 0.6), (-1.51, 4.2, 0.6), (-1.51, 4.2, -0.6)])
    artlib.quad(banner, [(1.51, 2.2, 0.6), (1.51, 2.2, -0.6), (1.51, 4.2, -0.6), (1.51, 4.2, 0.6)])
    rig.part('Base', [(walls, rig.mat('Rock', (110, 105, 95))), (keep, stone)], camp_part=banner)
    gun = MeshData()
    cylinder(gun, (0, 0, 0), 0.3, 2.2, n=8, axis='z')
    node = rig.part('Gun_0', [(gun, rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))], t=(0, 5.0, 0))
    rig.moving.append((node, 'translation', lambda clip, u: (0, 5.0, -0.5 * math.sin(math.pi * min(1.0, u * 3)))
                       if clip == 'attack' and u < 1 / 3 else None))
    rig.unit_anchors(6.0, (4.3, 4.3))
    rig.size = 0.3


def unit_1(rig):  # the fountain: a round basin with a glowing water column
    basin = MeshData()
    prism(basin, -0.8, 0.6, circle(10, 2.6), circle(10, 2.4))
    rim = MeshData()  # blocks round the basin's edge, leaving the water inside open
    for k in range(10):
        a = 2 * math.pi * (k + 0.5) / 10
        box(rim, (2.5 * math.cos(a), 0.7, 2.5 * math.sin(a)), (1.45, 0.2, 0.35), rot_y=90 - math.degrees(a))
    pool = MeshData()
    cylinder(pool, (0, 0.6, 0), 2.3, 0.06, n=10)
    water = MeshData()
    cylinder(water, (0, 0.6, 0), 0.5, 2.5, n=8, radius_top=0.2)
    water_mat = rig.mat('Water', (120, 220, 255), alpha=0.8, emissive=(40, 120, 160))
    rig.part('Fountain', [(basin, rig.mat('Stone', (150, 145, 135))), (water, water_mat), (pool, water_mat)],
             camp_part=rim)
    rig.unit_anchors(1.5, (2.8, 2.8))
    rig.size = 0.3


def monster(rig, length, humps, crown=False):
    skin = rig.mat('Skin', (60, 120, 100))
    belly = rig.mat('Belly', (190, 200, 150))
    body = MeshData()
    for k in range(humps):
        z = -length / 2 + length * (k + 0.5) / (humps + 1)
        ball(body, (0, 0.0, z), length / (humps + 1) * 0.7, rings=4, segments=8)
    fins = MeshData()
    for k in range(humps):
        z = -length / 2 + length * (k + 0.5) / (humps + 1)
        r = length / (humps + 1) * 0.7
        prism(fins, r * 0.8, r * 1.4, [(-0.05, z - r * 0.4), (0.05, z - r * 0.4), (0.05, z + r * 0.2), (-0.05, z + r * 0.2)],
              [(-0.03, z - r * 0.5), (0.03, z - r * 0.5), (0.03, z - r * 0.4), (-0.03, z - r * 0.4)])
    rig.part('Body', [(body, skin)], camp_part=fins)
    hr = length / (humps + 1) * 0.6
    head = MeshData()
    ball(head, (0, 0, 0), hr, rings=4, segments=8, squash=(1.0, 0.8, 1.3))
    eyes = MeshData()
    for x in (-hr * 0.55, hr * 0.55):
        ball(eyes, (x, hr * 0.45, hr * 0.6), hr * 0.18, rings=3, segments=6)
    hz = length / 2 - hr * 0.6
    head_node = rig.part('Head', [(head, skin), (eyes, rig.mat('Eye', (255, 200, 40), emissive=(120, 80, 0)))],
                         t=(0, hr * 0.9, hz))
    if crown:
        c = MeshData()
        for k in range(5):
            a = 2 * math.pi * k / 5
            prism(c, hr * 0.7, hr * 1.3, [(math.cos(a) * hr * 0.35 - 0.08, math.sin(a) * hr * 0.35 - 0.08),
                                          (math.cos(a) * hr * 0.35 + 0.08, math.sin(a) * hr * 0.35 - 0.08),
                                          (math.cos(a) * hr * 0.35, math.sin(a) * hr * 0.35 + 0.1)])
        rig.part('Crown', [(c, rig.mat('Gold', (240, 200, 60), metallic=0.8, rough=0.3))], parent=head_node)
    jaw = MeshData()
    ball(jaw, (0, 0, hr * 0.5), hr * 0.8, rings=3, segments=6, squash=(0.9, 0.35, 1.1))
    node = rig.part('Jaw', [(jaw, belly)], parent=head_node, t=(0, -hr * 0.5, 0))
    rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(35 * math.sin(math.pi * u), 0, 0)
                       if clip == 'bite' else None))
    rig.moving.append((head_node, 'rotation', lambda clip, u: quat_euler(0, 20 * math.sin(2 * math.pi * u), 0)
                       if clip in ('idle', 'run') else None))
    rig.unit_anchors(hr * 1.5, (length * 0.3, length * 0.6))
    rig.size = length / 6.0


def unit_300(rig):
    monster(rig, 3.5, 2)


def unit_301(rig):
    monster(rig, 6.0, 3)


def unit_302(rig):
    monster(rig, 9.0, 4, crown=True)


UNITS = {'1000': ship_1000, '1001': ship_1001, '1002': ship_1002, '1003': ship_1003, '1004': ship_1004,
         '1005': ship_1005, '200': soldier_200, '201': soldier_201, '202': soldier_202, '1': unit_1, '99': unit_99,
         '100': unit_100, '101': unit_101, '102': unit_102, '300': unit_300, '301': unit_301, '302': unit_302}


def drop_box():
    rig = Rig('DropBoxItem', holder='Box')  # the look turns 'Box'; the clips move the body under it
    wood = rig.mat('Crate', (170, 120, 60))
    iron = rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5)
    crate = MeshData()
    box(crate, (0, 0.4, 0), (1.0, 0.8, 0.8))
    bands = MeshData()
    for x in (-0.35, 0.35):
        box(bands, (x, 0.4, 0), (0.08, 0.82, 0.82))
    floats = MeshData()
    cylinder(floats, (0, 0.05, 0), 0.7, 0.12, n=10)
    box_node = rig.part('Crate', [(crate, wood), (bands, iron), (floats, rig.mat('Float', (220, 60, 50)))])
    lid = MeshData()
    box(lid, (0, 0.05, 0.4), (1.04, 0.1, 0.84))
    node = rig.part('Lid', [(lid, wood)], parent=box_node, t=(0, 0.8, -0.4))
    rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(-70 * ease(u), 0, 0) if clip == 'PickUp' else None))
    glow = MeshData()
    artlib.quad(glow, [(-0.8, 0, 0), (0.8, 0, 0), (0.8, 1.6, 0), (-0.8, 1.6, 0)])
    tex = rig.gl.image('Glow', effect_textures.glow())
    stay = rig.gl.mesh('StayEff', [(glow, rig.gl.material('StayGlow', (255, 230, 120), alpha=0.9, double=True,
                                                            texture=tex, emissive=(255, 200, 80)))])
    # inactive until the box can be picked up, as in the template
    rig.gl.node('StayEff', mesh=stay, parent=rig.root, t=(0, 0.5, 0), extras={'active': False})
    rig.anchor('EffPos', (0, 1.0, 0))
    rig.size = 0.5
    rig.clips(['Appear', 'Idle', 'PickUp'], player=rig.holder)
    return rig.bytes()


def flare(gl, name, parent, size, texture, rgb, t=None):
    m = MeshData()
    h = size / 2
    artlib.quad(m, [(-h, -h, 0), (h, -h, 0), (h, h, 0), (-h, h, 0)])
    artlib.quad(m, [(0, -h, -h), (0, -h, h), (0, h, h), (0, h, -h)])
    artlib.quad(m, [(-h, 0, -h), (h, 0, -h), (h, 0, h), (-h, 0, h)])
    mat = gl.material(name + 'Mat', rgb, alpha=0.95, double=True, texture=texture, emissive=rgb)
    return gl.node(name, mesh=gl.mesh(name, [(m, mat)]), parent=parent, t=t)


def projectile(name, build):
    rig = Rig(name)
    rig.size = 0.3
    build(rig)
    rig.clips(['Play'])
    return rig.bytes()


def cannonball(rig):
    m = MeshData()
    ball(m, (0, 0, 0), 0.25, rings=4, segments=8)
    rig.part('Ball', [(m, rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))])


def chain_shot(rig):
    m = MeshData()
    ball(m, (-0.35, 0, 0), 0.18, rings=3, segments=6)
    ball(m, (0.35, 0, 0), 0.18, rings=3, segments=6)
    box(m, (0, 0, 0), (0.6, 0.05, 0.05))
    node = rig.part('Chain', [(m, rig.mat('Iron', (45, 45, 50), metallic=0.6, rough=0.5))])
    rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(0, 360 * u, 0)))


def torpedo(rig):
    """The guided torpedo: a cigar along +z (its nose axis) with a ring of fins at the tail."""
    body = MeshData()
    cylinder(body, (0, 0, -0.45), 0.12, 0.9, n=8, axis='z')
    fins = MeshData()
    box(fins, (0, 0, -0.4), (0.4, 0.04, 0.12))
    box(fins, (0, 0, -0.4), (0.04, 0.4, 0.12))
    rig.part('Torpedo', [(body, rig.mat('Steel', (90, 95, 105), metallic=0.7, rough=0.4)),
                         (fins, rig.mat('Fins', (200, 60, 40)))])


def rocket(rig):
    """The gunboat's salvo rocket: a slim red tube along +z (its nose axis), a pale warhead and four fins."""
    body = MeshData()
    cylinder(body, (0, 0, -0.35), 0.08, 0.6, n=8, axis='z')
    head = MeshData()
    cylinder(head, (0, 0, 0.25), 0.06, 0.15, n=8, axis='z')
    fins = MeshData()
    box(fins, (0, 0, -0.3), (0.3, 0.03, 0.1))
    box(fins, (0, 0, -0.3), (0.03, 0.3, 0.1))
    rig.part('Rocket', [(body, rig.mat('Tube', (190, 50, 40))),
                        (head, rig.mat('Warhead', (220, 220, 210), metallic=0.5, rough=0.4)),
                        (fins, rig.mat('Fins', (60, 60, 70)))])


def beam(rig):
    """Two stretched cards one unit long along +z (the view scales z to the beam's length) and the
    start flare under "Start"."""
    tex = rig.gl.image('Beam', effect_textures.beam())
    for k, (w, rgb) in enumerate(((0.7, (120, 200, 255)), (0.25, (240, 250, 255)))):
        m = MeshData()
        artlib.quad(m, [(-w / 2, 0, 0), (w / 2, 0, 0), (w / 2, 0, 1), (-w / 2, 0, 1)])
        artlib.quad(m, [(0, -w / 2, 0), (0, w / 2, 0), (0, w / 2, 1), (0, -w / 2, 1)])
        mat = rig.gl.material('Beam_%d' % k, rgb, alpha=0.9, double=True, texture=tex, emissive=rgb)
        rig.gl.node('Beam_%d' % k, mesh=rig.gl.mesh('Beam_%d' % k, [(m, mat)]), parent=rig.body)
    start = rig.gl.node('Start', parent=rig.body)
    flare(rig.gl, 'StartFlare', start, 1.0, rig.gl.image('Flash', effect_textures.flash()), (150, 220, 255))


def burst(texture_name, rgb, size):
    def build(rig):
        flare(rig.gl, 'Flare', rig.body, size, rig.gl.image(texture_name, effect_textures.TEXTURES[texture_name]()), rgb)
    return build


PROJECTILES = {
    'Bullet_Empty': cannonball, 'Bullet_Chain': chain_shot, 'Bullet_15': beam, 'Missile_Torpedo': torpedo,
    'Missile_Rocket': rocket,
    # The hit flares stand out of the hull they strike (a hit lands at the target's middle) and read
    # from the battle camera's distance; the projectile view shows them at four fifths of this size.
    'mingzhong_jiguang': burst('Flash', (150, 220, 255), 2.4),
    'Hit_Cannon': burst('Flash', (255, 200, 120), 2.6), 'Hit_Big': burst('Flash', (255, 160, 80), 3.6),
    'Hit_Chain': burst('Spark', (255, 230, 170), 2.6), 'Hit_Torpedo': burst('Splash', (210, 235, 255), 3.6),
}


def sea_mine(landed):
    """The rocket ship's sea mine: an iron ball with horns and a red lamp; thrown ("_0") it tumbles,
    landed ("_1") it rides half under the waterline."""
    def build(rig):
        shell = MeshData()
        ball(shell, (0, 0, 0), 0.45, rings=5, segments=10)
        horns = MeshData()
        for x, y, z in ((0.45, 0, 0), (-0.45, 0, 0), (0, 0, 0.45), (0, 0, -0.45), (0, 0.45, 0)):
            box(horns, (x, y, z), (0.12, 0.12, 0.12))
        lamp = MeshData()
        ball(lamp, (0, 0.5, 0), 0.09, rings=3, segments=6)
        node = rig.part('Mine', [(shell, rig.mat('Iron', (40, 42, 48), metallic=0.6, rough=0.5)),
                                 (horns, rig.mat('Brass', (170, 140, 60), metallic=0.8, rough=0.4)),
                                 (lamp, rig.mat('Lamp', (255, 40, 30), emissive=(255, 40, 30)))],
                        t=(0, 0.1, 0) if landed else None)
        if not landed:
            rig.moving.append((node, 'rotation', lambda clip, u: quat_euler(360 * u, 0, 180 * u)))
    return build


def dock_model(mid):
    """The harbour dock's ship: the same ship, its animated body named "Model" (clips "Appear", the
    rise the dock shows first, and "Idle"), and the foam ring "Model_P" the dock shows after it."""
    rig = Rig('Dock_' + mid, holder=None, body='Model', anchors=False)
    UNITS[mid](rig)
    ring = MeshData()
    outer, inner = circle(20, 1.0), circle(20, 0.75)
    for i in range(20):
        j = (i + 1) % 20
        ring.face([(outer[i][0], 0, outer[i][1]), (outer[j][0], 0, outer[j][1]), (inner[j][0], 0, inner[j][1]),
                   (inner[i][0], 0, inner[i][1])], normal=(0.0, 1.0, 0.0))
    foam = rig.gl.material('Foam', (240, 250, 255), alpha=0.55, rough=0.9)
    rig.gl.node('Model_P', mesh=rig.gl.mesh('Model_P', [(ring, foam)]), parent=rig.root, t=(0, 0.03, 0),
                s=(1.8, 1, 3.6))
    # the dock crosses into "Idle" 2.2 s after starting "Appear"
    rig.clips(['Appear', 'Idle'], {'Appear': 1.4, 'Idle': 3.0}, player=rig.body)
    return rig.bytes()


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else ROOT
    clips = clips_by_model()
    n = 0
    for row in table('Model'):
        mid, path = row['Model_Index'].strip(), row['Model_Path'].strip()
        rig = Rig(os.path.basename(path))
        UNITS[mid](rig)
        rig.clips(clips.get(mid) or {'idle'})
        artlib.write(os.path.join(root, 'data', path + '.glb'), rig.bytes())
        n += 1
    artlib.write(os.path.join(root, 'data', 'Model', 'Battle', 'DropBoxItem.glb'), drop_box())
    n += 1
    for name, build in PROJECTILES.items():
        artlib.write(os.path.join(root, 'data', 'Model', 'Bullet', name + '.glb'), projectile(name, build))
        n += 1
    for k in (0, 1):
        artlib.write(os.path.join(root, 'data', 'Model', 'Unit', 'Protuct_ShuiLei_%d.glb' % k),
                     projectile('Protuct_ShuiLei_%d' % k, sea_mine(k == 1)))
        n += 1
    for mid in sorted(UNITS):
        if UNITS[mid].__name__.startswith('ship_'):
            artlib.write(os.path.join(root, 'data', 'UI', 'Prefab', 'Dock', 'Model', 'Dock_%s.glb' % mid),
                         dock_model(mid))
            n += 1
    print(f'{n} models under {os.path.join(root, "data")}')


if __name__ == '__main__':
    main()
