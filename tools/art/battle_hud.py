#!/usr/bin/python3
"""The battle HUD's skill panel: its sprites, window and item templates and
the short HUD effects, drawn and laid out from the description below.
Deterministic: the same bytes on every run.

- data/UI/Texture/RightDownRes/: the joystick looks "Joy_Normal" and
  "Joy_Cancel", its knob "Joy_Point", the round skill frame, the cancel area,
  the learn "+" and the replacement arrow.
- data/UI/Texture/Buff/: one icon per icon name of the buff table
  (tools/action-config/sources/BuffTable.json) and the badges "Type_1", "Type_2".
- data/UI/Prefab/NRightDown.xml: the lower-right skill panel (three ship-skill
  slots, the item and innate rows, the buff bar, joystick, cancel areas, cast
  bar, description tip and replace-skill panel) and the movement stick at the
  lower left.
- data/UI/Prefab/UIItem/SkillItem.xml, BuffItem.xml: the pooled skill button
  and buff icon.
- data/Effects/UI_SkillReady.xml, UI_SkillRelease.xml, UI_AddSkill.xml,
  UI_AddSkillEnd.xml: the HUD's short effects (a ring of particles each).

Usage: battle_hud.py [--root DIR]   (writes under DIR/data)
"""

import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


def png(width, height, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def disc(size, fill, rim=None, rim_width=0, hole=0):
    c = (size - 1) / 2
    def px(x, y):
        d = math.hypot(x - c, y - c)
        if d > c or d < hole:
            return (0, 0, 0, 0)
        if rim is not None and d > c - rim_width:
            return rim
        return fill
    return png(size, size, px)


def plus(size=48):
    def px(x, y):
        m = size // 2
        bar = abs(x - m) < 5 and 8 < y < size - 8 or abs(y - m) < 5 and 8 < x < size - 8
        ring = abs(math.hypot(x - m, y - m) - (m - 2)) < 2
        return (250, 230, 120, 255) if bar else (70, 160, 90, 255) if math.hypot(x - m, y - m) < m - 2 else \
            (250, 230, 120, 255) if ring else (0, 0, 0, 0)
    return png(size, size, px)


def arrow(size=48):
    def px(x, y):
        inside = y > size * 0.25 and abs(x - size / 2) < (y - size * 0.25) * 0.8 and y < size * 0.8
        return (255, 210, 80, 255) if inside else (0, 0, 0, 0)
    return png(size, size, px)


def icon(n, size=64):
    hue = (n * 47) % 360
    r, g, b = [int(150 + 90 * math.cos(math.radians(hue + k))) for k in (0, 120, 240)]
    def px(x, y):
        edge = x < 3 or y < 3 or x > size - 4 or y > size - 4
        mark = abs(x - y) < 4 + (n % 3) * 2 or abs(x + y - size) < 3
        if edge:
            return (240, 240, 240, 255)
        return (min(255, r + 60), min(255, g + 60), min(255, b + 60), 255) if mark else (r // 2, g // 2, b // 2, 255)
    return png(size, size, px)


def badge(colour, size=24):
    return disc(size, colour, (255, 255, 255, 255), 2)


def buff_icons():
    with open(os.path.join(REPO, 'tools', 'action-config', 'sources', 'BuffTable.json'), encoding='utf-8') as f:
        table = json.load(f)
    names = sorted({b['Icon'] for b in table['BuffList'] if b.get('Icon')})
    return {name: icon(k) for k, name in enumerate(names)}


# ---------------------------------------------------------------- templates

def rect(amin, amax, size, pos, pivot=None):
    s = (f'<Component type="RectTransform"><Field name="anchorMin" value="{amin}"/>'
         f'<Field name="anchorMax" value="{amax}"/><Field name="sizeDelta" value="{size}"/>'
         f'<Field name="anchoredPosition" value="{pos}"/>')
    if pivot:
        s += f'<Field name="pivot" value="{pivot}"/>'
    return s + '</Component>'


FULL = ('0,0', '1,1', '0,0', '0,0')


def image(sprite='Common/White', colour='1,1,1,1', ray=False, extra=''):
    return (f'<Component type="Image"><Field name="sprite" value="{sprite}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="{"true" if ray else "false"}"/>{extra}</Component>')


def text(value, size, colour='1,1,1,1', align=4):
    return (f'<Component type="Text"><Field name="text" value="{value}"/><Field name="fontSize" value="{size}"/>'
            f'<Field name="alignment" value="{align}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="false"/></Component>')


def obj(name, parts, children=(), active=True):
    head = f'<GameObject name="{name}" layer="UI"' + ('' if active else ' active="false"') + '>'
    return head + ''.join(parts) + ''.join(children) + '</GameObject>'


def refs(component, prefix, fields):
    p = prefix + '/' if prefix else ''
    body = ''.join(f'<Field name="{k}" ref="{(p + v) if v else prefix}"/>' for k, v in fields)
    return f'<Component type="{component}">{body}</Component>'


def skill_item(name, prefix, rt):
    """One skill button; prefix is its path from the template root."""
    fields = [('Obj', ''), ('IconImg', 'Btn/IconImg'), ('ProcessImg', 'Btn/ProcessImg'), ('BanImg', 'Btn/BanImg'),
              ('MaskImg', 'Btn/MaskImg'), ('CdText', 'Btn/CdText'), ('NameText', 'NameText'),
              ('DescPoint', 'DescPoint'), ('JoyPoint', 'JoyPoint'), ('Btn', 'Btn'), ('AddBtn', 'AddBtn'),
              ('LvRoot', 'Lv'), ('BgImg', 'BgImg'), ('SelectedImg', 'SelectedImg'), ('ArrowImg', 'ArrowImg'),
              ('ArrowSImg', 'ArrowSImg'), ('SelectedEff', 'SelectedEff'), ('Line', 'Line'), ('RAnim', 'RAnim')]
    pips = [obj(f'Lv{i}', [rect('0.5,0.5', '0.5,0.5', '18,18', f'{(i - 1) * 24},0'),
                           image('RightDownRes/Pip', '1,0.85,0.3,1')]) for i in range(3)]
    lines = [obj(f'Line{i}', [rect('0.5,0.5', '0.5,0.5', '12,40', f'{(i - 1) * 40},100'),
                              image('Common/White', '0.8,0.8,0.8,1'),
                              f'<Component type="SkillLine"><Field name="LineType" value="1"/>'
                              f'<Field name="Positive" value="{"true" if i % 2 == 0 else "false"}"/></Component>'])
             for i in range(3)]
    anim_points = [obj(f'P{j}', [rect('0.5,0.5', '0.5,0.5', '4,4', f'{x},{y}')])
                   for j, (x, y) in enumerate([(0, 160), (0, 100), (0, 40), (0, 0)])]
    anim = obj('Anim0', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0')],
               [obj('line', [rect('0.5,0.5', '0.5,0.5', '20,60', '0,160'), image('Common/White', '1,0.9,0.4,1')],
                    active=False)] + anim_points)
    children = [
        obj('BgImg', [rect('0.5,0.5', '0.5,0.5', '170,170', '0,0'), image('RightDownRes/SkillFrame')]),
        obj('Btn', [rect('0.5,0.5', '0.5,0.5', '150,150', '0,0'), image('RightDownRes/SkillBase', '1,1,1,1', True)], [
            obj('IconImg', [rect('0.5,0.5', '0.5,0.5', '120,120', '0,0'), image('Store/skill_2001')]),
            obj('ProcessImg', [rect('0.5,0.5', '0.5,0.5', '130,130', '0,0'),
                               image('Common/White', '0.3,0.8,1,0.45', False,
                                     '<Field name="type" value="3"/><Field name="fillMethod" value="4"/>'
                                     '<Field name="fillAmount" value="0"/>')]),
            obj('MaskImg', [rect('0.5,0.5', '0.5,0.5', '130,130', '0,0'), image('RightDownRes/SkillMask',
                                                                              '0,0,0,0.6')], active=False),
            obj('BanImg', [rect('0.5,0.5', '0.5,0.5', '130,130', '0,0'), image('RightDownRes/SkillMask',
                                                                             '0.8,0.1,0.1,0.55')], active=False),
            obj('CdText', [rect('0,0', '1,1', '0,0', '0,0'), text('', 56)]),
        ]),
        obj('NameText', [rect('0.5,0', '0.5,0', '200,36', '0,-4', '0.5,1'), text('', 24)]),
        obj('Lv', [rect('0.5,0', '0.5,0', '90,20', '0,-46')], pips),
        obj('AddBtn', [rect('1,1', '1,1', '56,56', '-10,-10'), image('RightDownRes/AddSkill', '1,1,1,1', True),
                       '<Component type="Button"/>'], active=False),
        obj('DescPoint', [rect('0.5,1', '0.5,1', '0,0', '-260,120')]),
        obj('JoyPoint', [rect('0.5,1', '0.5,1', '0,0', '-200,220')]),
        obj('SelectedImg', [rect('0.5,0.5', '0.5,0.5', '176,176', '0,0'),
                            image('RightDownRes/SkillFrame', '1,0.85,0.2,1')], active=False),
        obj('ArrowImg', [rect('0.5,1', '0.5,1', '48,48', '0,30'), image('RightDownRes/Arrow', '1,1,1,0.7')],
            active=False),
        obj('ArrowSImg', [rect('0.5,1', '0.5,1', '56,56', '0,34'), image('RightDownRes/Arrow')], active=False),
        obj('SelectedEff', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0')], active=False),
        obj('Line', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0'), '<Component type="ArrowLine"/>'], lines),
        obj('RAnim', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0'), '<Component type="ReplaceAnimal"/>'], [anim]),
    ]
    return obj(name, [rt, refs('SkillItemView', prefix, fields)], children)


def buff_item(name, prefix, rt):
    fields = [('Obj', ''), ('BgImg', 'BgImg'), ('TypeImg', 'TypeImg'), ('IconImg', 'IconImg'),
              ('MaskImg', 'MaskImg'), ('NumText', 'NumText'), ('DescPos', 'DescPos'), ('DescBtn', 'IconImg')]
    children = [
        obj('BgImg', [rect(*FULL), image('Common/White', '0,0,0,0.5')]),
        obj('IconImg', [rect('0,0', '1,1', '-6,-6', '0,0'), image('Buff/buff_protect', '1,1,1,1', True)]),
        obj('MaskImg', [rect('0,0', '1,1', '-6,-6', '0,0'),
                        image('Common/White', '0,0,0,0.5', False,
                              '<Field name="type" value="3"/><Field name="fillMethod" value="4"/>'
                              '<Field name="fillAmount" value="1"/>')]),
        obj('TypeImg', [rect('0,1', '0,1', '22,22', '11,-11'), image('Buff/Type_1')]),
        obj('NumText', [rect('1,0', '1,0', '40,30', '-20,15'), text('', 22, '1,1,1,1', 8)]),
        obj('DescPos', [rect('0.5,1', '0.5,1', '0,0', '0,160')]),
    ]
    return obj(name, [rt, refs('BuffItemView', prefix, fields)], children)


def window():
    slots = [skill_item(f'Slot{i}', f'Obj/USParent/Slot{i}',
                        rect('0,0', '0,0', '170,170', f'{95 + 195 * i},110')) for i in range(3)]
    joy = obj('Joy', [rect('1,0', '1,0', '240,240', '-900,380'),
                      refs('JoyView', 'Obj/Joy', [('Obj', 'Root'), ('BgImg', 'Root/BgImg'),
                                                  ('PointImg', 'Root/BgImg/PointImg')])],
              [obj('Root', [rect(*FULL)], [
                  obj('BgImg', [rect('0.5,0.5', '0.5,0.5', '240,240', '0,0'), image('RightDownRes/Joy_Normal')],
                      [obj('PointImg', [rect('0.5,0.5', '0.5,0.5', '90,90', '0,0'), image('RightDownRes/Joy_Point')])])
              ])])
    # The movement stick at the lower left; it draws what the input manager's stick reads and takes no touch.
    move = obj('MoveJoy', [rect('0,0', '0,0', '300,300', '260,260'),
                           refs('MoveJoyView', 'Obj/MoveJoy', [('Obj', 'Root'), ('BgImg', 'Root/BgImg'),
                                                               ('PointImg', 'Root/BgImg/PointImg')])],
               [obj('Root', [rect(*FULL)], [
                   obj('BgImg', [rect('0.5,0.5', '0.5,0.5', '300,300', '0,0'), image('RightDownRes/Joy_Normal')],
                       [obj('PointImg', [rect('0.5,0.5', '0.5,0.5', '110,110', '0,0'),
                                         image('RightDownRes/Joy_Point')])])
               ])])
    cancel = obj('CancelBtn', [rect('1,0', '1,0', '170,170', '-360,620'),
                               image('RightDownRes/CancelArea', '1,1,1,1', True)],
                 [obj('Label', [rect(*FULL), text('取消', 34)])], active=False)
    cancel_skill = obj('CancelSkillBtn', [rect('1,0', '1,0', '120,120', '-110,330'),
                                          image('RightDownRes/CancelArea', '0.5,0.8,1,1', True),
                                          '<Component type="Button"/>'],
                       [obj('Label', [rect(*FULL), text('再按', 28)])], active=False)
    read = obj('Read', [rect('0.5,0', '0.5,0', '520,70', '-0,300'),
                        refs('ReadView', 'Obj/Read', [('nameText', 'Name'), ('timeText', 'Time'),
                                                      ('normal', 'Slider')])], [
        obj('Name', [rect('0,1', '0,1', '300,36', '150,18'), text('', 28, '1,1,1,1', 3)]),
        obj('Time', [rect('1,1', '1,1', '160,36', '-80,18'), text('', 28, '1,0.9,0.5,1', 5)]),
        obj('Slider', [rect('0,0', '1,0', '0,28', '0,14'),
                       '<Component type="Slider"><Field name="minValue" value="0"/><Field name="maxValue" value="1"/>'
                       '<Field name="value" value="1"/><Field name="interactable" value="false"/>'
                       '<Field name="fillRect" ref="Obj/Read/Slider/FillArea/Fill"/></Component>'], [
            obj('Bg', [rect(*FULL), image('Common/White', '0.1,0.1,0.15,0.85')]),
            obj('FillArea', [rect(*FULL)], [obj('Fill', [rect(*FULL), image('Common/White', '0.95,0.8,0.3,1')])]),
        ], active=False),
    ])
    desc = obj('Desc', [rect('1,0', '1,0', '0,0', '-700,560'),
                        refs('DescTipView', 'Obj/Desc', [('Obj', 'Root'), ('BgImg', 'Root/BgImg'),
                                                         ('Info', 'Root/Info'), ('NameText', 'Root/Info/NameText'),
                                                         ('CdText', 'Root/Info/CdText'),
                                                         ('Desc', 'Root/Info/Desc')])],
               [obj('Root', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0')], [
                   obj('BgImg', [rect('0.5,0', '0.5,0', '400,200', '0,0', '0.5,0'),
                                 image('Common/White', '0.05,0.08,0.15,0.92')]),
                   obj('Info', [rect('0.5,0', '0.5,0', '400,200', '0,0', '0.5,0')], [
                       obj('NameText', [rect('0,1', '0,1', '300,40', '20,-10', '0,1'),
                                        text('', 30, '1,0.85,0.4,1', 0)]),
                       obj('CdText', [rect('0,1', '0,1', '200,40', '0,-10', '1,1'), text('', 26, '0.7,0.9,1,1', 2)]),
                       obj('Desc', [rect('0.5,0', '0.5,0', '360,110', '0,20', '0.5,0'), text('', 24, '1,1,1,1', 0)]),
                   ]),
               ])])
    replace = obj('ReplaceSkill', [rect('1,0', '1,0', '0,0', '-760,380'),
                                   refs('ReplaceSkillView', 'Obj/ReplaceSkill', [
                                       ('Obj', 'Root'), ('IconImg', 'Root/IconImg'), ('BgImg', 'Root/BgImg'),
                                       ('InfoRect', 'Root/Info'), ('NameText', 'Root/Info/NameText'),
                                       ('CdText', 'Root/Info/CdText'), ('DescText', 'Root/Info/DescText'),
                                       ('Tip', 'Root/Tip'), ('ConfirmBtn', 'Root/ConfirmBtn')])],
                  [obj('Root', [rect('0.5,0.5', '0.5,0.5', '0,0', '0,0')], [
                      obj('BgImg', [rect('0.5,0', '0.5,0', '400,200', '0,0', '0.5,0'),
                                    image('Common/White', '0.08,0.1,0.2,0.94')]),
                      obj('IconImg', [rect('0.5,0', '0.5,0', '96,96', '-250,140'), image('Store/skill_2001')]),
                      obj('Info', [rect('0.5,0', '0.5,0', '400,200', '0,0', '0.5,0')], [
                          obj('NameText', [rect('0,1', '0,1', '260,40', '20,-10', '0,1'),
                                           text('', 30, '1,0.85,0.4,1', 0)]),
                          obj('CdText', [rect('1,1', '1,1', '160,40', '-10,-10', '1,1'),
                                         text('', 26, '0.7,0.9,1,1', 2)]),
                          obj('DescText', [rect('0.5,0', '0.5,0', '360,110', '0,20', '0.5,0'),
                                           text('', 24, '1,1,1,1', 0)]),
                      ]),
                      obj('Tip', [rect('0.5,0', '0.5,0', '400,40', '0,-30'), text('选择一个要替换的技能', 26)]),
                      obj('ConfirmBtn', [rect('0.5,0', '0.5,0', '200,64', '0,-50'),
                                         image('Common/White', '0.2,0.55,0.3,1', True), '<Component type="Button"/>'],
                          [obj('Label', [rect(*FULL), text('确定', 30)])], active=False),
                  ], active=False)])
    panel = obj('Obj', [rect(*FULL)], [
        move,
        obj('USParent', [rect('1,0', '1,0', '600,230', '-320,30', '0.5,0')], slots),
        obj('ISParent', [rect('1,0', '1,0', '0,120', '-620,300', '1,0'),
                         '<Component type="GridLayoutGroup"><Field name="cellSize" value="120,120"/>'
                         '<Field name="spacing" value="0,0"/></Component>']),
        obj('ESParent', [rect('1,0', '1,0', '0,120', '-620,300', '1,0'),
                         '<Component type="GridLayoutGroup"><Field name="cellSize" value="120,120"/>'
                         '<Field name="spacing" value="0,0"/></Component>']),
        obj('BuffParent', [rect('1,0', '1,0', '600,64', '-320,470', '0.5,0'),
                           '<Component type="GridLayoutGroup"><Field name="cellSize" value="64,64"/>'
                           '<Field name="spacing" value="8,0"/></Component>']),
        cancel, cancel_skill, joy, read, desc, replace,
    ])
    fields = [('Obj', 'Obj'), ('CancelBtn', 'Obj/CancelBtn'), ('Read', 'Obj/Read'), ('Joy', 'Obj/Joy'),
              ('Desc', 'Obj/Desc'), ('ReplaceSkill', 'Obj/ReplaceSkill'), ('CancelSkillBtn', 'Obj/CancelSkillBtn'),
              ('USParent', 'Obj/USParent'), ('ESParent', 'Obj/ESParent'), ('ISParent', 'Obj/ISParent'),
              ('BuffParent', 'Obj/BuffParent')]
    root = obj('NRightDown', [rect(*FULL), refs('NRightDownView', '', fields)], [panel])
    return '<!-- The lower-right skill panel of the battle HUD; written by tools/art/battle_hud.py. -->\n' + root + '\n'


def item_template(kind, body):
    return f'<!-- The pooled {kind} of the skill panel; written by tools/art/battle_hud.py. -->\n' + body + '\n'


EFFECTS = {  # name: (colour, duration s)
    'UI_SkillReady': ('1,0.9,0.4,1', 1.0),
    'UI_SkillRelease': ('0.5,0.9,1,1', 0.6),
    'UI_AddSkill': ('0.5,1,0.5,1', 30.0),
    'UI_AddSkillEnd': ('1,1,0.6,1', 0.8),
}


def effect(name, colour, duration):
    return (f'<!-- The HUD effect {name}: a short ring of particles; written by tools/art/battle_hud.py. -->\n'
            f'<GameObject name="{name}" layer="UI">'
            f'<Component type="RectTransform"><Field name="sizeDelta" value="0,0"/></Component>'
            f'<Component type="UIEff"><Field name="Duration" value="{duration}"/></Component>'
            f'<GameObject name="Glow" layer="UI">{rect("0.5,0.5", "0.5,0.5", "180,180", "0,0")}'
            f'{image("RightDownRes/SkillFrame", colour)}</GameObject>'
            f'</GameObject>\n').encode()


def write_files(folder, files, ext, mode='wb'):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name + ext), mode) as fh:
            fh.write(data)
    return len(files)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    data = os.path.join(root, 'data')
    rd = {
        'Joy_Normal': disc(240, (40, 60, 90, 140), (180, 210, 255, 220), 6),
        'Joy_Cancel': disc(240, (120, 30, 30, 150), (255, 120, 120, 230), 6),
        'Joy_Point': disc(90, (220, 235, 255, 235), (255, 255, 255, 255), 4),
        'SkillFrame': disc(170, (0, 0, 0, 0), (230, 200, 120, 255), 8),
        'SkillBase': disc(150, (20, 30, 50, 230)),
        'SkillMask': disc(130, (255, 255, 255, 255)),
        'CancelArea': disc(170, (150, 40, 40, 200), (255, 200, 200, 255), 6),
        'Pip': disc(18, (255, 255, 255, 255)),
        'AddSkill': plus(),
        'Arrow': arrow(),
    }
    n = write_files(os.path.join(data, 'UI', 'Texture', 'RightDownRes'), rd, '.png')
    buffs = buff_icons()
    buffs.update({'Type_1': badge((80, 170, 90, 255)), 'Type_2': badge((190, 60, 60, 255))})
    n += write_files(os.path.join(data, 'UI', 'Texture', 'Buff'), buffs, '.png')
    n += write_files(os.path.join(data, 'UI', 'Prefab'), {'NRightDown': window().encode()}, '.xml')
    items = {
        'SkillItem': item_template('skill button', skill_item('SkillItem', '', rect('0.5,0.5', '0.5,0.5',
                                                                                   '120,120', '0,0'))).encode(),
        'BuffItem': item_template('buff icon', buff_item('BuffItem', '', rect('0.5,0.5', '0.5,0.5',
                                                                             '64,64', '0,0'))).encode(),
    }
    n += write_files(os.path.join(data, 'UI', 'Prefab', 'UIItem'), items, '.xml')
    n += write_files(os.path.join(data, 'Effects'), {k: effect(k, *v) for k, v in EFFECTS.items()}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
