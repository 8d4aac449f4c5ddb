#!/usr/bin/python3
"""Player test of the local battle against robots in a window (`naval --local-battle 1`).

The road: the battle's screen shows the whole HUD (the store button and the left-up panel, the
team bar, the score and the clock, the kill feed loaded, the skill panel and the minimap); the
developer key that defeats the blue camp ends the battle; the result window shows its touch tip,
and a real touch on it ends the run with the battle's summary.

Usage: local_battle_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road  # noqa: E402
from harness import check  # noqa: E402

TOUCH_TIP = "点击屏幕继续"


def loaded(r, name):
    return name in r.open_windows or name in r.data["windows"].get("hidden", [])


def hud(s):
    r = s.wait_for(lambda r: r.window_open("NRightDown") and r.has("RightUp/Score/TimerText"), "the battle HUD")
    check(r.has("LeftUp/GoldImage/Image"), "no store button")
    check(r.text_of("LeftUp/GoldImage/GoldText").isdigit(), "the store button shows no gold")
    check(any("/TopUI/ICONList_0/" in g["path"] for g in r.visible()), "no own team in the team bar")
    check(any("/TopUI/ICONList_1/" in g["path"] for g in r.visible()), "no enemy team in the team bar")
    # The team bar stays clear of the score board and the minimap: nothing there is hidden.
    heads = [g for g in r.visible() if "/TopUI/ICONList_" in g["path"]]
    for other in ("RightUp/Score", "MiniMap/Mask/Image"):
        frame = r.one(other)["drawn"]
        covered = [g["path"] for g in heads if harness.overlap(g["drawn"], frame)]
        check(not covered, "the team bar covers %s: %s" % (other, covered[:3]))
    check(r.text_of("RightUp/Score/Killnum").isdigit(), "no score")
    check(":" in r.text_of("RightUp/Score/TimerText"), "no clock")
    check(loaded(r, "Kill_Tip"), "the kill feed is not loaded")
    check(loaded(r, "Death"), "the death window is not loaded")
    check(r.has("NRightDown/Obj/USParent/Slot0/Btn"), "no skill panel")
    check(r.window_open("MiniMap"), "no minimap")
    # The clock runs: the battle is being played, not a still picture.
    first = r.text_of("RightUp/Score/TimerText")
    s.wait_for(lambda r: r.has("RightUp/Score/TimerText") and r.text_of("RightUp/Score/TimerText") != first,
               "the clock to move")


def end_battle(s):
    s.key("KP_5")
    r = s.wait_for(lambda r: r.window_open("BattleFinish") and TOUCH_TIP in r.texts(), "the result window's tip",
                   timeout=60)
    check(r.find("BattleFinish/MaskBtn", False), "the result window takes no touch")


def touch_result(s):
    x0, y0, x1, y1 = s.report().one("BattleFinish/MaskBtn", False)["rect"]
    s.click((x0 + x1) / 2, (y0 + y1) / 2)
    try:
        s.client.wait(30)
    except Exception:
        raise harness.Failure("the run goes on after the result window's touch")
    check(s.client.returncode == 0, "the run ended with %s" % s.client.returncode)
    log = s.log()
    check("the result window was touched" in log, "the log does not tell of the touch")
    check("blue base destroyed" in log, "the summary does not give the result")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, client_args=["--local-battle", "1", "--developer"], device_id="player-local",
                         timeout=300) as s:
        road = Road(s, shots)
        legs = (("01-hud", hud), ("02-end-battle", end_battle))
        for name, fn in legs:
            if not road.leg(name, lambda fn=fn: fn(s)):
                break
        # The last leg closes the window: no screenshot after it.
        if not road.failed:
            try:
                touch_result(s)
                road.passed.append("03-touch-result")
                print("ok   03-touch-result")
            except harness.Failure as e:
                road.failed.append("03-touch-result")
                print("FAIL 03-touch-result: %s" % e)
        print("%d passed, %d failed" % (len(road.passed), len(road.failed)))
        if road.failed:
            print("client log tail:\n" + s.log()[-3000:])
        return 1 if road.failed else 0


if __name__ == "__main__":
    sys.exit(main())
