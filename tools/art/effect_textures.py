"""The effect textures: small RGBA pictures the particle and flare materials sample.
White or light shapes on transparent black, so that a material's colour tints them.
"""

import math

from artlib import png

SIZE = 64


def _radial(fn, size=SIZE):
    def px(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.sqrt(dx * dx + dy * dy)
        return fn(dx, dy, r, math.atan2(dy, dx))
    return png(size, size, px)


def glow():  # soft round blob: smoke puffs, heals, the fountain's water
    return _radial(lambda dx, dy, r, a: (255, 255, 255, 255 * max(0.0, 1 - r) ** 2))


def flash():  # a four-point star with a hot core: muzzle flashes, hit flares
    def f(dx, dy, r, a):
        rays = max(0.0, 1 - r) * (0.35 + 0.65 * abs(math.cos(2 * a)) ** 8)
        core = max(0.0, 1 - r * 3)
        v = min(1.0, rays + core)
        return (255, 255 - 40 * (1 - core), 200 + 55 * core, 255 * v)
    return _radial(f)


def spark():  # a thin streak along x
    def f(dx, dy, r, a):
        v = max(0.0, 1 - abs(dx)) * max(0.0, 1 - abs(dy) * 6)
        return (255, 240, 180, 255 * min(1.0, v * 1.5))
    return _radial(f)


def smoke():  # a lumpy grey puff; the lumps come from fixed sines, never a random source
    def f(dx, dy, r, a):
        lump = 0.12 * math.sin(5 * a) + 0.08 * math.sin(9 * a + 1.3)
        v = max(0.0, 1 - r / (0.85 + lump))
        return (200, 200, 200, 255 * min(1.0, v * 1.6) * 0.8)
    return _radial(f)


def ring():  # a thin ring: range tips, shock waves, level-up halos
    return _radial(lambda dx, dy, r, a: (255, 255, 255, 255 * max(0.0, 1 - abs(r - 0.8) * 12)))


def splash():  # a crown of water drops
    def f(dx, dy, r, a):
        crown = max(0.0, 1 - abs(r - 0.55) * 5) * (0.5 + 0.5 * math.cos(7 * a) ** 2)
        drops = max(0.0, 1 - abs(r - 0.85) * 14) * (math.cos(7 * a + 0.45) > 0.9)
        return (220, 240, 255, 255 * min(1.0, crown + drops))
    return _radial(f)


def beam():  # across the beam: bright core, soft edges; the length is the u direction
    def px(x, y):
        d = abs((y + 0.5) / SIZE * 2 - 1)
        v = max(0.0, 1 - d) ** 1.5
        core = max(0.0, 1 - d * 4)
        return (200 + 55 * core, 230 + 25 * core, 255, 255 * min(1.0, v + core))
    return png(SIZE, SIZE, px)


def shield():  # a hexagon cell pattern fading towards the centre
    def f(dx, dy, r, a):
        if r > 1:
            return (0, 0, 0, 0)
        cell = abs(math.cos(dx * 9)) * abs(math.cos((dx * 0.5 + dy * 0.866) * 9)) * abs(math.cos((dx * 0.5 - dy * 0.866) * 9))
        edge = 1 - cell ** 0.3
        return (160, 220, 255, 255 * min(1.0, 0.15 + r ** 3 * 0.6 + edge * 0.4))
    return _radial(f)


def cross():  # a plus sign: heals
    def px(x, y):
        c = SIZE / 2
        inside = (abs(x + 0.5 - c) < 8 and abs(y + 0.5 - c) < 22) or (abs(y + 0.5 - c) < 8 and abs(x + 0.5 - c) < 22)
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)
    return png(SIZE, SIZE, px)


def wake():  # the foam trail behind a ship: two diverging streaks, v runs along the trail
    def px(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        spread = 0.1 + 0.35 * v
        foam = max(0.0, 1 - abs(abs(u - 0.5) - spread) * 14) * (1 - v)
        return (255, 255, 255, 255 * foam)
    return png(SIZE, SIZE, px)


def swirl():  # a spiral: sinking, dizziness, the ghost's skills
    def f(dx, dy, r, a):
        v = max(0.0, math.cos(a * 2 + r * 9)) * max(0.0, 1 - r)
        return (255, 255, 255, 255 * v)
    return _radial(f)


TEXTURES = {'Glow': glow, 'Flash': flash, 'Spark': spark, 'Smoke': smoke, 'Ring': ring, 'Splash': splash,
            'Beam': beam, 'Shield': shield, 'Cross': cross, 'Wake': wake, 'Swirl': swirl}
