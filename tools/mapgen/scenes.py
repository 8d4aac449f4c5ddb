#!/usr/bin/python3
"""Generates the scene object lists and the mirror-space templates they place.

Run from anywhere: /usr/bin/python3 tools/mapgen/scenes.py [--root DIR]
(DIR, default the repository, receives the data/ files). Writes:

1. data/TxtTable/Scenes/<scene>.xml for every battle scene: the static objects
   the loading window places (name, world position, Euler angles, scale,
   template path, engine layer, parent: "scene_root" or the scene's root).

2. data/UI/Prefab/RoleMirror/FengQiang.xml: a barrier wall of the tutorial as
   a blocking body of the mirror space (component MirrorWallBody). The
   tutorial scene lists seven, "FengQiang_0" to "FengQiang_6", parked far
   outside every map until the tutorial moves them onto their wall points.
   The body covers the wall effect's footprint (Effects/NoviceGuide/FengQiang:
   24 long on its local x, 0.6 thick, turned by (0, 90, 0)): 0.6 across the
   sea's x and 24 along its z, written as mirror x by mirror y. Layer
   RaycastMap2D is in every wall mask, so the wall stops ships and cuts sight.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

WALLS = 7
WALL_SIZE = '0.6,24'
# Parked: 500 units west of every map's corner, one beside the other.
PARK_X = -500
PARK_STEP = 30

SCENERY = {
    'GameScene': [
        ('Island_Center', '128,0,80', '0,0,0', '2,1,2', 'Model/Scene/Island', 'Default', 'scene_root'),
        ('Lighthouse', '128,0,100', '0,0,0', '1,2,1', 'Model/Scene/Lighthouse', 'Default', ''),
    ],
    # The decorations of the archipelago and the storm sea stand on their maps' walls, never where ships sail.
    'GameScene2': [
        ('Island_West', '84,0,102', '0,20,0', '1.5,1,1.5', 'Model/Scene/Island', 'Default', 'scene_root'),
        ('Island_East', '172,0,58', '0,200,0', '1.5,1,1.5', 'Model/Scene/Island', 'Default', 'scene_root'),
        ('Lighthouse', '122,0,117', '0,0,0', '1,2,1', 'Model/Scene/Lighthouse', 'Default', ''),
        ('Buoy_Red', '40,0,20', '0,0,0', '0.5,0.5,0.5', 'Model/Scene/Buoy', 'Water', ''),
        ('Buoy_Blue', '216,0,140', '0,0,0', '0.5,0.5,0.5', 'Model/Scene/Buoy', 'Water', ''),
    ],
    'GameScene3': [
        ('Island_North', '78,0,90', '0,45,0', '2,1,2', 'Model/Scene/Island', 'Default', 'scene_root'),
        ('Island_South', '178,0,70', '0,-30,0', '2,1,2', 'Model/Scene/Island', 'Default', 'scene_root'),
        ('Reef_West', '86,0,14', '0,0,0', '1,1,1', 'Model/Scene/Reef', 'Water', 'scene_root'),
        ('Reef_East', '170,0,146', '0,180,0', '1,1,1', 'Model/Scene/Reef', 'Water', 'scene_root'),
        ('Lighthouse', '78,0,90', '0,90,0', '1,2,1', 'Model/Scene/Lighthouse', 'Default', ''),
        ('Buoy_Red', '40,0,20', '0,0,0', '0.5,0.5,0.5', 'Model/Scene/Buoy', 'Water', ''),
        ('Buoy_Blue', '216,0,140', '0,0,0', '0.5,0.5,0.5', 'Model/Scene/Buoy', 'Water', ''),
    ],
    'NoviceGuide': [
        ('Island_Harbour', '60,0,60', '0,0,0', '2,1,2', 'Model/Scene/Island', 'Default', 'scene_root'),
    ] + [
        # Mirror-space objects: the position's x and y are the mirror space's, z its depth.
        (f'FengQiang_{k}', f'{PARK_X},{k * PARK_STEP},-1', '0,0,0', '1,1,1', 'UI/Prefab/RoleMirror/FengQiang',
         'Default', '') for k in range(WALLS)
    ],
}


def scene_list(scene, entries):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             f'<!-- Static scenery of "{scene}", placed by the loading window. -->', '<Scene>']
    for name, pos, rot, scale, path, layer, parent in entries:
        lines.append(f'  <Scenode 名字="{name}" 位置="{pos}" 旋转="{rot}" 缩放="{scale}" 路径="{path}" '
                     f'所属层="{layer}" 父物体="{parent}"/>')
    lines.append('</Scene>')
    return '\n'.join(lines) + '\n'


def wall_template():
    return ('<!-- A barrier wall of the tutorial as a blocking body of the mirror space; '
            'written by tools/mapgen/scenes.py. -->\n'
            '<GameObject name="FengQiang">\n'
            '  <Transform position="0,0,0" euler="0,0,0" scale="1,1,1"/>\n'
            f'  <Component type="MirrorWallBody"><Field name="Layer" value="RaycastMap2D"/>'
            f'<Field name="Size" value="{WALL_SIZE}"/></Component>\n'
            '</GameObject>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def main():
    root = sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else ROOT
    data = os.path.join(root, 'data')
    for scene, entries in SCENERY.items():
        write(os.path.join(data, 'TxtTable', 'Scenes', scene + '.xml'), scene_list(scene, entries))
    write(os.path.join(data, 'UI', 'Prefab', 'RoleMirror', 'FengQiang.xml'), wall_template())
    print(f'{len(SCENERY)} scene lists, 1 template')


if __name__ == '__main__':
    main()
