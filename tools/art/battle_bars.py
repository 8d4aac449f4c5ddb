#!/usr/bin/python3
"""The overhead bars of the battle: their sprites and templates, written from
the description below. Deterministic: the same bytes on every run.

- data/UI/Texture/TopUI/: the health fills "hero_self" (green, the own hero and
  its side's soldiers), "common_team" (blue, the own side) and "common_enemy"
  (red, everyone else), the bar back, the tick, the coin and the taunt icon.
- data/UI/Prefab/UIItem/: the overhead widget "TopUI" (state row and cast bar
  place), the bar widgets "TopBar_Hero", "TopBar_Soldier" (soldiers and wild
  monsters) and "TopBar_Build", the tick "HPLineItem" and the floating number
  "NumItem".
- data/UI/Prefab/DamagePopup: a damage value rising from a unit, its label on
  a screen canvas of its own.
- data/Effects/State_Taunt: the taunt icon of the state row.

The health bar is 184 units long (the ticks' scale); its line starts at the
bar's left edge.

Usage: battle_bars.py [--root DIR]   (writes under DIR/data)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harbour_sprites import png, write_files  # noqa: E402

FILLS = {'hero_self': (70, 200, 80), 'common_team': (60, 140, 235), 'common_enemy': (220, 60, 50)}
BAR_W, BAR_H = 184, 14


def fill(colour):
    # a flat fill with a lighter top line, stretched over the bar
    def px(x, y):
        k = 1.25 if y < 2 else 1.0
        return (*(min(255, int(v * k)) for v in colour), 255)
    return png(8, 8, px)


def solid(colour, w=4, h=4):
    return png(w, h, lambda x, y: colour)


def coin():
    def px(x, y):
        r2 = (x - 11.5) ** 2 + (y - 11.5) ** 2
        if r2 > 144:
            return (0, 0, 0, 0)
        return (255, 215, 60, 255) if r2 > 64 else (235, 180, 30, 255)
    return png(24, 24, px)


def taunt():
    # a red disc with a white exclamation mark
    def px(x, y):
        r2 = (x - 17.5) ** 2 + (y - 17.5) ** 2
        if r2 > 289:
            return (0, 0, 0, 0)
        mark = 15 <= x <= 20 and (6 <= y <= 21 or 25 <= y <= 29)
        return (255, 255, 255, 255) if mark else (200, 40, 40, 255)
    return png(36, 36, px)


def rect(size, pos='0,0', anchor='0.5,0.5', pivot='0.5,0.5'):
    return (f'<Component type="RectTransform"><Field name="anchorMin" value="{anchor}"/>'
            f'<Field name="anchorMax" value="{anchor}"/><Field name="pivot" value="{pivot}"/>'
            f'<Field name="sizeDelta" value="{size}"/><Field name="anchoredPosition" value="{pos}"/></Component>')


def image(sprite, colour='1,1,1,1', extra=''):
    return (f'<Component type="Image"{extra}><Field name="sprite" value="{sprite}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="false"/></Component>')


def text(value, size, colour, align=4, extra=''):
    return (f'<Component type="Text"><Field name="text" value="{value}"/><Field name="fontSize" value="{size}"/>'
            f'<Field name="alignment" value="{align}"/><Field name="color" value="{colour}"/>'
            f'<Field name="raycastTarget" value="false"/>{extra}</Component>')


def slider(path, name, value='1'):
    """A slider whose fill stretches over the bar from the left."""
    return (f'<GameObject name="{name}" layer="UI">{rect(f"{BAR_W},{BAR_H}")}'
            f'<Component type="Slider"><Field name="value" value="{value}"/><Field name="fillRect" ref="{path}/{name}/Fill"/>'
            f'<Field name="interactable" value="false"/></Component>'
            f'<GameObject name="Fill" layer="UI"><Component type="RectTransform"><Field name="anchorMin" value="0,0"/>'
            f'<Field name="anchorMax" value="1,1"/><Field name="sizeDelta" value="0,0"/></Component>'
            f'{image("TopUI/common_enemy")}</GameObject></GameObject>')


def health_bar(path, pos):
    """The health bar at `path` (relative to the template root): back, trailing fill, fill, ticks."""
    p = path
    return (f'<GameObject name="HpBar" layer="UI">{rect(f"{BAR_W},{BAR_H}", pos)}'
            f'{image("TopUI/bar_back")}'
            f'<Component type="HeathBar"><Field name="NormalSlider" ref="{p}/Normal"/>'
            f'<Field name="NormalDmgSlider" ref="{p}/NormalDmg"/><Field name="Line" ref="{p}/Line"/>'
            f'<Field name="UiStyle" ref="{p}"/></Component>'
            f'<Component type="HpUIStyle"><Field name="NormalImg" ref="{p}/Normal/Fill"/>'
            f'<Field name="NormalDmgImg" ref="{p}/NormalDmg/Fill"/></Component>'
            + slider(p, 'NormalDmg').replace('value="1,1,1,1"', 'value="1,0.85,0.6,1"', 1)
            + slider(p, 'Normal') +
            # the ticks stand from the bar's left edge
            f'<GameObject name="Line" layer="UI"><Component type="RectTransform"><Field name="anchorMin" value="0,0"/>'
            f'<Field name="anchorMax" value="0,0"/><Field name="pivot" value="0,0"/><Field name="sizeDelta" value="0,0"/>'
            f'</Component><Component type="HPLine"/></GameObject>'
            '</GameObject>')


def bar_template(name, comment, hero=False, level=False):
    """A bar widget: Element holds what shows with the unit's visibility."""
    e = 'Element'
    parts = health_bar(f'{e}/HpBar', '0,0')
    fields = f'<Field name="Element" ref="{e}"/><Field name="HpBar" ref="{e}/HpBar"/>'
    if hero:
        parts += (f'<GameObject name="NickName" layer="UI">{rect("240,30", "0,26")}'
                  f'{text("", 20, "1,1,1,1")}</GameObject>')
        fields += f'<Field name="NickName" ref="{e}/NickName"/>'
    if level:
        parts += (f'<GameObject name="Exp" layer="UI">{rect(f"{BAR_W},4", "0,-10")}'
                  f'{image("TopUI/exp", "1,1,1,1", "")}</GameObject>'
                  f'<GameObject name="LevelBack" layer="UI">{rect("26,26", "-108,0")}{image("TopUI/bar_back")}</GameObject>'
                  f'<GameObject name="Level" layer="UI">{rect("26,26", "-108,0")}{text("1", 18, "1,0.9,0.5,1")}</GameObject>')
        fields += f'<Field name="Exp" ref="{e}/Exp"/><Field name="Level" ref="{e}/Level"/>'
    # The experience fill fills from the left.
    parts = parts.replace('<Field name="sprite" value="TopUI/exp"/>',
                          '<Field name="sprite" value="TopUI/exp"/><Field name="type" value="3"/>'
                          '<Field name="fillMethod" value="0"/><Field name="fillAmount" value="0"/>')
    return (f'<!-- {comment} Generated by tools/art/battle_bars.py. -->\n'
            f'<GameObject name="{name}" layer="UI">{rect("240,60")}'
            f'<Component type="UnitInfo">{fields}</Component>'
            f'<GameObject name="{e}" layer="UI">{rect("240,60")}{parts}</GameObject>'
            '</GameObject>\n').encode()


TOP_UI = ('<!-- The overhead widget of a role: the bar widget goes under it, the state row above it and the cast bar '
          'below it. Generated by tools/art/battle_bars.py. -->\n'
          '<GameObject name="TopUI" layer="UI">' + rect('240,60') +
          '<Component type="TopUI"><Field name="_state" ref="State"/><Field name="_readInfo" ref="ReadInfo"/></Component>'
          '<GameObject name="State" layer="UI">' + rect('200,40', '0,50') +
          '<Component type="HorizontalLayoutGroup"><Field name="spacing" value="4"/>'
          '<Field name="childAlignment" value="4"/><Field name="childControlWidth" value="false"/>'
          '<Field name="childControlHeight" value="false"/><Field name="childForceExpandWidth" value="false"/>'
          '<Field name="childForceExpandHeight" value="false"/></Component>'
          '<Component type="UnitStateUI"><Field name="_group" ref="State"/></Component></GameObject>'
          '<GameObject name="ReadInfo" layer="UI">' + rect('184,12', '0,-24') + '</GameObject>'
          '</GameObject>\n').encode()

HP_LINE_ITEM = ('<!-- One tick of a health line. Generated by tools/art/battle_bars.py. -->\n'
                '<GameObject name="HPLineItem" layer="UI">' + rect('2,8', '0,0', '0.5,0.5', '0.5,0') +
                image('TopUI/line', '0.1,0.1,0.1,0.9') +
                '<Component type="HPLineItem"><Field name="Image" ref="."/></Component></GameObject>\n').encode()

OUTLINE = '<Field name="supportRichText" value="false"/>'
NUM_ITEM = ('<!-- A floating number: a heal, critical damage or gold paid. Generated by tools/art/battle_bars.py. -->\n'
            '<GameObject name="NumItem" layer="UI">' + rect('200,60') +
            '<Component type="NumItem"><Field name="obj" ref="Obj"/><Field name="ShowText" ref="Obj/ShowText"/>'
            '<Field name="Coin" ref="Obj/Coin"/><Field name="CoinText" ref="Obj/Coin/CoinText"/>'
            '<Field name="DmgText" ref="Obj/DmgText"/></Component>'
            '<GameObject name="Obj" layer="UI">' + rect('200,60') +
            '<GameObject name="ShowText" layer="UI">' + rect('200,40') + text('', 28, '0.35,1,0.35,1', 4, OUTLINE) +
            '</GameObject>'
            '<GameObject name="DmgText" layer="UI">' + rect('200,60') + text('', 20, '1,0.8,0.1,1', 4, OUTLINE) +
            '</GameObject>'
            '<GameObject name="Coin" layer="UI">' + rect('24,24', '-30,0') +
            image('TopUI/coin', '1,1,1,1', ' enabled="false"') +
            '<GameObject name="CoinText" layer="UI">' + rect('120,36', '72,0') +
            text('', 26, '1,0.85,0.2,1', 3, OUTLINE) + '</GameObject></GameObject>'
            '</GameObject></GameObject>\n').encode()

DAMAGE_POPUP = ('<!-- A damage value rising from a unit; its label is placed on its own screen canvas. '
                'Generated by tools/art/battle_bars.py. -->\n'
                '<GameObject name="DamagePopup"><Component type="DamagePopup"><Field name="Label" ref="Screen/Label"/>'
                '<Field name="color" value="1,0.3,0.2,1"/></Component>'
                '<GameObject name="Screen" layer="UI"><Component type="RectTransform"/>'
                '<Component type="Canvas"><Field name="sortingOrder" value="60"/></Component>'
                '<GameObject name="Label" layer="UI">' + rect('100,50', '0,0', '0.5,0.5', '0,1') +
                text('', 23, '1,0.3,0.2,1', 0, OUTLINE) + '</GameObject></GameObject></GameObject>\n').encode()

STATE_TAUNT = ('<!-- The taunt icon of a unit\'s state row. Generated by tools/art/battle_bars.py. -->\n'
               '<GameObject name="State_Taunt" layer="UI">' + rect('36,36') + image('TopUI/state_taunt') +
               '<Component type="UnitStateUIItem"/></GameObject>\n').encode()


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else \
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    data = os.path.join(root, 'data')
    sprites = {name: fill(c) for name, c in FILLS.items()}
    sprites.update({'bar_back': solid((20, 24, 30, 210)), 'line': solid((255, 255, 255, 255), 2, 8),
                    'exp': solid((120, 170, 255, 255)), 'coin': coin(), 'state_taunt': taunt()})
    n = write_files(os.path.join(data, 'UI', 'Texture', 'TopUI'), sprites)
    prefabs = {
        'TopUI': TOP_UI,
        'TopBar_Hero': bar_template('TopBar_Hero', 'The bar widget of a hero: health with ticks, name and level.',
                                    hero=True, level=True),
        'TopBar_Soldier': bar_template('TopBar_Soldier',
                                       'The bar widget of soldiers and wild monsters: health only, shown below full.'),
        'TopBar_Build': bar_template('TopBar_Build', 'The bar widget of a building: health with ticks.'),
        'HPLineItem': HP_LINE_ITEM,
        'NumItem': NUM_ITEM,
    }
    n += write_files(os.path.join(data, 'UI', 'Prefab', 'UIItem'), prefabs, '.xml')
    n += write_files(os.path.join(data, 'UI', 'Prefab'), {'DamagePopup': DAMAGE_POPUP}, '.xml')
    n += write_files(os.path.join(data, 'Effects'), {'State_Taunt': STATE_TAUNT}, '.xml')
    print(f'{n} files under {data}')


if __name__ == '__main__':
    main()
