#!/usr/bin/python3
"""Player test of the tutorial's first steps: a new role in the real client's window under Xvfb.

The road: the new role is sent to the tutorial battle; a slow player reads each dialogue for a
few seconds before touching it away; the dialogue that says to drag the stick at the lower left
finds it drawn there (faded while the tutorial holds it); once the guide lets go, the stick takes
the player's drag and the first goal's step begins. Each leg checks what the screen shows.

Usage: tutorial_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harbour_run import Road  # noqa: E402
from harness import check  # noqa: E402

# A slow player reads a dialogue this long before touching it (its button works after 3.5 s).
READ_SECONDS = 5.0
STICK = "NRightDown/Obj/MoveJoy/Root/BgImg"


def centre(g):
    x0, y0, x1, y1 = g["rect"]
    return (x0 + x1) / 2, (y0 + y1) / 2


def dialogue_text(r):
    texts = [g.get("text", "") for g in r.visible() if "/NoviceGuide/" in "/" + g["path"] and g.get("text")]
    return [t for t in texts if t not in ("点击继续",)]


def enter_tutorial(s):
    # The banner types its line one character after the other.
    r = s.wait_for(lambda r: r.scene == "NoviceGuide" and r.window_open("NoviceGuide") and
                   any("新手教学" in t and t.endswith("。") for t in dialogue_text(r)),
                   "the tutorial's first dialogue, typed out", timeout=300)
    check(not any("{" in t or "Tips_" in t for t in r.texts()), "a raw placeholder on the screen: %s" % r.texts())


def read_and_touch(s, r):
    time.sleep(READ_SECONDS)
    box = max((g for g in r.visible() if "/NoviceGuide/" in "/" + g["path"]),
              key=lambda g: (g["rect"][2] - g["rect"][0]) * (g["rect"][3] - g["rect"][1]))
    s.click(*centre(box))


def second_dialogue(s):
    first = dialogue_text(s.report())
    read_and_touch(s, s.report())
    r = s.wait_for(lambda r: r.window_open("NoviceGuide") and dialogue_text(r) and dialogue_text(r) != first,
                   "the second dialogue", timeout=30)
    check(any("摇杆" in t for t in dialogue_text(r)), "the second dialogue reads %s" % dialogue_text(r))
    stick = r.one(STICK)
    x, y = centre(stick)
    check(x < s.width / 3 and y > s.height / 2, "no stick at the lower left: %s" % stick["rect"])
    check(stick["alpha"] < 1.0, "the held stick is not shown faded")


def stick_takes_the_drag(s):
    read_and_touch(s, s.report())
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


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, device_id="player-tutorial", timeout=540) as s:
        road = Road(s, shots)
        for name, fn in (("01-enter-tutorial", enter_tutorial), ("02-second-dialogue", second_dialogue),
                         ("03-stick-takes-the-drag", stick_takes_the_drag)):
            if not road.leg(name, lambda fn=fn: fn(s)):
                break
        print("%d passed, %d failed" % (len(road.passed), len(road.failed)))
        if road.failed:
            print("client log tail:\n" + s.log()[-3000:])
        return 1 if road.failed else 0


if __name__ == "__main__":
    sys.exit(main())
