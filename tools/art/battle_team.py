#!/usr/bin/python3
"""The battle HUD's team windows: their sprites, window templates and the
left-up panel's effects, drawn and laid out from the description below.
Deterministic: the same bytes on every run.

- data/UI/Texture/Store/: the store button "shangdianbg" (a gold chest) and
  "shangdianbg2" (the same, greyed, while the store is shut in combat).
- data/UI/Texture/GameScene/: the zoom pictures "suoxiao" (minus) and
  "fangda" (plus), and the team-command labels "jg" (attack), "ct" (retreat),
  "jh" (gather), banners the prompt shows.
- data/UI/Texture/RightUpRes/: the command pictures "jingong" (crossed
  swords, red), "chetui" (a back arrow, blue), "jihe" (a flag, gold), the
  score board's back "Board", and the icons of the settings, chat and hero
  buttons: "shezhi" (a cog), "liaotian" (a speech bubble), "yingxiong" (a
  ship's wheel).
- data/UI/Texture/Common/: the side frames "txkuangduiyou" (own side, blue)
  and "txkuangdifang" (enemy side, red).
- data/UI/Texture/Kill/: the capture pictures "zhandou_zhanling" (taken, a
  green flag) and "zhandou_diushi" (lost, a red torn flag), the kill mark
  "Sword".
- data/UI/Prefab/LeftUp.xml, TopUI.xml, Kill_Tip.xml, RightUp.xml: the
  windows, with the control names their views look up.
- data/Effects/UI_Recommend.xml, UI_GetRecommend.xml, UI_ItemLine.xml: the
  glow of a recommended item, the flash of a tap on it and the spark that
  flies from it to the hero.

Usage: battle_team.py [--root DIR]   (writes under DIR/data)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_hud import FULL, disc, image, obj, png, rect, text, write_files  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
CLEAR = (0, 0, 0, 0)


# ---------------------------------------------------------------- pictures

def ring(size, colour, width):
    c = (size - 1) / 2
    def px(x, y):
        d = math.hypot(x - c, y - c)
        return colour if c - width <= d <= c else CLEAR
    return png(size, size, px)


def chest(grey):
    def px(x, y):
        body = 10 <= x < 86 and 36 <= y < 84
        lid = 14 <= x < 82 and 16 <= y < 36
        band = body and (56 <= y < 62 or 44 <= x < 52)
        coin = math.hypot(x - 48, y - 14) < 9
        if not (body or lid or coin):
            return CLEAR
        colour = (250, 210, 60) if band or coin else (150, 90, 40) if body else (180, 110, 50)
        if grey:
            g = sum(colour) // 3
            colour = (g, g, g)
        return (*colour, 255)
    return png(96, 96, px)


def magnifier(plus):
    def px(x, y):
        d = math.hypot(x - 26, y - 26)
        glass = abs(d - 18) < 3
        handle = abs((x - 40) - (y - 40)) < 4 and 38 <= x <= 58 and 38 <= y <= 58
        bar = abs(y - 26) < 3 and abs(x - 26) < 10 or plus and abs(x - 26) < 3 and abs(y - 26) < 10
        return (240, 240, 240, 255) if glass or handle or bar else CLEAR
    return png(64, 64, px)


def banner(colour, mark):
    """A label banner: a coloured ribbon with a white mark (1 bar, 2 bars, 3 bars)."""
    def px(x, y):
        if not (4 <= y < 60 and abs(x - 100) < 96 - abs(y - 32) // 4):
            return CLEAR
        bars = any(abs(x - (100 + (k - (mark - 1) / 2) * 30)) < 8 and 16 <= y < 48 for k in range(mark))
        return (255, 255, 255, 255) if bars else (*colour, 235)
    return png(200, 64, px)


def swords():
    def px(x, y):
        a = abs(x - y) < 5 and 10 <= x <= 70
        b = abs(x + y - 80) < 5 and 10 <= x <= 70
        hilt = (abs(x - 18) < 8 and abs(y - 62) < 3) or (abs(x - 62) < 8 and abs(y - 62) < 3)
        if a or b or hilt:
            return (250, 250, 250, 255)
        return (200, 50, 40, 255) if math.hypot(x - 40, y - 40) < 38 else CLEAR
    return png(80, 80, px)


def back_arrow():
    def px(x, y):
        head = x >= 12 and x - 12 <= 20 - abs(y - 40) and x <= 32
        shaft = 32 <= x <= 66 and abs(y - 40) < 7
        if head or shaft:
            return (250, 250, 250, 255)
        return (50, 120, 210, 255) if math.hypot(x - 40, y - 40) < 38 else CLEAR
    return png(80, 80, px)


def flag(colour, torn=False, size=80):
    def px(x, y):
        pole = 18 <= x < 23 and 10 <= y < 72
        cloth = 23 <= x < 64 and 12 <= y < 42 and not (torn and x > 50 and (y // 6) % 2 == 0)
        if pole:
            return (230, 230, 230, 255)
        if cloth:
            return (*colour, 255)
        return (20, 30, 50, 200) if math.hypot(x - 40, y - 40) < 38 else CLEAR
    return png(size, size, px)


def gear():
    """The settings button: a white cog on a slate disc."""
    def px(x, y):
        d = math.hypot(x - 36, y - 36)
        a = math.atan2(y - 36, x - 36)
        tooth = d < 25 and math.cos(8 * a) > 0.3
        cog = (d < 19 or tooth) and d > 8
        if cog:
            return (240, 240, 240, 255)
        return (60, 70, 90, 255) if d < 35 else CLEAR
    return png(72, 72, px)


def bubble():
    """The chat button: a white speech bubble with three dots."""
    def px(x, y):
        body = ((x - 36) / 24) ** 2 + ((y - 32) / 17) ** 2 <= 1
        tail = 20 <= x <= 32 and 44 <= y <= 58 and x - 20 >= (y - 44) * 0.2 and x - 20 <= 14 - (y - 44)
        dot = any(math.hypot(x - cx, y - 32) < 3.5 for cx in (26, 36, 46))
        if (body or tail) and not dot:
            return (240, 240, 240, 255)
        if dot:
            return (60, 70, 90, 255)
        return (60, 70, 90, 255) if math.hypot(x - 36, y - 36) < 35 else CLEAR
    return png(72, 72, px)


def wheel():
    """The hero button: a gold ship's wheel."""
    def px(x, y):
        d = math.hypot(x - 36, y - 36)
        a = math.atan2(y - 36, x - 36)
        rim = 17 <= d <= 22
        hub = d < 6
        spoke = d < 29 and abs(math.sin(4 * a)) < 0.12 * 22 / max(d, 1)
        handle = 22 < d < 29 and abs(math.sin(4 * a)) < 0.35
        if rim or hub or spoke or handle:
            return (240, 200, 70, 255)
        return (60, 70, 90, 255) if d < 35 else CLEAR
    return png(72, 72, px)


def board():
    def px(x, y):
        edge = x < 2 or y < 2 or x > 61 or y > 61
        # Opaque: the sea, its ships and their bars stay behind the board, not seen through it.
        return (120, 160, 210, 255) if edge else (10, 20, 40, 255)
    return png(64, 64, px)


# ---------------------------------------------------------------- templates

def button(name, pos, size, sprite, children=(), colour='1,1,1,1', amin='0.5,0.5', active=True):
    return obj(name, [rect(amin, amin, size, pos), image(sprite, colour, True), '<Component type="Button"/>'],
               children, active)


def left_up():
    # Below the minimap window (512 x 320 at the upper-left corner), which the panel must not hide under.
    gold = obj('GoldImage', [rect('0,1', '0,1', '120,120', '80,-330'), image('Common/White', '0,0,0,0', True),
                             '<Component type="Button"/>'], [
        obj('Image', [rect('0.5,0.5', '0.5,0.5', '96,96', '0,8'), image('Store/shangdianbg')]),
        obj('GoldText', [rect('0.5,0', '0.5,0', '140,34', '0,6'), text('0', 28, '1,0.85,0.3,1')]),
    ])
    size = button('SizeImage', '570,-60', '64,64', 'Common/White', [
        obj('Icon', [rect(*FULL), image('GameScene/suoxiao')]),
    ], '0,0,0,0', '0,1')

    # Two rows between the store button (its gold text ends 384 units from the screen's top) and the
    # movement stick's ring (670 units down), clear of both.
    def slot(i):
        return obj(f'WeaponItem_{i}', [rect('0,1', '0,1', '360,110', f'{200},{-455 - 120 * i}')], [
            obj('Bg', [rect(*FULL), image('Common/White', '0.05,0.08,0.15,0.8')]),
            # The price hangs below the button, clear of the recommendation ring around it.
            obj('Item', [rect('0,0.5', '0,0.5', '72,72', '52,14'), image('Common/White', '0.2,0.25,0.35,1', True),
                         '<Component type="Button"/>'], [
                obj('Image', [rect('0.5,0.5', '0.5,0.5', '64,64', '0,0'), image('Store/skill_2001')]),
                obj('Money', [rect('0.5,0', '0.5,0', '100,26', '0,-2', '0.5,1'), text('0', 22, '1,0.85,0.3,1')]),
            ]),
            obj('Text', [rect('0,0', '1,1', '-110,0', '55,0')], [
                obj('ShowText', [rect('0,1', '1,1', '0,40', '0,-24'), text('', 26, '1,0.9,0.5,1', 3)]),
                obj('ShowText (1)', [rect('0,0', '1,1', '0,-44', '0,-20'), text('', 20, '1,1,1,1', 0)]),
            ]),
        ])
    element = obj('WeaponElement', [rect(*FULL)], [slot(0), slot(1)])
    root = obj('LeftUp', [rect(*FULL), '<Component type="LeftUpView"/>'], [gold, size, element])
    return '<!-- The left-up panel of the battle HUD; written by tools/art/battle_team.py. -->\n' + root + '\n'


def team_slot(k, own):
    frame = 'Common/txkuangduiyou' if own else 'Common/txkuangdifang'
    children = [
        obj('ICON', [rect('0.5,1', '0.5,1', '76,76', '0,-38'), image(frame)], [
            obj('Face', [rect('0.5,0.5', '0.5,0.5', '64,64', '0,0'), image('TouXiang/icon_1000')]),
        ]),
        obj('Die', [rect('0.5,1', '0.5,1', '76,76', '0,-38'), image('Common/White', '0,0,0,0.65')], [
            obj('Text', [rect(*FULL), text('', 36, '1,0.4,0.3,1')]),
        ], active=False),
        obj('Slider', [rect('0.5,0', '0.5,0', '72,10', '0,8'),
                       f'<Component type="Slider"><Field name="minValue" value="0"/><Field name="maxValue" value="1"/>'
                       f'<Field name="value" value="1"/><Field name="interactable" value="false"/>'
                       f'<Field name="fillRect" ref="ICONList_{0 if own else 1}/Slot{k}/Slider/FillArea/Fill"/>'
                       f'</Component>'], [
            obj('Bg', [rect(*FULL), image('Common/White', '0.1,0.1,0.1,0.85')]),
            obj('FillArea', [rect(*FULL)], [obj('Fill', [rect(*FULL), image('Common/White', '0.3,0.85,0.35,1')])]),
        ]),
    ]
    return obj(f'Slot{k}', [rect('0,1', '0,1', '80,100', f'{40 + 80 * k},-50')], children)


def top_ui():
    # Two rows of 400 centred on the screen's middle: on a 16:9 screen they stay clear of the minimap
    # at the left and the score board at the right.
    rows = [obj(f'ICONList_{side}', [rect('0.5,1', '0.5,1', '400,100', f'{-210 if side == 0 else 210},-4',
                                         '0.5,1')],
                [team_slot(k, side == 0) for k in range(5)]) for side in (0, 1)]
    root = obj('TopUI', [rect(*FULL), '<Component type="TopUIView"/>'], rows)
    return '<!-- The team bar of the battle HUD; written by tools/art/battle_team.py. -->\n' + root + '\n'


def portrait(name, pos, frame):
    return obj(name, [rect('0.5,0.5', '0.5,0.5', '96,96', pos), image(frame)], [
        obj('Face', [rect('0.5,0.5', '0.5,0.5', '84,84', '0,0'), image('TouXiang/icon_1000')]),
    ])


def kill_tip():
    hero = obj('Kill_Tip_Hero', [rect(*FULL)], [
        portrait('Killer', '-110,0', 'Common/txkuangduiyou'),
        portrait('Victim', '110,0', 'Common/txkuangdifang'),
        obj('Mark', [rect('0.5,0.5', '0.5,0.5', '64,64', '0,0'), image('Kill/Sword')]),
    ])
    occupy = obj('Kill_Tip_Occupy', [rect(*FULL)], [
        portrait('Capturer', '-80,0', 'Common/txkuangduiyou'),
        obj('Result', [rect('0.5,0.5', '0.5,0.5', '96,96', '80,0'), image('Kill/zhandou_zhanling')]),
    ], active=False)
    panel = [rect('0.5,1', '0.5,1', '420,130', '0,-220'), '<Component type="CanvasGroup"/>',
             '<Component type="Kill_TipView"/>',
             '<Component type="AnimaColorA"><Field name="animaSpeed" value="4"/></Component>']
    root = obj('Kill_Tip', panel, [
        obj('Tip', [rect(*FULL), image('Common/White', '0.05,0.05,0.1,0.75')]),
        hero, occupy,
    ])
    return '<!-- The kill feed of the battle HUD; written by tools/art/battle_team.py. -->\n' + root + '\n'


def command(name, cover, pos, sprite):
    return button(name, pos, '96,96', sprite, [
        obj(cover, [rect('0.5,0.5', '0.5,0.5', '96,96', '0,0'),
                    image('Common/White', '0,0,0,0.6', False,
                          '<Field name="type" value="3"/><Field name="fillMethod" value="4"/>'
                          '<Field name="fillOrigin" value="2"/><Field name="fillAmount" value="0"/>')]),
    ], amin='1,1')


def label(name, pos, size, value, font, colour='1,1,1,1', align=4):
    return obj(name, [rect('0,1', '0,1', size, pos), text(value, font, colour, align)])


def right_up():
    score = obj('Score', [rect('1,1', '1,1', '520,120', '-270,-70'), image('RightUpRes/Board')], [
        label('Killnum', '80,-36', '110,50', '0', 40, '1,0.45,0.4,1'),
        label('TimerText', '260,-36', '160,50', '00:00', 34),
        label('BeKillnum', '440,-36', '110,50', '0', 40, '0.45,0.7,1,1'),
        label('KillText', '80,-90', '110,36', '0', 26),
        label('DeathText', '200,-90', '110,36', '0', 26),
        label('AssistText', '320,-90', '110,36', '0', 26),
        label('SignalText', '450,-90', '130,30', 'FPS:0', 20, '0.7,0.9,0.7,1'),
        obj('SignalImage', [rect('0,1', '0,1', '24,24', '500,-60'), image('Common/White', '0.5,1,0.5,1')]),
        obj('ElectricitySlider', [rect('0,1', '0,1', '60,14', '20,-110'),
                                  '<Component type="Slider"><Field name="minValue" value="0"/>'
                                  '<Field name="maxValue" value="1"/><Field name="value" value="1"/>'
                                  '<Field name="interactable" value="false"/>'
                                  '<Field name="fillRect" ref="Score/ElectricitySlider/ElectricityFill"/></Component>'],
            [obj('ElectricityFill', [rect(*FULL), image('Common/White', '0.4,0.9,0.4,1')])]),
        obj('WeatherImage', [rect('0,1', '0,1', '30,30', '20,-20'), image('Common/White', '0.8,0.9,1,1', True)]),
    ])
    buttons = [
        button('SetButton', '-50,-170', '72,72', 'RightUpRes/shezhi', amin='1,1'),
        button('ChatButton', '-130,-170', '72,72', 'RightUpRes/liaotian', amin='1,1'),
        button('HeroMasgeButton', '-210,-170', '72,72', 'RightUpRes/yingxiong', amin='1,1'),
        command('AttackButton', 'AttackCD', '-60,-290', 'RightUpRes/jingong'),
        command('RetreatButton', 'RetreatCD', '-60,-400', 'RightUpRes/chetui'),
        command('CollectionButton', 'CollectionCD', '-60,-510', 'RightUpRes/jihe'),
    ]
    prompt = obj('Prompting', [rect('0.5,1', '0.5,1', '420,110', '0,-360'),
                               image('Common/White', '0.05,0.08,0.15,0.8', True), '<Component type="Button"/>'], [
        obj('Label', [rect('0.5,0.5', '0.5,0.5', '200,64', '60,0'), image('GameScene/jg')]),
        obj('Picture', [rect('0.5,0.5', '0.5,0.5', '80,80', '170,0'), image('RightUpRes/jingong')]),
        obj('portraitImage', [rect('0.5,0.5', '0.5,0.5', '96,96', '-150,0'), image('Common/txkuangduiyou')], [
            obj('Face', [rect('0.5,0.5', '0.5,0.5', '84,84', '0,0'), image('TouXiang/icon_1000')]),
        ]),
    ])
    root = obj('RightUp', [rect(*FULL), '<Component type="RightUpView"/>'], [score] + buttons + [prompt])
    return '<!-- The score window and team commands of the battle HUD; written by tools/art/battle_team.py. -->\n' + \
        root + '\n'


EFFECTS = {  # name: (sprite, colour, size, duration s)
    'UI_Recommend': ('Common/txkuangduiyou', '1,0.85,0.3,0.9', 80, 600.0),
    'UI_GetRecommend': ('Common/txkuangduiyou', '1,1,0.6,1', 130, 0.6),
    'UI_ItemLine': ('Common/White', '1,0.9,0.4,1', 24, 1.2),
}


def effect(name, sprite, colour, size, duration):
    return (f'<!-- The HUD effect {name}; written by tools/art/battle_team.py. -->\n'
            f'<GameObject name="{name}" layer="UI">'
            f'<Component type="RectTransform"><Field name="sizeDelta" value="0,0"/></Component>'
            f'<Component type="UIEff"><Field name="Duration" value="{duration}"/></Component>'
            f'<GameObject name="Glow" layer="UI">{rect("0.5,0.5", "0.5,0.5", f"{size},{size}", "0,0")}'
            f'{image(sprite, colour)}</GameObject>'
            f'</GameObject>\n').encode()


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    data = os.path.join(root, 'data')
    tex = os.path.join(data, 'UI', 'Texture')
    n = write_files(os.path.join(tex, 'Store'), {'shangdianbg': chest(False), 'shangdianbg2': chest(True)}, '.png')
    n += write_files(os.path.join(tex, 'GameScene'), {
        'suoxiao': magnifier(False), 'fangda': magnifier(True),
        'jg': banner((200, 50, 40), 1), 'ct': banner((50, 120, 210), 2), 'jh': banner((220, 170, 40), 3),
    }, '.png')
    n += write_files(os.path.join(tex, 'RightUpRes'), {
        'jingong': swords(), 'chetui': back_arrow(), 'jihe': flag((230, 180, 40)), 'Board': board(),
        'shezhi': gear(), 'liaotian': bubble(), 'yingxiong': wheel(),
    }, '.png')
    n += write_files(os.path.join(tex, 'Common'), {
        'txkuangduiyou': ring(96, (60, 150, 255, 255), 7), 'txkuangdifang': ring(96, (230, 60, 50, 255), 7),
    }, '.png')
    n += write_files(os.path.join(tex, 'Kill'), {
        'zhandou_zhanling': flag((70, 200, 90)), 'zhandou_diushi': flag((210, 50, 40), torn=True),
        'Sword': swords(),
    }, '.png')
    n += write_files(os.path.join(data, 'UI', 'Prefab'), {
        'LeftUp': left_up().encode(), 'TopUI': top_ui().encode(), 'Kill_Tip': kill_tip().encode(),
        'RightUp': right_up().encode(),
    }, '.xml')
    n += write_files(os.path.join(data, 'Effects'), {k: effect(k, *v) for k, v in EFFECTS.items()}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
