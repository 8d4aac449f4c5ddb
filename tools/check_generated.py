#!/usr/bin/python3
"""Fails when a generated data file differs from what its generator writes now.

Runs the map, table and art generators into a temporary folder and compares every file they write with the
committed one in data/. Also fails when an effect that the action sources, the buff table or the effect table
names has no template under data/Effects.
"""

import filecmp
import glob
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATORS = ['tools/mapgen/mapgen.py', 'tools/mapgen/scenes.py', 'tools/tables/sample_game.py', 'tools/art/harbour_sprites.py',
              'tools/art/battle_models.py', 'tools/art/battle_scene.py', 'tools/art/battle_sprites.py',
              'tools/art/battle_bars.py', 'tools/art/battle_hud.py',
              'tools/art/guide_windows.py',
              'tools/art/battle_result.py',
              'tools/art/battle_team.py', 'tools/art/battle_store.py', 'tools/art/battle_effects.py',
              'tools/art/capture_view.py']
EFFECT_EXTENSIONS = ('.xml', '.glb')


def named_effects():
    """(effect name, where) for every effect the sample content plays, looked up as "Effects/" + name."""
    found = []

    def walk(node, where):
        if isinstance(node, dict):
            for key, value in node.items():
                # effectName, hitedEffect, effect, KeepEff, StartEff, ghostEff, uiEff, ...
                if isinstance(value, str) and value and 'eff' in key.lower():
                    found.append((value, f'{where} {key}'))
                walk(value, where)
        elif isinstance(node, list):
            for value in node:
                walk(value, where)

    for path in sorted(glob.glob(os.path.join(ROOT, 'tools', 'action-config', 'sources', '*.json'))):
        with open(path, encoding='utf-8') as fh:
            walk(json.load(fh), os.path.relpath(path, ROOT))
    with open(os.path.join(ROOT, 'data', 'TxtTable', 'Effect.txt'), encoding='utf-8') as fh:
        rows = [line.rstrip('\n').split('\t') for line in fh if line.strip()]
    column = rows[1].index('Effect_Path')
    for row in rows[2:]:
        path = row[column]
        if not path.startswith('Effects/'):
            found.append((path, f'Effect.txt row {row[0]} (not under Effects/)'))
        else:
            found.append((path[len('Effects/'):], f'Effect.txt row {row[0]}'))
    return found


def missing_effects(root):
    missing = []
    for name, where in named_effects():
        base = os.path.join(root, 'data', 'Effects', name)
        if not any(os.path.isfile(base + ext) for ext in EFFECT_EXTENSIONS):
            missing.append(f'{name} ({where})')
    return sorted(set(missing))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for g in GENERATORS:
            subprocess.run([sys.executable, os.path.join(ROOT, g), '--root', tmp], check=True,
                           stdout=subprocess.DEVNULL)
        stale = []
        for folder, _, files in os.walk(os.path.join(tmp, 'data')):
            for f in files:
                fresh = os.path.join(folder, f)
                committed = os.path.join(ROOT, os.path.relpath(fresh, tmp))
                if not os.path.exists(committed) or not filecmp.cmp(fresh, committed, shallow=False):
                    stale.append(os.path.relpath(committed, ROOT))
        if stale:
            sys.exit('stale generated files (rerun the generators): ' + ', '.join(sorted(stale)))
    missing = missing_effects(ROOT)
    if missing:
        sys.exit('effects without a template under data/Effects (add them to tools/art/battle_effects.py): ' +
                 ', '.join(missing))
    print('generated data is up to date')


if __name__ == '__main__':
    main()
