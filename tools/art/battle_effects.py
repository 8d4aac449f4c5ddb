#!/usr/bin/python3
"""The battle's world effects: every effect the unit action files, the buff
table and the effect table play, as templates of tinted particles and flat
solids. Deterministic: the same bytes on every run.

- data/Effects/<name>.xml, one per effect name, in four kinds by who ends it:
  - the looks an action keeps while it runs (the idle glows of the hero ships
    `*_Idle`, the base's flag `Base_Flag`, the wake `Ship_Wake`, the dizzy
    stars): the action file plays them with stop mode 1, so the next action
    removes them; they loop;
  - the one-shot looks of actions and hits (muzzle flashes, `Hit_*`, the
    sinks `*_Sink`, deaths, skill bursts, appearing and reviving): nothing
    owns the copy, so the template carries `DestroyAfter` and ends itself;
  - the unit effects the battle shows on a role by name (buffs, the capture
    and tower attack flashes, the gold sparkle): the unit effect manager pools
    and times them;
  - the effect table's rows (`Effect.txt`): the table effect manager pools
    and times them. `Hit_Cannon` is a table row and a hit at once: its own
    life is longer than the row's, so a pooled copy is parked before it ends.

The particles use the pictures of data/Effects/Texture (battle_sprites.py).
`python3 tools/check_generated.py` also checks that every effect name of the
action sources, the buff table and the effect table is written here.

Usage: battle_effects.py [--root DIR]   (writes under DIR/data)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SOURCE = 'tools/art/battle_effects.py'


def f(v):
    return ('%.3f' % v).rstrip('0').rstrip('.')


def vec(v):
    return ','.join(f(x) for x in v)


def solid(name, mesh, pos, scale, colour, blend=1):
    """A flat or small solid: a tinted primitive, see-through by default."""
    return (f'<GameObject name="{name}"><Transform position="{vec(pos)}" euler="0,0,0" scale="{vec(scale)}"/>'
            f'<Component type="MeshRenderer"><Field name="mesh" value="{mesh}"/>'
            f'<Field name="color" value="{vec(colour)}"/><Field name="blend" value="{blend}"/></Component>'
            '</GameObject>')


def particles(name, texture, colour, end_colour, size, end_size, speed, life, rate, duration, loop,
              pos=(0, 0, 0), cone=25, gravity=0, additive=True, most=60):
    """Camera-facing cards of one picture of data/Effects/Texture shot upwards in a cone."""
    fields = [('duration', f(duration)), ('loop', 'true' if loop else 'false'), ('playOnAwake', 'true'),
              ('startLifetime', f(life)), ('startSpeed', f(speed)), ('startSize', f(size)),
              ('endSize', f(end_size)), ('emissionRate', f(rate)), ('coneAngle', f(cone)),
              ('gravity', f(gravity)), ('maxParticles', str(most)), ('startColor', vec(colour)),
              ('endColor', vec(end_colour)), ('blend', '1' if additive else '0'),
              ('texture', 'Effects/Texture/' + texture)]
    body = ''.join(f'<Field name="{k}" value="{v}"/>' for k, v in fields)
    return (f'<GameObject name="{name}"><Transform position="{vec(pos)}" euler="0,0,0" scale="1,1,1"/>'
            f'<Component type="ParticleSystem">{body}</Component></GameObject>')


def effect(name, what, parts, life=None):
    """life: seconds after which a copy ends itself; None when its owner ends it."""
    own = '' if life is None else f'<Component type="DestroyAfter"><Field name="seconds" value="{f(life)}"/></Component>'
    return (f'<!-- {what}; written by {SOURCE}. -->\n'
            f'<GameObject name="{name}"><Transform position="0,0,0" euler="0,0,0" scale="1,1,1"/>{own}' +
            ''.join(parts) + '</GameObject>\n')


def fade(c, a=0.0):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- looks

def flash(c, size=1.2, life=0.6, count=14, pos=(0, 0.5, 0)):
    """A hit or muzzle flash: one bright burst and sparks flying off."""
    return [particles('Flash', 'Flash', c, fade(c), size * 0.6, size * 1.4, 0.5, life * 0.5, count * 4, 0.15,
                      False, pos, cone=90),
            particles('Sparks', 'Spark', (1, 0.95, 0.7, 1), fade(c), size * 0.25, size * 0.1, 4 * size, life,
                      count * 6, 0.15, False, pos, cone=70, gravity=6)]


def blast(c, size):
    """An explosion: a flash, then dark smoke rising."""
    return flash(c, size, 0.8, 20, (0, 0.8, 0)) + [
        particles('Smoke', 'Smoke', (0.25, 0.22, 0.2, 0.8), (0.4, 0.4, 0.4, 0), size * 0.8, size * 2.2, 1.2 * size,
                  2.0, 30, 0.6, False, (0, 0.8, 0), cone=35, additive=False, most=40)]


def sink(c):
    """A ship going down: water thrown up, a foam ring and bubbles."""
    return [particles('Splash', 'Splash', (0.85, 0.95, 1, 0.9), (0.7, 0.85, 1, 0), 0.9, 1.8, 5, 1.0, 40, 0.5,
                      False, (0, 0.2, 0), cone=40, gravity=9, additive=False),
            particles('Bubbles', 'Swirl', fade(c, 0.8), fade(c), 0.6, 1.6, 0.6, 1.4, 12, 1.6, False, (0, 0.1, 0),
                      cone=80),
            solid('Foam', 'Cylinder', (0, 0.06, 0), (4, 0.01, 4), (0.9, 0.97, 1, 0.35))]


def idle_glow(c):
    """A hero ship at rest: a faint glow on the water round the hull and motes rising."""
    return [solid('Glow', 'Cylinder', (0, 0.05, 0), (3.4, 0.01, 6.4), fade(c, 0.18)),
            particles('Motes', 'Glow', fade(c, 0.7), fade(c), 0.35, 0.1, 0.8, 1.2, 6, 1.0, True, (0, 0.6, 0),
                      cone=60, most=12)]


def burst(c, texture, size, life, pos=(0, 0.5, 0)):
    """A skill's release: a flat ring on the water and a swirl of its colour."""
    return [solid('Ring', 'Cylinder', pos, (size * 2, 0.01, size * 2), fade(c, 0.3)),
            particles('Swirl', texture, c, fade(c), size * 0.5, size * 1.6, 2 * size, life * 0.7, 40, life * 0.4,
                      False, pos, cone=80)]


def aura(c, texture, size, loop=True):
    """A lasting look on a unit: a glowing shell and sparks of its colour."""
    return [solid('Shell', 'Sphere', (0, 1, 0), (size, size * 0.6, size), fade(c, 0.2)),
            particles('Glint', texture, c, fade(c), size * 0.2, size * 0.05, 1.0, 0.8, 10, 1.0, loop, (0, 0.8, 0),
                      cone=90, most=20)]


HEROES = {  # the hero ships' own colours (their hulls' and sails' tones)
    'Ghost': (0.35, 1, 0.55, 1),
    'Gunboat': (1, 0.65, 0.25, 1),
    'SeaMan': (0.6, 0.85, 1, 1),
    'Ironclad': (0.75, 0.8, 0.9, 1),
    'Rocket': (1, 0.4, 0.2, 1),
    'Viking': (1, 0.3, 0.25, 1),
}
HITS = {  # the hit flashes of the attack definitions, by who strikes
    'Hit_Arrow': ((1, 0.95, 0.7, 1), 0.8), 'Hit_Bite': ((0.6, 1, 0.7, 1), 1.2),
    'Hit_Ghost': (HEROES['Ghost'], 1.2), 'Hit_Gunboat': (HEROES['Gunboat'], 1.2),
    'Hit_Ironclad': (HEROES['Ironclad'], 1.3), 'Hit_Melee': ((1, 0.9, 0.6, 1), 0.9),
    'Hit_Rocket': (HEROES['Rocket'], 1.5), 'Hit_SeaMan': (HEROES['SeaMan'], 1.1),
    'Hit_Siege': ((1, 0.55, 0.2, 1), 1.6), 'Hit_Skill': ((0.7, 0.8, 1, 1), 1.4),
    'Hit_Tower': ((1, 0.8, 0.4, 1), 1.2), 'Hit_Viking': (HEROES['Viking'], 1.2),
}
GOLD = (1, 0.85, 0.25, 1)
WHITE = (1, 1, 1, 1)


def action_looks():
    """What the action files play and keep while their action runs (stop mode 1)."""
    out = {}
    for hero, c in HEROES.items():
        out[hero + '_Idle'] = effect(hero + '_Idle', f'The {hero} ship at rest', idle_glow(c))
    out['Base_Flag'] = effect('Base_Flag', 'The flag over the base (played 4 above it)', [
        solid('Pole', 'Cylinder', (0, 0.8, 0), (0.08, 1.6, 0.08), (0.85, 0.8, 0.7, 1), 0),
        solid('Cloth', 'Cube', (0.45, 1.3, 0), (0.9, 0.5, 0.03), (1, 0.85, 0.3, 0.95)),
        particles('Glint', 'Glow', fade(GOLD, 0.6), fade(GOLD), 0.5, 0.2, 0.3, 1.0, 3, 1.0, True, (0, 1.6, 0),
                  most=6)])
    out['Ship_Wake'] = effect('Ship_Wake', 'The foam a moving ship leaves', [
        particles('Foam', 'Wake', (0.9, 0.97, 1, 0.6), (0.9, 0.97, 1, 0), 0.8, 2.0, 0.4, 1.2, 20, 0.6, True,
                  (0, 0.1, 0), cone=85, additive=False, most=30)])
    out['Unit_Public_Dizzy'] = effect('Unit_Public_Dizzy', 'Stars round a stunned unit\'s head', [
        particles('Stars', 'Swirl', GOLD, fade(GOLD), 0.4, 0.2, 0.6, 0.6, 12, 1.0, True, cone=90, most=12)])
    return out


# The deaths' looks hang under the dying unit's object: they end with the death action (2 s), before a
# pooled boat's object is parked for its next boat.
SINK = 2.0


def one_shots():
    """What nothing owns once played: the copies end themselves."""
    out = {}
    for hero, c in HEROES.items():
        out[hero + '_Sink'] = effect(hero + '_Sink', f'The {hero} ship sinking', sink(c), SINK)
        out['Skill_' + hero + '_1'] = effect('Skill_' + hero + '_1', f'The {hero} ship\'s first skill',
                                             burst(c, 'Swirl' if hero == 'Ghost' else 'Ring', 2.0, 1.2), 1.2)
    out['Ship_Sink'] = effect('Ship_Sink', 'A boat or building going down', sink((0.7, 0.85, 1, 1)), SINK)
    out['Monster_Die'] = effect('Monster_Die', 'A sea monster\'s death', blast((0.6, 1, 0.6, 1), 1.6) + [
        solid('Foam', 'Cylinder', (0, 0.06, 0), (4, 0.01, 4), (0.6, 1, 0.7, 0.3))], SINK)
    out['Base_Explode'] = effect('Base_Explode', 'The base blowing up', blast((1, 0.6, 0.2, 1), 3.5), 3.0)
    out['Tower_Muzzle'] = effect('Tower_Muzzle', 'A tower\'s gun firing (played 3 above it)',
                                 flash((1, 0.8, 0.4, 1), 1.0, 0.4, 10, (0, 0, 0)), 0.5)
    out['Skill_Aura'] = effect('Skill_Aura', 'A hero\'s aura skill going out', burst((0.5, 0.8, 1, 1), 'Shield', 3.0,
                                                                                     1.2), 1.2)
    out['Skill_Dash'] = effect('Skill_Dash', 'Spray thrown up by a dash', [
        particles('Spray', 'Splash', (0.85, 0.95, 1, 0.9), (0.85, 0.95, 1, 0), 0.6, 1.4, 3, 0.6, 40, 0.3, False,
                  (0, 0.2, 0), cone=60, gravity=8, additive=False)], 0.8)
    out['Unit_Appear'] = effect('Unit_Appear', 'A unit coming into the battle',
                                burst(WHITE, 'Ring', 1.5, 1.0, (0, 0.1, 0)), 1.0)
    out['Unit_Revive'] = effect('Unit_Revive', 'A hero coming back to life',
                                burst((0.6, 1, 0.8, 1), 'Glow', 2.0, 1.2, (0, 0.1, 0)), 1.2)
    for name, (c, size) in HITS.items():
        out[name] = effect(name, 'A hit', flash(c, size), 0.6)
    out['Hit_Aura'] = effect('Hit_Aura', 'A unit caught by an aura', flash((0.5, 0.8, 1, 1), 1.2) + [
        solid('Shell', 'Sphere', (0, 1, 0), (1.6, 1.0, 1.6), (0.5, 0.8, 1, 0.2))], 0.6)
    # Also a row of the effect table (0.5 s): longer, so that the table's pool parks it first.
    out['Hit_Cannon'] = effect('Hit_Cannon', 'A cannon ball hitting', flash((1, 0.75, 0.35, 1), 1.2), 0.8)
    return out


def death(size):
    """A unit destroyed: a fiery blast, burning debris thrown up, smoke and a dark ring on the water."""
    fire = (1, 0.55, 0.15, 1)
    return blast(fire, size) + [
        particles('Debris', 'Spark', (1, 0.7, 0.3, 1), (0.3, 0.2, 0.1, 0), size * 0.3, size * 0.15, 5 * size, 1.2,
                  60, 0.2, False, (0, 0.6, 0), cone=55, gravity=9, most=40),
        solid('Scorch', 'Cylinder', (0, 0.05, 0), (size * 2.5, 0.01, size * 2.5), (0.15, 0.12, 0.1, 0.45))]


def trail(c, size, smoke):
    """What a shot leaves behind it as it flies: a glow on the shot and puffs that hang in the air."""
    return [solid('Glow', 'Sphere', (0, 0, 0), (size, size, size), fade(c, 0.9)),
            particles('Trail', 'Smoke' if smoke else 'Glow', fade(c, 0.7), fade(c), size * 0.8, size * 2.2, 0.1,
                      0.5, 40, 1.0, True, cone=10, additive=not smoke, most=40)]


def unit_effects():
    """Shown on a role by name; the unit effect manager pools them and gives them their time."""
    return {
        'Buff_Tracker': effect('Buff_Tracker', 'The mark of a tracked target', [
            solid('Ring', 'Cylinder', (0, 0.05, 0), (3, 0.01, 3), (1, 0.3, 0.2, 0.35))]),
        'Buff_Taunt': effect('Buff_Taunt', 'A taunting unit\'s challenge', burst((1, 0.35, 0.2, 1), 'Ring', 2, 1)),
        'Buff_Protect_Start': effect('Buff_Protect_Start', 'A shield coming up',
                                     burst((0.5, 0.8, 1, 1), 'Shield', 1.8, 0.8)),
        'Buff_Protect': effect('Buff_Protect', 'A shield round a unit', aura((0.5, 0.8, 1, 1), 'Shield', 3.0)),
        'Skill_Chain': effect('Skill_Chain', 'A chain shot flying', flash((0.8, 0.8, 0.85, 1), 0.8)),
        'Skill_Chain_Hit': effect('Skill_Chain_Hit', 'A unit bound by a chain shot',
                                  aura((0.8, 0.8, 0.85, 1), 'Spark', 2.0)),
        'Ghost_Soul': effect('Ghost_Soul', 'A soul the ghost ship takes', aura(HEROES['Ghost'], 'Swirl', 1.2)),
        'UI_Board': effect('UI_Board', 'A ship boarding another', burst(GOLD, 'Ring', 1.5, 1.0)),
        'Unit_Public_Gold': effect('Unit_Public_Gold', 'Gold won from a kill', [
            particles('Coins', 'Spark', GOLD, fade(GOLD), 0.35, 0.15, 3, 0.8, 30, 0.3, False, (0, 1, 0), cone=40,
                      gravity=5)]),
        'Unit_101_Atk': effect('Unit_101_Atk', 'The harbour\'s guns firing', flash((1, 0.8, 0.4, 1), 1.0,
                                                                                 0.4, 10, (0, 3, 0))),
        'Unit_102_Atk': effect('Unit_102_Atk', 'A tower\'s gun firing', flash((1, 0.8, 0.4, 1), 1.0, 0.4, 10,
                                                                             (0, 3, 0))),
        'Unit_107_Atk': effect('Unit_107_Atk', 'A capture point\'s battery firing',
                               flash((1, 0.9, 0.3, 1), 1.0, 0.4, 10, (0, 2, 0))),
        # A unit's death where it went down, by its size (quality 1, 2, 3): left on the water.
        'Unit_Public_Die_Min': effect('Unit_Public_Die_Min', 'A small unit destroyed', death(2.4)),
        'Unit_Public_Die_Mid': effect('Unit_Public_Die_Mid', 'A ship destroyed', death(3.2)),
        'Unit_Public_Die_Max': effect('Unit_Public_Die_Max', 'A great ship destroyed', death(4.2)),
    } | quality_looks()


SIZES = {'Min': 1.0, 'Mid': 1.3, 'Max': 1.7}  # by the unit's quality name (1, 2, 3)
POISON = (0.55, 1, 0.3, 1)


def quality_looks():
    """Shown on a role by name and sized by its quality: a stun's stars, an infection, invincibility."""
    out = {}
    for q, (name, k) in enumerate(SIZES.items(), start=1):
        out['Unit_Public_Vertigo_' + name] = effect('Unit_Public_Vertigo_' + name, 'Stars round a stunned unit', [
            particles('Stars', 'Swirl', GOLD, fade(GOLD), 0.4 * k, 0.2 * k, 0.6 * k, 0.6, 12, 1.0, True,
                      (0, 1.2 * k, 0), cone=90, most=12)])
        out['Unit_1000_4_00_' + name] = effect('Unit_1000_4_00_' + name, 'A unit the plague has infected',
                                               aura(POISON, 'Smoke', 2.0 * k))
        out['E_Invincible_%d' % q] = effect('E_Invincible_%d' % q, 'An invincible unit\'s golden shell',
                                            aura(GOLD, 'Shield', 2.6 * k))
    return out


BLINK = {1: (0.6, 0.85, 1, 1), 2: (0.5, 1, 0.8, 1), 3: (0.9, 0.6, 1, 1)}  # by the blinking unit's quality


def shot_looks():
    """Carried by the projectiles' objects while they fly (the projectile view adds them), and the mine's
    blast, which the skill objects' view places where the mine lay and which ends itself."""
    return {
        'Bullet_Trail': effect('Bullet_Trail', 'A shell\'s glow and trail', trail((1, 0.8, 0.4, 1), 1.1, False)),
        'Missile_Trail': effect('Missile_Trail', 'A torpedo\'s wake of bubbles',
                                trail((0.85, 0.95, 1, 1), 0.9, True)),
        'Unit_1004_3_02': effect('Unit_1004_3_02', 'A sea mine blowing up', blast((1, 0.5, 0.2, 1), 2.4) + [
            particles('Spout', 'Splash', (0.85, 0.95, 1, 0.9), (0.7, 0.85, 1, 0), 1.0, 2.4, 7, 1.0, 50, 0.3, False,
                      (0, 0.2, 0), cone=25, gravity=9, additive=False)], 2.0),
    }


def table_effects():
    """The effect table's rows; the table effect manager pools them and gives them their time."""
    blinks = {}
    for q, c in BLINK.items():
        blinks['Blink_Start_%d' % q] = effect('Blink_Start_%d' % q, 'A blink leaving', burst(c, 'Swirl', 1.6, 0.8))
        blinks['Blink_End_%d' % q] = effect('Blink_End_%d' % q, 'A blink arriving', flash(c, 1.6, 0.6, 16) +
                                            [solid('Ring', 'Cylinder', (0, 0.05, 0), (3, 0.01, 3), fade(c, 0.3))])
    return blinks | {
        'MuzzleFlash': effect('MuzzleFlash', 'A gun\'s muzzle flash', flash((1, 0.85, 0.5, 1), 0.9, 0.3, 8,
                                                                          (0, 0, 0))),
        'Explosion': effect('Explosion', 'An explosion', blast((1, 0.6, 0.2, 1), 1.5)),
        'Splash': effect('Splash', 'Water thrown up', [
            particles('Splash', 'Splash', (0.85, 0.95, 1, 0.9), (0.7, 0.85, 1, 0), 0.7, 1.5, 4, 0.8, 40, 0.3, False,
                      (0, 0.1, 0), cone=35, gravity=9, additive=False)]),
        'Shield': effect('Shield', 'A shield', aura((0.5, 0.8, 1, 1), 'Shield', 3.0)),
        'Heal': effect('Heal', 'Healing', aura((0.4, 1, 0.5, 1), 'Cross', 2.4)),
        'LevelUp': effect('LevelUp', 'A level gained', burst(GOLD, 'Ring', 2.0, 2.0, (0, 0.1, 0))),
        'Sink': effect('Sink', 'A whirl where a ship went down', [
            solid('Whirl', 'Cylinder', (0, 0.05, 0), (3, 0.01, 3), (0.1, 0.3, 0.5, 0.4)),
            particles('Swirl', 'Swirl', (0.8, 0.9, 1, 0.6), (0.8, 0.9, 1, 0), 1.0, 2.5, 0.3, 1.5, 8, 3.0, False,
                      (0, 0.1, 0), cone=85, additive=False)]),
    }


def all_effects():
    out = {}
    for part in (action_looks(), one_shots(), unit_effects(), shot_looks(), table_effects()):
        for name, text in part.items():
            assert name not in out, name
            out[name] = text
    return out


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    folder = os.path.join(root, 'data', 'Effects')
    os.makedirs(folder, exist_ok=True)
    effects = all_effects()
    for name, text in sorted(effects.items()):
        with open(os.path.join(folder, name + '.xml'), 'wb') as fh:
            fh.write(text.encode())
    print(f'{len(effects)} files under {folder}')


if __name__ == '__main__':
    main()
