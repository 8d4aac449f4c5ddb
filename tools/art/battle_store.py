#!/usr/bin/python3
"""The battle store: its sprites and templates, laid out from the description
below. Deterministic: the same bytes on every run.

- data/UI/Texture/Store/: one icon per item of the item table ("item_<id>"),
  the tab looks "shangpinfenlei" and "shangpinfenlei_down", the bag-slot looks
  "zbwupinkuang" and "zbwupinkuang_down", the empty slot "touming", the build
  looks "zhuangbeifanganbg" and "zhuangbeifangan_down", the gold coin "jinbi",
  the marks "yuyue" (reserved), "yongyou" (owned) and "jinzhi" (barred).
- data/UI/Texture/TouXiang/: the ship icons of the ship items ("ship_<hero id>").
- data/UI/Prefab/Store.xml: the store window. Tabs on the left; the item grid
  (three columns, one per item level, cells 198 x 120 with 55 between the
  columns, so a recipe line runs from a cell's left edge 198 to 253 to the right
  and a row background at x 300 spans the grid); the composition tree and the
  ship-skill panel in the grid's place; the detail panels and the six bag slots
  on the right.
- data/UI/Prefab/StoreItem.xml, ShopItemBG.xml: a grid cell, a row background.
- data/UI/Prefab/Shop/: the recipe segment "StoreItemLineObj" (1 x 3, its scale
  gives its length), the tree's segment "LinePrefab" (3 x 3 turned upright, so
  its x scale is a vertical length and its y scale a horizontal one), the
  tree's price label "Text", the tree node "CompositeItem" and the product
  entry "KeHeChengCompositeItem".
- data/UI/Prefab/RecommendInfo.xml: the recommended-builds window (three rows).

Usage: battle_store.py [--root DIR]   (writes under DIR/data)
"""

import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from battle_hud import FULL, REPO, disc, image, obj, png, rect, refs, text, write_files  # noqa: E402

C = '0.5,0.5'
GRID = 'Parent/ParentCentre/Centre/ChatScrollRect/AllItem'
NOEXPAND = '<Field name="childForceExpandWidth" value="false"/><Field name="childForceExpandHeight" value="false"/>'


def box(w, h, fill, rim, rim_width=3, radius=10):
    def px(x, y):
        dx = max(radius - x, 0, x - (w - 1 - radius))
        dy = max(radius - y, 0, y - (h - 1 - radius))
        d = math.hypot(dx, dy)
        if d > radius:
            return (0, 0, 0, 0)
        edge = x < rim_width or y < rim_width or x > w - 1 - rim_width or y > h - 1 - rim_width or d > radius - rim_width
        return rim if edge else fill
    return png(w, h, px)


def item_icon(iid, kind, level, size=64):
    base = {'Weapon': (200, 80, 60), 'Equip': (80, 120, 200), 'Sail': (90, 180, 120), 'Prop': (190, 160, 70),
            'Ship': (150, 110, 190)}[kind]
    rim = [(200, 200, 200, 255), (120, 200, 255, 255), (255, 200, 80, 255)][max(0, min(level, 3) - 1)]
    n = iid % 17
    def px(x, y):
        if x < 3 or y < 3 or x > size - 4 or y > size - 4:
            return rim
        c = (size - 1) / 2
        d = math.hypot(x - c, y - c)
        a = math.atan2(y - c, x - c)
        spoke = abs(math.sin(a * (2 + n % 4))) > 0.8 and d < 24
        ring = abs(d - (10 + n % 6)) < 2.5
        k = 1.0 - d / 60
        r, g, b = (int(v * (0.55 + 0.45 * k)) for v in base)
        if spoke or ring:
            return (min(255, r + 90), min(255, g + 90), min(255, b + 90), 255)
        return (r, g, b, 255)
    return png(size, size, px)


def mark(kind, size=32):
    def px(x, y):
        c = (size - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if kind == 'yongyou':  # a tick
            on = abs(y - (x * 0.8 + 6)) < 2.5 and x < 14 or abs(y - (34 - x)) < 2.5 and x >= 12
            return (255, 255, 255, 255) if on else (60, 170, 80, 255)
        if kind == 'jinzhi':  # a cross
            on = abs(x - y) < 2.5 or abs(x + y - size + 1) < 2.5
            return (255, 255, 255, 255) if on and d < c - 4 else (200, 50, 50, 255)
        return (255, 255, 255, 255) if d < 5 else (240, 150, 40, 255)  # yuyue: a dot
    return png(size, size, px)


def read_items():
    with open(os.path.join(REPO, 'data', 'TxtTable', 'AllItem.txt'), encoding='utf-8') as f:
        rows = list(csv.reader(f, delimiter='\t'))
    head = rows[1]
    return [dict(zip(head, r)) for r in rows[2:] if r]


# ---------------------------------------------------------------- templates

def button(name, pos, size, colour, label, ray=True, sprite='Common/White', size_text=28, active=True):
    return obj(name, [rect(C, C, size, pos), image(sprite, colour, ray), '<Component type="Button"/>'],
               [obj('Label', [rect(*FULL), text(label, size_text)])], active)


def tab(name, y, caption):
    return obj(name, [rect(C, C, '170,84', f'-720,{y}'), image('Store/shangpinfenlei', '1,1,1,1', True),
                      '<Component type="Button"/>'],
               [obj('Text', [rect(*FULL), text(caption, 30, '1,0.85,0.35,1')]),
                obj('Text_1', [rect(*FULL), text(caption, 30, '0.85,0.9,1,1')])])


def grid():
    layout = ('<Component type="GridLayoutGroup"><Field name="cellSize" value="198,120"/>'
              '<Field name="spacing" value="55,20"/><Field name="constraint" value="1"/>'
              '<Field name="constraintCount" value="3"/><Field name="childAlignment" value="4"/></Component>')
    # The content is never shorter than the view and grows with the rows, so a tab of more rows
    # than the view holds scrolls instead of clipping its first and last rows.
    fit = ('<Component type="LayoutElement"><Field name="minHeight" value="760"/></Component>'
           '<Component type="ContentSizeFitter"><Field name="verticalFit" value="2"/></Component>')
    content = obj('AllItemParent', [rect('0,1', '0,1', '704,760', '0,-380', '0,0.5'), layout, fit])
    # The view catches drags and the wheel also between the cells.
    area = obj('AllItem', [rect('0,1', '0,1', '704,760', '8,-20', '0,1'), image('Common/White', '0,0,0,0', True),
                           '<Component type="RectMask2D"/>'],
               [content, obj('LineParent', [rect('0,1', '0,1', '0,0', '0,0', '0,1')])])
    scroll = obj('ChatScrollRect', [rect(*FULL),
                                    '<Component type="ScrollRect"><Field name="content" ref="' + GRID + '/AllItemParent"/>'
                                    '<Field name="viewport" ref="' + GRID + '"/>'
                                    '<Field name="horizontal" value="false"/>'
                                    '<Field name="scrollSensitivity" value="40"/>'
                                    '<Field name="verticalScrollbar" ref="Parent/ParentCentre/Centre/ChatScrollbar"/>'
                                    '</Component>',
                                    '<Component type="VerticalScrollRect"/>'], [area])
    handle = obj('Handle', [rect(*FULL), image('Common/White', '0.55,0.7,1,0.9', True)])
    bar = obj('ChatScrollbar', [rect('1,0', '1,1', '10,-40', '-6,0'), image('Common/White', '0.3,0.4,0.6,0.6', True),
                                '<Component type="Scrollbar"><Field name="direction" value="2"/>'
                                '<Field name="handleRect" ref="Parent/ParentCentre/Centre/ChatScrollbar/Handle"/>'
                                '</Component>'], [handle])
    return obj('Centre', [rect(C, C, '720,800', '-230,-30'), image('Common/White', '0.03,0.05,0.1,0.85')],
               [scroll, bar])


def tree():
    row = ('<Component type="GridLayoutGroup"><Field name="cellSize" value="110,110"/>'
           '<Field name="spacing" value="{s},0"/><Field name="constraint" value="2"/>'
           '<Field name="constraintCount" value="1"/><Field name="childAlignment" value="4"/></Component>')
    body = obj('Tree', [rect(C, C, '0,0', '0,20')], [
        obj('CompositeRect', [rect(C, C, '110,110', '0,240')]),
        obj('Layer2', [rect(C, C, '0,0', '0,60')],
            [obj('SecoundLayerItems', [rect(C, C, '700,110', '0,0'), row.format(s=150)])]),
        obj('Layer3', [rect(C, C, '0,0', '0,-120')],
            [obj('ThirdLayerItems', [rect(C, C, '700,110', '0,0'), row.format(s=20)])]),
        obj('LineParent', [rect(C, C, '0,0', '0,0')]),
    ])
    products = obj('KeHeChengScrollRect', [rect(C, C, '680,130', '0,-300'), image('Common/White', '0,0,0,0.35'),
                                           '<Component type="ScrollRect"><Field name="content" '
                                           'ref="Parent/ParentCentre/CompositeInfo/KeHeChengScrollRect/AllItem"/>'
                                           '<Field name="vertical" value="false"/></Component>'],
                   [obj('AllItem', [rect('0,0.5', '0,0.5', '680,110', '0,0', '0,0.5'),
                                    '<Component type="HorizontalLayoutGroup"><Field name="spacing" value="16"/>'
                                    '<Field name="childAlignment" value="3"/>'
                                    '<Field name="padding" value="12,12,0,0"/>' + NOEXPAND + '</Component>'])])
    return obj('CompositeInfo', [rect(C, C, '720,800', '-230,84'), image('Common/White', '0.04,0.07,0.13,0.95'),
                                 '<Component type="CompositeRectView"/>'],
               [body, obj('KeHeChengTitle', [rect(C, C, '300,36', '0,-215'), text('可合成', 26, '0.8,0.85,1,1')]),
                products])


def skill_panel():
    def entry(i):
        y = 270 - 180 * (i - 1)
        return obj(f'SkillItem_{i}', [rect(C, C, '680,160', f'0,{y}'), image('Common/White', '0.08,0.12,0.2,0.9'),
                                      '<Component type="StoreSkillInfoItemView"/>'], [
            obj('Icon', [rect(C, C, '96,96', '-270,10'), image('Store/skill_2001')]),
            obj('Name', [rect(C, C, '300,40', '-40,45'), text('', 30, '1,0.85,0.4,1', 3)]),
            obj('Message', [rect(C, C, '120,36', '250,45'), text('', 26, '0.6,0.9,1,1')]),
            obj('Image1', [rect(C, C, '4,4', '300,-60'), image('Common/White', '0,0,0,0')]),
            obj('Image2', [rect(C, C, '4,4', '310,-60'), image('Common/White', '0,0,0,0')]),
            obj('Message2', [rect(C, C, '520,80', '50,-25'), text('', 22, '1,1,1,1', 0)]),
        ])
    return obj('SkillInfo', [rect(C, C, '720,800', '-230,-30'), image('Common/White', '0.04,0.07,0.13,0.95')],
               [entry(i) for i in range(1, 5)])


def equip_message():
    return obj('EquipMessage', [rect(C, C, '560,560', '520,110'), image('Common/White', '0.07,0.1,0.18,0.95')], [
        obj('EquipNameText', [rect(C, C, '500,50', '0,230'), text('', 36, '1,0.85,0.4,1')]),
        obj('EquipMessageText', [rect(C, C, '500,200', '0,90'), text('', 26, '1,1,1,1', 1)]),
        obj('BuyGoldTran', [rect(C, C, '300,30', '0,-135')], [
            obj('BuyGoldImage', [rect(C, C, '36,36', '-70,0'), image('Store/jinbi')]),
            obj('GoldeNUmeber', [rect(C, C, '160,36', '40,0'), text('', 30, '1,0.9,0.3,1', 3)]),
        ]),
        button('YuYueButton', '-150,-185', '200,60', '0.35,0.45,0.7,1', '预约'),
        button('QuXiaoYuYueButton', '-150,-185', '200,60', '0.5,0.35,0.35,1', '取消预约'),
        button('BuyButton', '150,-185', '200,60', '0.2,0.55,0.3,1', '购买'),
        button('SellButton', '150,-185', '200,60', '0.65,0.4,0.15,1', '出售'),
    ])


def item_message():
    rows = [obj(f'ROne ({i})', [rect(C, C, '480,44', f'0,{110 - 50 * (i - 1)}')], [
        obj('Image', [rect(C, C, '44,44', '-210,0'), image('Store/skill_2001')]),
        obj('Text', [rect(C, C, '380,40', '20,0'), text('', 26, '1,1,1,1', 3)]),
    ]) for i in range(1, 5)]
    return obj('ItemMessage', [rect(C, C, '560,560', '520,110'), image('Common/White', '0.07,0.1,0.18,0.95')], [
        obj('BoatNameText', [rect(C, C, '500,50', '0,240'), text('', 36, '1,0.85,0.4,1')]),
        obj('BoatLocationTextOne', [rect(C, C, '500,36', '0,195'), text('', 26, '0.6,0.9,1,1')]),
        obj('BoatMessageText', [rect(C, C, '500,40', '0,155'), text('', 24, '1,1,1,1')]),
        *rows,
        obj('GoldeNUmeber', [rect(C, C, '200,40', '0,-120'), text('', 32, '1,0.9,0.3,1')]),
        button('BuyButton', '150,-200', '200,60', '0.2,0.55,0.3,1', '购买'),
        button('SellButton', '150,-200', '200,60', '0.65,0.4,0.15,1', '出售'),
    ])


def equipment():
    names = ['EquipOne', 'EquipTwo', 'EquipThree', 'EquipFour', 'EquipFive', 'EquipSix']
    slots = [obj(n, [rect(C, C, '110,110', f'{-190 + 127 * (i % 3)},{60 - 124 * (i // 3)}')], [
        obj(f'EquipImage_{i + 1}', [rect(*FULL)], [
            obj('ImageBG', [rect(*FULL), image('Store/zbwupinkuang', '1,1,1,1', True)]),
            obj('IconImage', [rect(C, C, '84,84', '0,0'), image('Store/touming')]),
        ])]) for i, n in enumerate(names)]
    case = obj('EquipmentCaseButton', [rect(C, C, '130,236', '210,-2'), image('Store/zhuangbeifanganbg', '1,1,1,1', True),
                                       '<Component type="Button"/>'],
               [obj('Label', [rect(*FULL), text('推荐\n方案', 30)])])
    return obj('Equipment', [rect(C, C, '560,270', '520,-330'), image('Common/White', '0.05,0.08,0.14,0.95')],
               slots + [case])


def store_window():
    tabs = [tab(n, 320 - 100 * i, c) for i, (n, c) in enumerate(
        [('RecommendButton', '推荐'), ('BoatButton', '战舰'), ('WeaponButton', '武器'), ('DurableButton', '耐久'),
         ('MovingButton', '航行'), ('MoreButton', '更多')])]
    centre = obj('ParentCentre', [rect(*FULL)], tabs + [grid(), tree(), skill_panel()])
    composite = obj('CompositeButton', [rect(C, C, '64,220', '165,-30'), image('Common/White', '0.25,0.35,0.6,1', True),
                                        '<Component type="Button"/>'], [
        obj('ButtonText', [rect(C, C, '40,160', '0,10'), text('', 26)]),
        obj('Image', [rect(C, C, '30,30', '0,-90'), image('Store/jiantou')]),
    ])
    children = [
        obj('Mask', [rect(*FULL), image('Common/White', '0,0,0,0.55', True)]),
        obj('Frame', [rect(C, C, '1640,960', '0,0'), image('Common/White', '0.06,0.09,0.16,0.97')]),
        obj('Title', [rect(C, C, '300,60', '0,440'), text('商店', 40, '1,0.9,0.6,1')]),
        obj('GoldIcon', [rect(C, C, '48,48', '-730,430'), image('Store/jinbi')]),
        obj('GoldText', [rect(C, C, '220,56', '-590,430'),
                         text('0', 36, '1,0.9,0.3,1', 3).replace('"raycastTarget" value="false"',
                                                                  '"raycastTarget" value="true"')]),
        button('ReturnButton', '770,430', '80,80', '0.6,0.2,0.2,1', 'X', size_text=40),
        obj('Parent', [rect(*FULL)], [centre]),
        equip_message(), item_message(), equipment(), composite,
    ]
    root = obj('Store', [rect(*FULL), '<Component type="StoreView"/>'], children)
    return '<!-- The battle store window; written by tools/art/battle_store.py. -->\n' + root + '\n'


def store_item():
    parts = [
        obj('ImageBG', [rect(*FULL), image('Common/White', '0.12,0.17,0.28,1', True)]),
        obj('ItemImage', [rect(C, C, '90,90', '-46,0'), image('Store/touming')]),
        obj('ItemText', [rect(C, C, '110,36', '46,24'), text('', 22, '1,1,1,1')]),
        obj('ItemGoldText', [rect(C, C, '110,32', '46,-18'), text('', 24, '1,0.9,0.3,1')]),
        obj('ImagePitch', [rect(C, C, '202,124', '0,0'), image('Store/zbwupinkuang_down')]),
        obj('YuYueIcon', [rect(C, C, '28,28', '-84,44'), image('Store/yuyue')]),
        obj('Has', [rect(C, C, '30,30', '-12,34'), image('Store/yongyou')]),
        obj('Cannot', [rect(C, C, '30,30', '-12,34'), image('Store/jinzhi')]),
        obj('kucunbg', [rect(C, C, '44,24', '-72,-44'), image('Common/White', '0,0,0,0.6')]),
        obj('kucunnum', [rect(C, C, '44,24', '-72,-44'), text('', 18)]),
        obj('LongImage', [rect(C, C, '20,3', '109,0'), image('Common/White', '0.95,0.8,0.3,1')]),
        obj('ShortImage', [rect(C, C, '10,3', '104,0'), image('Common/White', '0.95,0.8,0.3,1')]),
        obj('VerticalImage', [rect(C, C, '3,40', '118,0'), image('Common/White', '0.95,0.8,0.3,1')]),
    ]
    root = obj('StoreItem', [rect('0,1', '0,1', '198,120', '0,0', '0,0.5'), '<Component type="StoreItemView"/>'], parts)
    return '<!-- A cell of the store grid; written by tools/art/battle_store.py. -->\n' + root + '\n'


def row_background():
    root = obj('ShopItemBG', [rect('0,1', '0,1', '730,134', '300,0', f'{313 / 730:.4f},0.5'),
                              image('Common/White', '0.2,0.3,0.5,0.35'), '<Component type="ShopItemBGMove"/>'])
    return '<!-- A row background of the store grid; written by tools/art/battle_store.py. -->\n' + root + '\n'


def shop_templates():
    seg = obj('StoreItemLineObj', [rect('0,1', '0,1', '1,3', '0,0'), image('Common/White', '0.95,0.8,0.3,1'),
                                   '<Component type="LineItemMove"/>'])
    tree_seg = ('<GameObject name="LinePrefab" layer="UI">' + rect(C, C, '3,3', '0,0') +
                '<Transform euler="0,0,90"/>' + image('Common/White', '0.95,0.8,0.3,1') + '</GameObject>')
    label = obj('Text', [rect(C, C, '120,30', '0,0'), text('', 22, '1,0.9,0.3,1')])
    node = obj('CompositeItem', [rect(C, C, '110,110', '0,0'),
                                 refs('CompositeItem', '', [('BG', 'BG'), ('Pitch', 'Pitch'),
                                                            ('IconImage', 'IconImage')])], [
        obj('BG', [rect(*FULL), image('Common/White', '0.15,0.2,0.32,1', True)]),
        obj('IconImage', [rect(C, C, '90,90', '0,0'), image('Store/touming')]),
        obj('Pitch', [rect(C, C, '114,114', '0,0'), image('Store/zbwupinkuang_down')]),
    ])
    product = obj('KeHeChengCompositeItem', [rect(C, C, '100,100', '0,0'),
                                             '<Component type="LayoutElement"><Field name="preferredWidth" '
                                             'value="100"/><Field name="preferredHeight" value="100"/></Component>',
                                             refs('KeHeChengItem', '', [('BgImage', 'BgImage'),
                                                                        ('BgImage_Down', 'BgImage_Down'),
                                                                        ('IconImage', 'IconImage')])], [
        obj('BgImage', [rect(*FULL), image('Common/White', '0.15,0.2,0.32,1', True)]),
        obj('IconImage', [rect(C, C, '82,82', '0,0'), image('Store/touming')]),
        obj('BgImage_Down', [rect(C, C, '104,104', '0,0'), image('Store/zbwupinkuang_down')]),
    ])
    head = '<!-- {}; written by tools/art/battle_store.py. -->\n'
    return {
        'StoreItemLineObj': head.format('A segment of the store grid\'s recipe lines') + seg + '\n',
        'LinePrefab': head.format('A segment of the composition tree\'s lines') + tree_seg + '\n',
        'Text': head.format('A price label of the composition tree') + label + '\n',
        'CompositeItem': head.format('A node of the composition tree') + node + '\n',
        'KeHeChengCompositeItem': head.format('A product entry of the composition tree') + product + '\n',
    }


def recommend_window():
    rows = []
    for i in range(1, 4):
        y = 200 - 200 * (i - 1)
        rows.append(obj(f'Button_{i}', [rect(C, C, '1100,180', f'0,{y}'),
                                        image('Store/zhuangbeifanganbg', '1,1,1,1', True)], [
            obj(f'Image_{i}_down', [rect(C, C, '1108,188', '0,0'), image('Store/zhuangbeifangan_down')]),
            obj(f'Items_{i}', [rect(C, C, '1040,100', '0,25'),
                               '<Component type="HorizontalLayoutGroup"><Field name="spacing" value="14"/>'
                               '<Field name="childAlignment" value="3"/>' + NOEXPAND + '</Component>']),
            obj(f'Text_{i}', [rect(C, C, '1040,40', '0,-60'), text('', 26, '1,1,1,1', 3)]),
        ]))
    root = obj('RecommendInfo', [rect(*FULL), '<Component type="RecommendInfoView"/>'], [
        obj('Mask', [rect(*FULL), image('Common/White', '0,0,0,0.6', True)]),
        obj('Frame', [rect(C, C, '1200,760', '0,0'), image('Common/White', '0.06,0.09,0.16,0.98')]),
        obj('Title', [rect(C, C, '400,56', '0,340'), text('推荐方案', 38, '1,0.9,0.6,1')]),
        obj('Buttons', [rect(C, C, '0,0', '0,-20')], rows),
        button('RecommendReturn', '560,340', '72,72', '0.6,0.2,0.2,1', 'X', size_text=36),
    ])
    return '<!-- The recommended-builds window of the store; written by tools/art/battle_store.py. -->\n' + root + '\n'


def arrow(size=30):
    def px(x, y):
        inside = x > size * 0.25 and abs(y - size / 2) < (size * 0.75 - x) * 0.8 and x < size * 0.75
        return (255, 220, 120, 255) if inside else (0, 0, 0, 0)
    return png(size, size, px)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    data = os.path.join(root, 'data')
    items = read_items()
    store = {
        'shangpinfenlei': box(170, 84, (30, 45, 80, 255), (90, 120, 170, 255)),
        'shangpinfenlei_down': box(170, 84, (120, 85, 30, 255), (255, 210, 110, 255)),
        'zbwupinkuang': box(110, 110, (20, 30, 50, 255), (100, 120, 160, 255)),
        'zbwupinkuang_down': box(110, 110, (0, 0, 0, 0), (255, 210, 90, 255), 4),
        'touming': png(4, 4, lambda x, y: (0, 0, 0, 0)),
        'zhuangbeifanganbg': box(220, 60, (25, 38, 66, 255), (80, 105, 150, 255)),
        'zhuangbeifangan_down': box(220, 60, (0, 0, 0, 0), (255, 210, 90, 255), 4),
        'jinbi': disc(48, (240, 190, 50, 255), (255, 240, 150, 255), 4),
        'jiantou': arrow(),
        'yuyue': mark('yuyue'), 'yongyou': mark('yongyou'), 'jinzhi': mark('jinzhi'),
    }
    ships = {}
    for it in items:
        icon = item_icon(int(it['TB_ID']), it['TB_Type'], int(it['TB_Level']))
        (ships if it['TB_Type'] == 'Ship' else store)[it['TB_Icon']] = icon
    n = write_files(os.path.join(data, 'UI', 'Texture', 'Store'), store, '.png')
    n += write_files(os.path.join(data, 'UI', 'Texture', 'TouXiang'), ships, '.png')
    prefab = os.path.join(data, 'UI', 'Prefab')
    n += write_files(prefab, {'Store': store_window().encode(), 'StoreItem': store_item().encode(),
                              'ShopItemBG': row_background().encode(),
                              'RecommendInfo': recommend_window().encode()}, '.xml')
    n += write_files(os.path.join(prefab, 'Shop'), {k: v.encode() for k, v in shop_templates().items()}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
