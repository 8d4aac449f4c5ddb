#!/usr/bin/python3
"""Fails when a generated data file differs from what its generator writes now.

Runs the map, table and art generators into a temporary folder and compares every file they write with the
committed one in data/.
"""

import filecmp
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
              'tools/art/battle_team.py', 'tools/art/battle_store.py']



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
        print('generated data is up to date')


if __name__ == '__main__':
    main()
