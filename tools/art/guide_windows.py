#!/usr/bin/python3
"""The tutorial's windows: their sprites and templates, drawn and laid out
from the description below. Deterministic: the same bytes on every run.

- data/UI/Texture/NoviceGuide/: the control diagram "xinshou_caozuozhishi"
  (a joystick and a skill button with a tapping finger), the narrator
  "guide_girl" (a sailor girl's silhouette), the banner and panel backs, the
  pointing hint "Hint" (a gold ring with a finger tip).
- data/UI/Prefab/NoviceGuide.xml: the dialogue window, four looks as the
  root's children in this order: "Top" (a banner at the top whose text is
  typed), "Girl1" (the narrator on the left), "Girl2" (on the right), "Big"
  (a large centred panel). Each has "Text", "Image", "CloseBtn" and "tip"
  (the "continue" mark shown once the window may be closed).
- data/UI/Prefab/NoviceGuideSign.xml: the highlight window: the dark cover
  with the hole (GuideHighlightMask), the pointing hint as its first child
  and the text tip "Tips/UITips_Text/Bg_Image/Text".
- data/UI/Prefab/UITips_Text.xml: the text tooltip ("Bg_Image/Text").
- data/Effects/NoviceGuide/E_UI_dianjitishi.xml: the pointing hint on its
  own, for a cover without one.
- data/Effects/NoviceGuide/FengQiang.xml, EnemyTag.xml, MonsterTag.xml,
  PathArrow.xml, GoalSign.xml: the tutorial battle's set pieces on the sea:
  a glowing barrier wall (long along its local x), the red ring under a
  tagged enemy and the yellow one under a tagged monster, an arrow pointing
  along its local z, the goal's green pillar.

Usage: guide_windows.py [--root DIR]   (writes under DIR/data)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from artlib import png  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
SOURCE = 'tools/art/guide_windows.py'

# ---------------------------------------------------------------- pictures


def smooth(d, edge=1.0):
    """Coverage 0..1 of a shape whose signed distance is d (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d / edge))


def over(dst, src, a):
    return tuple(dst[k] * (1 - a) + src[k] * a for k in range(3)) + (min(255, dst[3] + (255 - dst[3]) * a),)


def rounded_box(w, h, r, x, y):
    qx = abs(x - (w - 1) / 2) - ((w - 1) / 2 - r)
    qy = abs(y - (h - 1) / 2) - ((h - 1) / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def panel(w, h, fill, rim, r=18):
    def px(x, y):
        d = rounded_box(w, h, r, x, y)
        if d > 0.5:
            return (0, 0, 0, 0)
        a = smooth(d)
        c = rim if d > -4 else fill
        return c[:3] + (c[3] * a,)
    return png(w, h, px)


def diagram(size=192):
    """A joystick on the left, a skill button on the right, a finger tapping it."""
    def px(x, y):
        c = (0, 0, 0, 0)
        d = math.hypot(x - 56, y - 120) - 40
        c = over(c, (60, 110, 170), smooth(d) * 0.9)
        c = over(c, (200, 225, 255), smooth(abs(d) - 2) )
        c = over(c, (230, 240, 255), smooth(math.hypot(x - 66, y - 112) - 15))
        d = math.hypot(x - 140, y - 120) - 30
        c = over(c, (40, 60, 90), smooth(d))
        c = over(c, (240, 200, 110), smooth(abs(d) - 3))
        # The finger: a rounded bar from the lower right to the button.
        t = max(0.0, min(1.0, ((x - 150) * 0.5 + (y - 132) * 0.87) / 60))
        fx, fy = 150 + 30 * t, 132 + 52 * t
        c = over(c, (250, 215, 180), smooth(math.hypot(x - fx, y - fy) - 10))
        return c
    return png(size, size, px)


def girl(w=200, h=260):
    """A sailor girl's silhouette: head, hat, body, collar."""
    def px(x, y):
        c = (0, 0, 0, 0)
        body = rounded_box(150, 140, 50, x - 25, y - 130)
        c = over(c, (40, 70, 140), smooth(body))
        c = over(c, (245, 245, 255), smooth(abs(x - 100) + (y - 140) * 0.9 - 22) * smooth(body))
        c = over(c, (250, 220, 190), smooth(math.hypot(x - 100, (y - 90) * 0.95) - 48))
        c = over(c, (60, 40, 30), smooth(math.hypot(x - 100, y - 70) - 50) * (1.0 if y < 78 else 0.0))
        c = over(c, (255, 255, 255), smooth(rounded_box(130, 26, 12, x - 35, y - 28)))
        c = over(c, (40, 60, 120), smooth(rounded_box(130, 8, 3, x - 35, y - 46)))
        for ex in (82, 118):
            c = over(c, (40, 30, 30), smooth(math.hypot(x - ex, y - 96) - 5))
        return c
    return png(w, h, px)


def hint(size=128):
    """A gold ring with a finger tip in its lower right."""
    def px(x, y):
        c = (0, 0, 0, 0)
        d = math.hypot(x - 64, y - 64)
        c = over(c, (255, 210, 80), smooth(abs(d - 46) - 5))
        c = over(c, (255, 240, 170), smooth(abs(d - 30) - 2) * 0.8)
        t = max(0.0, min(1.0, ((x - 72) * 0.6 + (y - 72) * 0.8) / 50))
        fx, fy = 72 + 30 * t, 72 + 40 * t
        c = over(c, (250, 215, 180), smooth(math.hypot(x - fx, y - fy) - 9))
        c = over(c, (120, 80, 50), smooth(abs(math.hypot(x - fx, y - fy) - 9) - 1) * (1 if t < 0.05 else 0))
        return c
    return png(size, size, px)


# ---------------------------------------------------------------- templates

def rect(amin, amax, size, pos, pivot=None):
    s = (f'<Component type="RectTransform"><Field name="anchorMin" value="{amin}"/>'
         f'<Field name="anchorMax" value="{amax}"/><Field name="sizeDelta" value="{size}"/>'
         f'<Field name="anchoredPosition" value="{pos}"/>')
    if pivot:
        s += f'<Field name="pivot" value="{pivot}"/>'
    return s + '</Component>'


FULL = ('0,0', '1,1', '0,0', '0,0')


def image(sprite='Common/White', colour='1,1,1,1', ray=False):
    return (f'<Component type="Image"><Field name="sprite" value="{sprite}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="{"true" if ray else "false"}"/></Component>')


def text(value, size, colour='1,1,1,1', align=4):
    return (f'<Component type="Text"><Field name="text" value="{value}"/><Field name="fontSize" value="{size}"/>'
            f'<Field name="alignment" value="{align}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="false"/></Component>')


def obj(name, parts, children=(), active=True):
    head = f'<GameObject name="{name}" layer="UI"' + ('' if active else ' active="false"') + '>'
    return head + ''.join(parts) + ''.join(children) + '</GameObject>'


def header(what):
    return f'<!-- {what}; written by {SOURCE}. -->\n'


def look(name, box, picture, label, close):
    """One look of the dialogue window: box = (anchorMin, anchorMax, size, pos)."""
    children = [obj('Back', [rect(*FULL), image('NoviceGuide/PanelBack')])]
    if picture:
        children.append(obj('Image', [rect(*picture), image('NoviceGuide/guide_girl')]))
    children.append(obj('Text', [rect(*label), text('', 30, '1,1,1,1', 3)]))
    children.append(obj('CloseBtn', [rect(*close), image('Common/White', '1,1,1,0', True)], [
        obj('tip', [rect('1,0', '1,0', '200,40', '-110,30'), text('点击继续 ▶', 24, '1,0.85,0.4,1', 5)],
            active=False)]))
    return obj(name, [rect(*box)], children, active=False)


def dialogue():
    top = look('Top', ('0.5,1', '0.5,1', '1400,170', '0,-110'),
               ('0,0.5', '0,0.5', '130,170', '80,10'), ('0,0', '1,1', '-330,-40', '40,0'), FULL)
    girl1 = look('Girl1', ('0,0', '0,0', '900,300', '520,220'),
                 ('0,0', '0,0', '240,320', '120,200'), ('0,0', '1,1', '-320,-60', '150,0'), FULL)
    girl2 = look('Girl2', ('1,0', '1,0', '900,300', '-520,220'),
                 ('1,0', '1,0', '240,320', '-120,200'), ('0,0', '1,1', '-320,-60', '-150,0'), FULL)
    big = look('Big', ('0.5,0.5', '0.5,0.5', '1000,620', '0,0'),
               ('0.5,1', '0.5,1', '192,192', '0,-140'), ('0,0', '1,1', '-120,-320', '0,-110'), FULL)
    root = obj('NoviceGuide', [rect(*FULL), '<Component type="NoviceGuideView"/>'], [top, girl1, girl2, big])
    return header('The tutorial\'s dialogue window') + root + '\n'


def hint_object(name):
    return obj(name, [rect('0.5,0.5', '0.5,0.5', '128,128', '0,0', '0.3,0.7'), image('NoviceGuide/Hint')])


def tip_panel(name):
    return obj(name, [rect('0.5,0.5', '0.5,0.5', '420,110', '0,0')], [
        obj('Bg_Image', [rect(*FULL), image('NoviceGuide/TipBack')], [
            obj('Text', [rect('0,0', '1,1', '-30,-20', '0,0'), text('', 26)])])])


def sign():
    tips = obj('Tips', [rect(*FULL)], [tip_panel('UITips_Text')])
    root = obj('NoviceGuideSign', [rect(*FULL), '<Component type="NoviceGuideSignView"/>',
                                   '<Component type="GuideHighlightMask"><Field name="color" value="0,0,0,0.62"/>'
                                   '<Field name="raycastTarget" value="true"/></Component>'],
               [hint_object('Hint'), tips])
    return header('The tutorial\'s highlight window') + root + '\n'


def tooltip():
    root = obj('UITips_Text', [rect('0.5,0.5', '0.5,0.5', '360,120', '0,0'), '<Component type="UITips_TextView"/>',
                               '<Component type="UITipsLimit"/>'], [
        obj('Bg_Image', [rect(*FULL), image('NoviceGuide/TipBack')], [
            obj('Text', [rect('0,0', '1,1', '-20,-20', '0,0'), text('', 24)])])])
    return header('The text tooltip; it takes no pointer hits') + root + '\n'


def hint_effect():
    return header('The pointing hint of a highlight') + hint_object('E_UI_dianjitishi') + '\n'


def solid(name, mesh, pos, scale, colour, euler='0,0,0'):
    return (f'<GameObject name="{name}"><Transform position="{pos}" euler="{euler}" scale="{scale}"/>'
            f'<Component type="MeshRenderer"><Field name="mesh" value="{mesh}"/><Field name="color" value="{colour}"/>'
            f'</Component></GameObject>')


def world_effect(name, what, parts):
    return (header(what) + f'<GameObject name="{name}"><Transform position="0,0,0" euler="0,0,0" scale="1,1,1"/>' +
            ''.join(parts) + '</GameObject>\n')


def set_pieces():
    return {
        'FengQiang': world_effect('FengQiang', 'A barrier wall of the tutorial battle', [
            solid('Wall', 'Cube', '0,1.5,0', '24,3,0.6', '0.3,0.8,1,0.45'),
            solid('Edge', 'Cube', '0,3.05,0', '24,0.1,0.7', '0.7,0.95,1,0.9')]),
        'EnemyTag': world_effect('EnemyTag', 'The tag under an enemy the tutorial points at', [
            solid('Ring', 'Cylinder', '0,0.05,0', '2.6,0.02,2.6', '1,0.2,0.2,0.6')]),
        'MonsterTag': world_effect('MonsterTag', 'The tag under a monster the tutorial points at', [
            solid('Ring', 'Cylinder', '0,0.05,0', '3.2,0.02,3.2', '1,0.85,0.2,0.6')]),
        'PathArrow': world_effect('PathArrow', 'One arrow of the tutorial\'s path on the sea, pointing along z', [
            solid('Shaft', 'Cube', '0,0.08,-0.15', '0.22,0.02,0.7', '1,0.9,0.3,0.85'),
            solid('HeadL', 'Cube', '-0.14,0.08,0.28', '0.16,0.02,0.5', '1,0.9,0.3,0.85', '0,-40,0'),
            solid('HeadR', 'Cube', '0.14,0.08,0.28', '0.16,0.02,0.5', '1,0.9,0.3,0.85', '0,40,0')]),
        'GoalSign': world_effect('GoalSign', 'The goal of the tutorial\'s path', [
            solid('Disc', 'Cylinder', '0,0.05,0', '4,0.02,4', '0.3,1,0.4,0.5'),
            solid('Pillar', 'Cylinder', '0,1.5,0', '0.4,3,0.4', '0.5,1,0.6,0.8')]),
    }


def write_files(folder, files, ext):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name + ext), 'wb') as fh:
            fh.write(data)
    return len(files)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    data = os.path.join(root, 'data')
    sprites = {
        'xinshou_caozuozhishi': diagram(),
        'guide_girl': girl(),
        'PanelBack': panel(96, 96, (14, 28, 56, 225), (120, 170, 230, 255)),
        'TipBack': panel(96, 64, (20, 20, 30, 230), (250, 210, 90, 255), 14),
        'Hint': hint(),
    }
    n = write_files(os.path.join(data, 'UI', 'Texture', 'NoviceGuide'), sprites, '.png')
    windows = {'NoviceGuide': dialogue(), 'NoviceGuideSign': sign(), 'UITips_Text': tooltip()}
    n += write_files(os.path.join(data, 'UI', 'Prefab'), {k: v.encode() for k, v in windows.items()}, '.xml')
    effects = {'E_UI_dianjitishi': hint_effect()}
    effects.update(set_pieces())
    n += write_files(os.path.join(data, 'Effects', 'NoviceGuide'), {k: v.encode() for k, v in effects.items()}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
