#!/usr/bin/python3
"""Plays robot-only local battles to their end, several rooms per war level,
and prints how they went: hero deaths and battle minutes (min / avg / max)
and the wins of each side, one row per level, then the rooms outside the
aims (deaths, minutes, a battle without a fallen base).

Usage: battle-balance.py [--naval BIN] [--data DIR] [--levels 1,3,4]
                         [--rooms N] [--first R] [-j N] [--rows]

Each battle is `naval --headless --local-battle L --room-id R --frames 0
--census`; rooms are R, R+1, ... R+N-1 on every level. --rows also prints one
line per battle. Exits with 1 when a battle fails to run.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_RATE = 30
# The aims of a battle worth watching.
DEATHS_AIM = (8, 40)
MINUTES_AIM = (5, 15)
WIN_SHARE_AIM = 0.70

SUMMARY = re.compile(r"naval: local battle on war level (\d+), room (\d+): (\d+) frames.*, (\w+ base destroyed|no base destroyed)$")
DEATHS = re.compile(r"^census: hero deaths (\d+)$")


def play(naval, data, level, room):
    cmd = [naval, "--headless", "--local-battle", str(level), "--room-id", str(room), "--frames", "0",
           "--census", "--data", data]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    frames, end, deaths = None, None, None
    for line in done.stdout.splitlines():
        m = SUMMARY.search(line)
        if m:
            frames, end = int(m.group(3)), m.group(4)
        m = DEATHS.search(line.strip())
        if m:
            deaths = int(m.group(1))
    if frames is None or deaths is None:
        tail = "\n".join(done.stdout.splitlines()[-5:])
        raise RuntimeError(f"level {level} room {room}: no summary or census (exit {done.returncode}):\n{tail}")
    # "red base destroyed" means blue won.
    if end.startswith("red base destroyed"):
        winner = "blue"
    elif end.startswith("blue base destroyed"):
        winner = "red"
    else:
        winner = None
    return {"level": level, "room": room, "frames": frames, "deaths": deaths, "winner": winner}


def triple(values, fmt):
    if not values:
        return "-"
    return f"{fmt(min(values))} / {fmt(sum(values) / len(values))} / {fmt(max(values))}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--naval", default=os.path.join(ROOT, "build", "pinned", "apps", "naval", "naval"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--levels", default="1,3,4")
    ap.add_argument("--rooms", type=int, default=20)
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("-j", type=int, default=4, help="battles at once (at most 4)")
    ap.add_argument("--rows", action="store_true")
    a = ap.parse_args()
    if not os.access(a.naval, os.X_OK):
        sys.exit(f"battle-balance: no naval program at {a.naval} (build it, or give --naval)")
    levels = [int(x) for x in a.levels.split(",") if x]
    jobs = [(lv, r) for lv in levels for r in range(a.first, a.first + a.rooms)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(a.j, 4))) as pool:
        futures = [pool.submit(play, a.naval, a.data, lv, r) for lv, r in jobs]
        try:
            for i, f in enumerate(concurrent.futures.as_completed(futures), 1):
                results.append(f.result())
                print(f"\r{i}/{len(jobs)} battles", end="", file=sys.stderr, flush=True)
        except RuntimeError as e:
            print(file=sys.stderr)
            sys.exit(f"battle-balance: {e}")
    print(file=sys.stderr)
    results.sort(key=lambda x: (x["level"], x["room"]))

    def minutes(x):
        return x["frames"] / FRAME_RATE / 60

    print(f"{'level':>5} {'rooms':>5}  {'deaths min/avg/max':<22} {'minutes min/avg/max':<24} "
          f"{'red':>4} {'blue':>4} {'none':>4}")
    outside = []
    for lv in levels:
        rows = [x for x in results if x["level"] == lv]
        wins = {"red": 0, "blue": 0, None: 0}
        for x in rows:
            wins[x["winner"]] += 1
            if not (DEATHS_AIM[0] <= x["deaths"] <= DEATHS_AIM[1] and
                    MINUTES_AIM[0] <= minutes(x) <= MINUTES_AIM[1] and x["winner"]):
                outside.append(x)
        print(f"{lv:>5} {len(rows):>5}  {triple([x['deaths'] for x in rows], lambda v: f'{v:.1f}'):<22} "
              f"{triple([minutes(x) for x in rows], lambda v: f'{v:.1f}'):<24} "
              f"{wins['red']:>4} {wins['blue']:>4} {wins[None]:>4}")
        if rows and max(wins["red"], wins["blue"]) > WIN_SHARE_AIM * len(rows):
            print(f"      level {lv}: one side wins more than {WIN_SHARE_AIM:.0%}")
    print(f"outside {DEATHS_AIM[0]}-{DEATHS_AIM[1]} deaths, {MINUTES_AIM[0]}-{MINUTES_AIM[1]} minutes "
          f"or without a winner: {len(outside)} of {len(results)}")
    shown = results if a.rows else outside
    for x in shown:
        print(f"  level {x['level']} room {x['room']:>5}: {x['deaths']:>3} deaths, {minutes(x):5.1f} min, "
              f"winner {x['winner'] or 'none'}")


if __name__ == "__main__":
    main()
