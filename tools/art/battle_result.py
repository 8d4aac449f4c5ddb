#!/usr/bin/python3
"""The battle's end screens: the death overlay, the result window and the
developer window's battle page, with their sprites, drawn and laid out from
the description below. Deterministic: the same bytes on every run.

- data/UI/Texture/BattleFinish/: the victory banner "Victory" (a gold ribbon),
  the defeat banner "Defeat" (a torn grey ribbon), the reward
  icons "Coin" (a gold coin) and "ExpStar" (a blue star), the panel frame
  "Panel" and the death mark "Skull".
- data/UI/Prefab/Death.xml: the dark screen "BGblack" and the panel
  "DeadthItem" / "DeathImage" with the countdown "DaojishiText" and the
  information button "DeathButton", looked up by name.
- data/UI/Prefab/BattleFinish.xml: the banners, the reward panel with the gold
  and experience figures, the touch tip and the full-screen touch area.
- data/UI/Prefab/GM_Battle.xml: the developer window's battle page: experience,
  gold and heal amounts with a button each.

Usage: battle_result.py [--root DIR]   (writes under DIR/data)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from battle_hud import FULL, image, obj, png, rect, refs, text, write_files  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
TAG = 'written by tools/art/battle_result.py'


# ---------------------------------------------------------------- pictures

def ribbon(width, height, top, bottom, edge, torn=False, star=None):
    """A banner: a vertical gradient from `top` to `bottom` with notched ends and a rim."""
    notch = height // 2

    def px(x, y):
        # Notched ends: a V cut into each side.
        d = abs(y - height / 2)
        inset = notch - d
        if x < inset * 0.6 or x > width - 1 - inset * 0.6:
            return (0, 0, 0, 0)
        if torn and (x * 7 + y * 13) % 23 == 0 and (y < 6 or y > height - 7):
            return (0, 0, 0, 0)
        if y < 4 or y > height - 5:
            return edge
        t = y / (height - 1)
        c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
        if star is not None:
            sx, sy, r = star
            a = math.atan2(y - sy, x - sx)
            rr = r * (0.55 + 0.45 * abs(math.cos(2.5 * a)))
            if math.hypot(x - sx, y - sy) < rr:
                return (255, 250, 210, 255)
        return c + (255,)
    return png(width, height, px)


def coin(size=64):
    c = (size - 1) / 2

    def px(x, y):
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if d > c - 5:
            return (170, 120, 20, 255)
        shine = max(0.0, 1.0 - math.hypot(x - c * 0.7, y - c * 0.7) / c)
        return (min(255, 235 + int(20 * shine)), min(255, 190 + int(60 * shine)), 40, 255)
    return png(size, size, px)


def star(size=64, fill=(90, 180, 255), rim=(230, 245, 255)):
    c = (size - 1) / 2

    def px(x, y):
        a = math.atan2(y - c, x - c) + math.pi / 2
        r = c * (0.5 + 0.5 * abs(math.cos(2.5 * a)))
        d = math.hypot(x - c, y - c)
        if d > r:
            return (0, 0, 0, 0)
        return rim + (255,) if d > r - 4 else fill + (255,)
    return png(size, size, px)


def panel(width=64, height=64):
    def px(x, y):
        edge = x < 3 or y < 3 or x > width - 4 or y > height - 4
        return (220, 190, 110, 255) if edge else (18, 26, 44, 235)
    return png(width, height, px)


def skull(size=96):
    c = (size - 1) / 2

    def px(x, y):
        head = math.hypot((x - c) / 0.9, y - c * 0.85) < c * 0.72
        jaw = abs(x - c) < c * 0.4 and c * 1.2 < y < c * 1.75
        eye = min(math.hypot(x - c * 0.68, y - c * 0.85), math.hypot(x - c * 1.32, y - c * 0.85)) < c * 0.18
        tooth = jaw and int(x / (size / 12)) % 2 == 0 and y > c * 1.5
        if eye or tooth:
            return (30, 10, 10, 255)
        if head or jaw:
            return (235, 230, 215, 255)
        return (0, 0, 0, 0)
    return png(size, size, px)


def sprites():
    return {
        'Victory': ribbon(640, 160, (250, 210, 80), (200, 120, 20), (255, 245, 200, 255)),
        'Defeat': ribbon(640, 160, (130, 130, 140), (70, 70, 80), (200, 70, 60, 255), torn=True),
        'Coin': coin(),
        'ExpStar': star(),
        'Panel': panel(),
        'Skull': skull(),
    }


# ---------------------------------------------------------------- templates

def button(name, pos, size, label, colour='0.2,0.45,0.8,1', path=''):
    return obj(name, [rect('0.5,0.5', '0.5,0.5', size, pos), image('Common/White', colour, True),
                      f'<Component type="Button"><Field name="targetGraphic" ref="{path}{name}"/></Component>'],
               [obj('Label', [rect(*FULL), text(label, 30)])])


def death():
    item = obj('DeadthItem', [rect('0.5,0.5', '0.5,0.5', '560,260', '0,120')], [
        obj('DeathImage', [rect(*FULL), image('BattleFinish/Panel', '1,1,1,1')], [
            obj('Skull', [rect('0,0.5', '0,0.5', '140,140', '100,0'), image('BattleFinish/Skull')]),
            obj('Title', [rect('0.5,1', '0.5,1', '340,50', '70,-40'), text('复活倒计时', 34, '1,0.85,0.45,1')]),
            obj('DaojishiText', [rect('0.5,0.5', '0.5,0.5', '340,120', '70,-20'), text('', 96)]),
            obj('DeathButton', [rect('1,1', '1,1', '56,56', '-34,-34'), image('Common/White', '0.3,0.3,0.4,1', True),
                                '<Component type="Button"><Field name="targetGraphic" '
                                'ref="DeadthItem/DeathImage/DeathButton"/></Component>'],
                [obj('Label', [rect(*FULL), text('i', 34)])]),
        ]),
    ])
    black = obj('BGblack', [rect(*FULL), image('Common/White', '0,0,0,0.6')])
    root = obj('Death', [rect(*FULL), '<Component type="DeathView"/>'], [black, item])
    return f'<!-- The death overlay of the battle HUD; {TAG}. -->\n' + root + '\n'


def battle_finish():
    banner = lambda name, sprite, word, colour: obj(  # noqa: E731
        name, [rect('0.5,0.5', '0.5,0.5', '640,160', '0,250')],
        [obj('Banner', [rect(*FULL), image(f'BattleFinish/{sprite}')]),
         obj('Word', [rect(*FULL), text(word, 84, colour)])], active=False)
    reward = obj('RewardObj', [rect('0.5,0.5', '0.5,0.5', '520,220', '0,-20'), image('BattleFinish/Panel')], [
        obj('Title', [rect('0.5,1', '0.5,1', '400,50', '0,-36'), text('战斗奖励', 32, '1,0.85,0.45,1')]),
        obj('CoinIcon', [rect('0,0.5', '0,0.5', '64,64', '90,-10'), image('BattleFinish/Coin')]),
        obj('Gold', [rect('0,0.5', '0,0.5', '140,60', '200,-10'), text('', 44, '1,0.9,0.4,1', 3)]),
        obj('ExpIcon', [rect('0,0.5', '0,0.5', '64,64', '300,-10'), image('BattleFinish/ExpStar')]),
        obj('Exp', [rect('0,0.5', '0,0.5', '140,60', '410,-10'), text('', 44, '0.6,0.85,1,1', 3)]),
    ], active=False)
    mask = obj('MaskObj', [rect(*FULL), image('Common/White', '0,0,0,0.55')])
    tip = obj('MaskTip', [rect('0.5,0', '0.5,0', '800,60', '0,150'), text('', 36)])
    touch = obj('MaskBtn', [rect(*FULL), image('Common/White', '0,0,0,0', True),
                            '<Component type="Button"><Field name="targetGraphic" ref="MaskBtn"/>'
                            '<Field name="transition" value="0"/></Component>'])
    fields = [('Victory', 'Victory'), ('Defeat', 'Defeat'), ('MaskObj', 'MaskObj'), ('MaskBtn', 'MaskBtn'),
              ('MaskTip', 'MaskTip'), ('RewardObj', 'RewardObj'), ('Gold', 'RewardObj/Gold'),
              ('Exp', 'RewardObj/Exp')]
    root = obj('BattleFinish', [rect(*FULL), refs('BattleFinishView', '', fields)],
               [mask, banner('Victory', 'Victory', '胜利', '1,0.97,0.8,1'),
                banner('Defeat', 'Defeat', '失败', '0.95,0.9,0.9,1'), reward, tip, touch])
    return f'<!-- The battle result window; {TAG}. -->\n' + root + '\n'


def gm_battle():
    def amount(name, y, hint, path):
        return obj(name, [rect('0.5,0.5', '0.5,0.5', '300,64', f'-120,{y}'), image('Common/White', '1,1,1,1', True),
                          f'<Component type="InputField"><Field name="characterLimit" value="9"/>'
                          f'<Field name="textComponent" ref="{path}{name}/Text"/>'
                          f'<Field name="placeholder" ref="{path}{name}/Placeholder"/>'
                          f'<Field name="targetGraphic" ref="{path}{name}"/></Component>'],
                   [obj('Text', [rect('0,0', '1,1', '-20,0', '0,0'), text('', 30, '0.1,0.1,0.1,1', 3)]),
                    obj('Placeholder', [rect('0,0', '1,1', '-20,0', '0,0'), text(hint, 30, '0.5,0.5,0.5,1', 3)])])
    p = 'Obj/'
    page = obj('Obj', [rect('0.5,0.5', '0.5,0.5', '700,320', '0,-40')], [
        amount('ExpIf', 100, '200', p), button('ExpBtn', '170,100', '200,64', '加经验', path=p),
        amount('GoldIf', 0, '5000', p), button('GoldBtn', '170,0', '200,64', '加金币', path=p),
        amount('Hpif', -100, '300', p), button('HpBtn', '170,-100', '200,64', '回血数字', path=p),
    ])
    fields = [('Obj', 'Obj'), ('ExpBtn', 'Obj/ExpBtn'), ('ExpIf', 'Obj/ExpIf'), ('GoldBtn', 'Obj/GoldBtn'),
              ('GoldIf', 'Obj/GoldIf'), ('HpBtn', 'Obj/HpBtn'), ('Hpif', 'Obj/Hpif')]
    root = obj('GM_Battle', [rect(*FULL), refs('GM_BattleView', '', fields)], [page])
    return f'<!-- The battle page of the developer window; {TAG}. -->\n' + root + '\n'


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    data = os.path.join(root, 'data')
    n = write_files(os.path.join(data, 'UI', 'Texture', 'BattleFinish'), sprites(), '.png')
    prefabs = {'Death': death(), 'BattleFinish': battle_finish(), 'GM_Battle': gm_battle()}
    n += write_files(os.path.join(data, 'UI', 'Prefab'), {k: v.encode() for k, v in prefabs.items()}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
