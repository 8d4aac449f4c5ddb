#!/usr/bin/python3
"""Player test of two battles in one client: the real client in a window under Xvfb, real input.

The road: log in, close the notice, queue a 1V1 quick match; in the first battle, note how it
starts (its clock, the bars over the units in view, the gold, the kill counts and the windows) and
what the bag holds, sell the ship's gun, and let the battle play to its own end: from then on the
test relay makes its frames many times faster than real time, so the soldier waves, the towers and
at last a base fall within a minute. The result window shows the victory or the defeat and
asks for a touch, which takes the player back to the harbour. Then a second quick match from the
harbour, at the real pace again: that battle must start as the first did, with nothing of the first left
in it: its clock from the start, no soldiers out yet, the same heroes' and buildings' bars, the
starting gold, the gun back in the bag, the kill counts at 0, and no death window, result window or
kill feed. No developer key is pressed.

Usage: two_battles_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from battle_end_run import FINISH, GUN, finish_shown, own_bar, sell_the_guns  # noqa: E402
from battle_run import bag_icons, close_store, open_store  # noqa: E402
from harness import Road, TestRelay, check, close_notice, queue_quick_match  # noqa: E402

# The relay's frame period in milliseconds once the first battle has been looked at (real battles:
# 33.3): the client catches up on the frames it is behind by several a step, so the battle runs
# some ten times faster.
FAST_FRAME_MS = 2
REAL_FRAME_MS = 1000.0 / 30
# How far into its clock the second battle may be when its HUD is first seen: well before the 30th
# second, when the first soldiers and monsters come out and the first pay reaches the purse.
START_SLACK_SECONDS = 15
# The gold a hero starts a battle with (the Global table's NormalCoinSystem).
STARTING_GOLD = 600
TOUCH_TIP = "点击屏幕继续"
state = {}


def clock(r):
    """The battle clock over the HUD, in seconds (its text reads minutes:seconds)."""
    found = r.find("TimerText")
    check(found, "no battle clock on the HUD")
    m = re.fullmatch(r"\s*(\d+):(\d+)\s*", found[0].get("text", ""))
    check(m, "the battle clock reads %r" % found[0].get("text"))
    return int(m.group(1)) * 60 + int(m.group(2))


def bars(r):
    """The units' health bars drawn over the sea in view, counted by the unit's kind."""
    out = {}
    for g in r.visible():
        m = re.search(r"/TopBar_([A-Za-z]+)[^/]*/.*HpBar/Normal/Fill$", g["path"])
        if m:
            out[m.group(1)] = out.get(m.group(1), 0) + 1
    return out


def icons(r, prefabs):
    """The minimap's icons of the whole battle whose prefab is one of `prefabs`, counted by icon."""
    out = {}
    for g in r.visible():
        parts = g["path"].split("/")
        if "/MiniMap/" in g["path"] and parts[-1].replace("(Clone)", "") in prefabs:
            out[g.get("sprite")] = out.get(g.get("sprite"), 0) + 1
    return out


def buildings(r):
    return icons(r, ("ZhuchengPrefab", "PaotaiPrefab", "BingyingPrefab"))


def soldiers(r):
    """Both sides' soldiers and the wild monsters (the first come 30 s into a battle)."""
    return icons(r, ("SoldierPrefab",))


def gold(r):
    found = r.find("GoldImage/GoldText")
    text = found[0].get("text") if found else None
    check(text is not None and text.strip().isdigit(), "the gold counter reads %r" % text)
    return int(text)


def counts(r):
    """The kill, death and assist counts of the HUD."""
    out = {}
    for name in ("KillText", "DeathText", "AssistText", "Killnum", "BeKillnum"):
        found = r.find(name, visible_only=False)
        if found and "text" in found[0]:
            out[name] = found[0]["text"]
    return out


def bag(s):
    open_store(s)
    icons = bag_icons(s.report())
    close_store(s)
    return icons


def start_of(s):
    """What a battle shows as it starts: once its buildings, raised in its first frames, are on the
    minimap (the battle begins only as the loading window goes, so the first look may precede them)."""
    r = s.wait_for(lambda r: own_bar(r) and r.has("TimerText") and buildings(r),
                   "the own ship's bar, the clock and the buildings", timeout=60)
    return {"clock": clock(r), "bars": bars(r), "buildings": buildings(r), "soldiers": soldiers(r),
            "gold": gold(r), "counts": counts(r), "windows": sorted(r.open_windows)}


def first_battle(s):
    queue_quick_match(s)
    state["first"] = start_of(s)
    check(state["first"]["clock"] <= START_SLACK_SECONDS, "the first battle is seen at %d s of its clock" %
          state["first"]["clock"])
    check(not state["first"]["soldiers"], "soldiers are out as the first battle starts: %s" %
          state["first"]["soldiers"])
    state["bag"] = bag(s)
    check(GUN in state["bag"], "the ship carries no %s: %s" % (GUN, state["bag"]))
    # The sale changes the bag and the purse: the second battle must not inherit either.
    before = gold(s.report())
    sell_the_guns(s)
    after = gold(s.report())
    check(after > before, "selling the gun paid nothing: %d gold, then %d" % (before, after))
    state["relay"].period(FAST_FRAME_MS)


def to_its_end(s):
    seen = {"clock": 0, "soldiers": 0, "buildings": None}

    def ended(r):
        if r.window_open(FINISH) and (finish_shown(r, "Victory") or finish_shown(r, "Defeat")):
            return True
        if r.has("TimerText") and r.window_open("MiniMap"):
            try:
                seen["clock"] = max(seen["clock"], clock(r))
            except harness.Failure:
                pass
            seen["soldiers"] = max(seen["soldiers"], sum(soldiers(r).values()))
            seen["buildings"] = buildings(r)
        return False

    s.wait_for(ended, "a base to fall and the result window", timeout=240)
    state["relay"].period(REAL_FRAME_MS)
    state["played"] = dict(seen)
    print("first battle: at its start %s; last seen %s" % (state["first"], seen))
    # The first battle moved on: its clock ran minutes, soldiers came out, buildings fell.
    check(seen["clock"] >= 60, "the first battle ended after %d s of its clock" % seen["clock"])
    check(seen["soldiers"] > 0, "no soldier was ever seen in the first battle")
    check(seen["buildings"] != state["first"]["buildings"],
          "the first battle ended with the buildings it started with: %s" % seen["buildings"])
    s.wait_for(lambda r: any(g.get("text") == TOUCH_TIP for g in r.visible()), "the touch tip", timeout=30)


def back_to_the_harbour(s):
    s.click(s.width / 2, s.height / 2)
    r = s.wait_for(lambda r: r.window_open("MainIslands") and not r.window_open("LoadingWindow") and
                   r.has("NormalModeObj/Role/UserName"), "the harbour after the touch", timeout=120)
    check(not r.window_open(FINISH), "the result window stays over the harbour")
    check(not r.has("TimerText"), "the battle clock is drawn over the harbour")
    check(not bars(r), "units' bars are drawn over the harbour: %s" % bars(r))


def second_battle(s):
    queue_quick_match(s)
    second = start_of(s)
    first = state["first"]
    check(second["clock"] <= START_SLACK_SECONDS,
          "the second battle's clock starts at %d s: the first ran to %d s" % (second["clock"],
                                                                               state["played"]["clock"]))
    print("second battle: at its start %s" % second)
    check(not second["soldiers"], "soldiers are out as the second battle starts: %s" % second["soldiers"])
    check(second["buildings"] == first["buildings"],
          "the second battle starts with the buildings %s, the first with %s" % (second["buildings"],
                                                                                first["buildings"]))
    check(second["bars"] == first["bars"], "the second battle starts with the bars %s, the first with %s" %
          (second["bars"], first["bars"]))
    check(second["gold"] == first["gold"] == STARTING_GOLD, "the second battle starts with %d gold, the first "
          "with %d, not %d" % (second["gold"], first["gold"], STARTING_GOLD))
    check(second["counts"] == first["counts"], "the second battle's counts %s, the first's %s" %
          (second["counts"], first["counts"]))
    check(second["windows"] == first["windows"], "the second battle opens %s, the first opened %s" %
          (second["windows"], first["windows"]))
    r = s.report()
    for left in ("Death", FINISH, "Kill_Tip"):
        check(not any(("/%s/" % left) in g["path"] for g in r.visible()), "the first battle's %s is drawn" % left)
    icons = bag(s)
    check(icons == state["bag"], "the second battle's bag %s, the first started with %s" % (icons, state["bag"]))


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    try:
        relay = state["relay"] = TestRelay(quorum=1)
    except harness.Failure as e:
        print(e)
        return 2
    with relay, harness.Session(naval, lobby_args=["--veteran"], client_args=["--center-port", relay.center],
                                device_id="player-two-battles", timeout=600) as s:
        road = Road(s, shots)
        road.walk((("01-log-in", lambda s: harness.log_in(s, timeout=180)),
                   ("02-close-notice", close_notice), ("03-first-battle", first_battle),
                   ("04-to-its-end", to_its_end), ("05-back-to-the-harbour", back_to_the_harbour),
                   ("06-second-battle", second_battle)))
        return road.summary()


if __name__ == "__main__":
    start = time.monotonic()
    code = main()
    print("two battles: %.0f s" % (time.monotonic() - start))
    sys.exit(code)
