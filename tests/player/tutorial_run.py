#!/usr/bin/python3
"""Player test of the tutorial: a new role in the real client's window under Xvfb, to its end.

The road: the new role is sent to the tutorial battle; a slow player reads each dialogue for a
few seconds before touching it away; the dialogue that says to drag the stick at the lower left
finds it drawn there (faded while the tutorial holds it); once the guide lets go, the stick takes
the player's drag and the first goal's step begins. Then the player leaves the ship where it is:
the guide waits at the goal while the tutorial's soldiers play the battle out; at its end the
guide stops with it (its windows close, the lobby hears once that the tutorial is done), the
result window shows the victory without a reward and asks for a touch, and the touch brings the
harbour back clean: no dialogue, highlight or battle panel over the islands, then or later.

The battle lasts about seven minutes of game time, so the client runs with a scaled clock
(`--time-scale`): in a window every drawn frame advances by the real time it took, times the
scale. The battle is stepped in whole logic frames whatever the clock and is not relayed, and the
guide's timers read the same clock, so the road is the one a player meets, only shorter. The slow
player's reading times are game time.

Usage: tutorial_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, centre, check  # noqa: E402

TIME_SCALE = 10
# A slow player reads a dialogue this long (game seconds) before touching it (its button works
# after 3.5 s).
READ_SECONDS = 10.0
STICK = "NRightDown/Obj/MoveJoy/Root/BgImg"
FINISH = "BattleFinish"
GUIDE_WINDOWS = ("NoviceGuide", "NoviceGuideSign")
BATTLE_WINDOWS = ("NRightDown", "LeftUp", "Death", "RightUp", "TopUI", "MiniMap", "Store")
TOUCH_TIP = "点击屏幕继续"
state = {}


def dialogue_text(r):
    texts = [g.get("text", "") for g in r.visible() if "/NoviceGuide/" in "/" + g["path"] and g.get("text")]
    return [t for t in texts if t not in ("点击继续",)]


def guide_drawn(r):
    return [g["path"] for g in r.visible() if any("/%s/" % w in "/" + g["path"] for w in GUIDE_WINDOWS)]


def enter_tutorial(s):
    # The banner types its line one character after the other; the loading window, which counts
    # its bar a step a drawn frame, goes on a scaled clock only after the dialogue has come.
    r = s.wait_for(lambda r: r.scene == "NoviceGuide" and r.window_open("NoviceGuide") and
                   not r.window_open("LoadingWindow") and
                   any("新手教学" in t and t.endswith("。") for t in dialogue_text(r)),
                   "the tutorial's first dialogue, typed out", timeout=300)
    check(not any("{" in t or "Tips_" in t for t in r.texts()), "a raw placeholder on the screen: %s" % r.texts())


def read_and_touch(s):
    s.wait_game(READ_SECONDS)
    r = s.report()
    box = max((g for g in r.visible() if "/NoviceGuide/" in "/" + g["path"]),
              key=lambda g: (g["rect"][2] - g["rect"][0]) * (g["rect"][3] - g["rect"][1]))
    s.click(*centre(box))


def second_dialogue(s):
    first = dialogue_text(s.report())
    read_and_touch(s)
    r = s.wait_for(lambda r: r.window_open("NoviceGuide") and dialogue_text(r) and dialogue_text(r) != first,
                   "the second dialogue", timeout=30)
    check(any("摇杆" in t for t in dialogue_text(r)), "the second dialogue reads %s" % dialogue_text(r))
    stick = r.one(STICK)
    x, y = centre(stick)
    check(x < s.width / 3 and y > s.height / 2, "no stick at the lower left: %s" % stick["rect"])
    check(stick["alpha"] < 1.0, "the held stick is not shown faded")


def stick_takes_the_drag(s):
    read_and_touch(s)
    r = s.wait_for(lambda r: not r.window_open("NoviceGuide") and r.one(STICK)["alpha"] >= 0.99,
                   "the guide to let the stick go", timeout=30)
    x, y = centre(r.one(STICK))
    s.press(x, y)
    for i in range(1, 9):
        s.move(x + 8 * i, y - 8 * i)
        time.sleep(0.05)
    time.sleep(0.5)
    r = s.report()
    knob = centre(r.one(STICK + "/PointImg"))
    base = centre(r.one(STICK))
    s.release()
    check(knob[0] > base[0] + 15 and knob[1] < base[1] - 15, "the knob does not follow: %s, %s" % (knob, base))
    check("索引号 : 10" in s.log(), "the first goal's step did not begin")


def battle_ends(s):
    # The player sails no further: the guide waits at the first goal while the battle goes on to
    # its end (a base falls after some seven minutes of game time).
    steps = re.findall(r"索引号 : (\d+)", s.log())
    r = s.wait_for(lambda r: r.window_open(FINISH), "the tutorial battle's end", timeout=420)
    state["steps"] = steps
    log = s.log()
    check(re.findall(r"索引号 : (\d+)", log) == steps, "the guide moved on without the player: %s" %
          re.findall(r"索引号 : (\d+)", log)[len(steps):])
    check("the guide stops with it" in log, "the log does not tell that the guide stopped with its battle")
    check(log.count("SetNoviceStatusReq:1") == 1, "the tutorial's end is told %d times" %
          log.count("SetNoviceStatusReq:1"))
    r = s.wait_for(lambda r: TOUCH_TIP in r.texts(), "the result window's touch tip", timeout=30)
    check(any(g.get("text") == "胜利" for g in r.visible() if "/%s/Victory/" % FINISH in g["path"]),
          "the result window does not show the victory")
    check(not [g for g in r.visible() if "/%s/RewardObj" % FINISH in g["path"]],
          "the tutorial's result shows a reward")
    check(not any(r.window_open(w) for w in GUIDE_WINDOWS) and not guide_drawn(r),
          "the guide's windows stay over the result: %s" % guide_drawn(r)[:3])


def harbour_clean(r):
    check(not any(r.window_open(w) for w in GUIDE_WINDOWS + BATTLE_WINDOWS + (FINISH,)),
          "battle or guide windows open in the harbour: %s" % r.open_windows)
    check(not guide_drawn(r), "the guide is drawn over the islands: %s" % guide_drawn(r)[:3])
    check(not [g for g in r.visible() if "/NRightDown/" in g["path"]], "the skill panel is drawn over the islands")


def touch_to_the_harbour(s):
    x0, y0, x1, y1 = s.report().one("%s/MaskBtn" % FINISH, False)["rect"]
    s.click((x0 + x1) / 2, (y0 + y1) / 2)
    r = s.wait_for(lambda r: r.scene == "MainIslands" and r.window_open("MainIslands") and
                   not r.window_open("LoadingWindow") and r.has("NormalModeObj/Role/UserName"),
                   "the harbour after the touch", timeout=120)
    harbour_clean(r)
    s.wait_for(lambda r: r.buildings, "the islands' buildings on screen", timeout=20)
    ground = s.screenshot().crop(300, 420, 1000, 490).mean()
    check(sum(ground) / 3 > 60, "the islands are not drawn: mean colour %s" % (ground,))
    # Nothing of the guide comes after: a while later the islands are still clean.
    s.wait_game(8)
    harbour_clean(s.report())
    log = s.log()
    check(log.count("SetNoviceStatusReq:1") == 1, "the tutorial's end is told %d times" %
          log.count("SetNoviceStatusReq:1"))
    check(re.findall(r"索引号 : (\d+)", log) == state["steps"], "guide steps ran in the harbour: %s" %
          re.findall(r"索引号 : (\d+)", log)[len(state["steps"]):])
    heard = s.lobby_heard()
    check(len(re.findall(r"^NOVICE 1 role \d+$", heard, re.M)) == 1, "the lobby heard of the tutorial's end: %r" %
          heard[-300:])


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, device_id="player-tutorial", client_args=["--time-scale", str(TIME_SCALE)],
                         timeout=600) as s:
        road = Road(s, shots)
        road.walk((("01-enter-tutorial", enter_tutorial), ("02-second-dialogue", second_dialogue),
                   ("03-stick-takes-the-drag", stick_takes_the_drag), ("04-battle-ends", battle_ends),
                   ("05-touch-to-the-harbour", touch_to_the_harbour)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
