#!/usr/bin/python3
"""What a capture point shows on the sea and over it, laid out from the
description below. Deterministic: the same bytes on every run.

- data/Effects/OccupyPoint/OccupyPointProgress.xml: a progress point's ring.
  Its first renderer ("Ring") is the one the ring's code takes: the code
  builds the ring's mesh (an arc filled up to the running capture, the rest
  of the circle beside it) and colours it from the ring's material, so the
  template holds only the renderer and its blend. One unit across at scale
  1; the ring is scaled to twice the point's radius.
- data/Effects/OccupyPoint/Capture_Red.xml, Capture_Blue.xml: the flash of a
  capture (effect table rows 1007, 1008), in world units round the point.
- data/Effects/OccupyPoint/Own_Red.xml, Own_Blue.xml, Own_Neutral.xml: the
  owner's colour on the water of a point at rest (rows 1009, 1010, 1011),
  one unit across: the ring scales them like itself. They loop until the
  ring replaces them.
- data/UI/Prefab/UIItem/OccupyPointSign.xml: the floating label over a point
  while a capture runs, its text in the child "Text" (rich text on: the text
  carries the capturing side's colour).

Usage: capture_view.py [--root DIR]   (writes under DIR/data)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_effects import effect, fade, particles, solid  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SOURCE = 'tools/art/capture_view.py'

RED = (0.85, 0.1, 0.1, 1)
BLUE = (0.1, 0.6, 1, 1)
YELLOW = (1, 0.9, 0.1, 1)
# Just above the water, under the ships' hulls.
WATER = 0.12


def ring_template():
    return (f'<!-- A progress point\'s ring; its code builds and colours the mesh. Written by {SOURCE}. -->\n'
            '<GameObject name="OccupyPointProgress"><Transform position="0,0,0" euler="0,0,0" scale="1,1,1"/>'
            f'<GameObject name="Ring"><Transform position="0,{WATER},0" euler="0,0,0" scale="1,1,1"/>'
            '<Component type="MeshRenderer"><Field name="color" value="1,0.9,0.1,0.9"/><Field name="blend" value="1"/>'
            '</Component></GameObject></GameObject>\n')


def capture_flash(name, what, c):
    """A point changing hands: a wide ring of the new owner's colour and a swirl rising."""
    return effect(name, what, [
        solid('Wave', 'Cylinder', (0, WATER, 0), (9, 0.01, 9), fade(c, 0.35)),
        particles('Swirl', 'Swirl', c, fade(c), 1.2, 3.0, 5, 1.2, 60, 0.5, False, (0, 0.3, 0), cone=60, most=50),
        particles('Sparks', 'Spark', (1, 1, 0.9, 1), fade(c), 0.4, 0.1, 7, 1.0, 80, 0.3, False, (0, 0.5, 0),
                  cone=80, gravity=4, most=40)])


def owner_glow(name, what, c):
    """The water of a point at rest, tinted by its owner; one unit across."""
    return effect(name, what, [
        solid('Glow', 'Cylinder', (0, WATER - 0.02, 0), (1, 0.01, 1), fade(c, 0.22)),
        solid('Edge', 'Cylinder', (0, WATER - 0.03, 0), (1.08, 0.01, 1.08), fade(c, 0.3))])


def effects():
    return {
        'OccupyPointProgress': ring_template(),
        'Capture_Red': capture_flash('Capture_Red', 'A capture point taken by red', RED),
        'Capture_Blue': capture_flash('Capture_Blue', 'A capture point taken by blue', BLUE),
        'Own_Red': owner_glow('Own_Red', 'A capture point held by red', RED),
        'Own_Blue': owner_glow('Own_Blue', 'A capture point held by blue', BLUE),
        'Own_Neutral': owner_glow('Own_Neutral', 'A capture point nobody holds', YELLOW),
    }


def rect(size, pos='0,0'):
    return ('<Component type="RectTransform"><Field name="anchorMin" value="0.5,0.5"/>'
            '<Field name="anchorMax" value="0.5,0.5"/><Field name="pivot" value="0.5,0.5"/>'
            f'<Field name="sizeDelta" value="{size}"/><Field name="anchoredPosition" value="{pos}"/></Component>')


def sign_template():
    return (f'<!-- The label over a capture point while a capture runs. Written by {SOURCE}. -->\n'
            '<GameObject name="OccupyPointSign" layer="UI">' + rect('320,48') +
            '<GameObject name="Back" layer="UI">' + rect('260,40') +
            '<Component type="Image"><Field name="sprite" value="Common/White"/>'
            '<Field name="color" value="0,0,0,0.45"/><Field name="raycastTarget" value="false"/></Component>'
            '</GameObject>'
            '<GameObject name="Text" layer="UI">' + rect('320,48') +
            '<Component type="Text"><Field name="text" value=""/><Field name="fontSize" value="28"/>'
            '<Field name="alignment" value="4"/><Field name="color" value="1,1,1,1"/>'
            '<Field name="raycastTarget" value="false"/><Field name="supportRichText" value="true"/></Component>'
            '</GameObject></GameObject>\n')


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else REPO
    folder = os.path.join(root, 'data', 'Effects', 'OccupyPoint')
    os.makedirs(folder, exist_ok=True)
    files = effects()
    for name, text in sorted(files.items()):
        with open(os.path.join(folder, name + '.xml'), 'wb') as fh:
            fh.write(text.encode())
    items = os.path.join(root, 'data', 'UI', 'Prefab', 'UIItem')
    os.makedirs(items, exist_ok=True)
    with open(os.path.join(items, 'OccupyPointSign.xml'), 'wb') as fh:
        fh.write(sign_template().encode())
    print(f'{len(files) + 1} files under {folder} and {items}')


if __name__ == '__main__':
    main()
