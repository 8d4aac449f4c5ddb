"""Player test of the kill feed's capture tip in an ordinary local battle (`naval --local-battle 1`).

The road: the battle's HUD shows; a side takes a tower point in the course of the battle, and the
kill feed tells it with its capture face (the capturer's portrait beside the taken-point mark), not
the hero kill's two portraits; after its time the tip goes again, and the battle plays on.

The client runs with `--time-scale 8`: every drawn frame steps eight logic frames, so the first
capture comes within a minute while the tip stays up long enough to be seen.

Usage: capture_tip_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, check  # noqa: E402

TIME_SCALE = 8
CAPTURER = "Kill_Tip/Kill_Tip_Occupy/Capturer/Face"
TAKEN = "Kill_Tip/Kill_Tip_Occupy/Result"
HERO_TIP = "Kill_Tip/Kill_Tip_Hero/Killer/Face"
state = {}


def hud(s):
    s.wait_for(lambda r: r.window_open("NRightDown") and r.has("RightUp/Score/TimerText"), "the battle HUD",
               timeout=120)


def capture_told(s):
    r = s.wait_for(lambda r: r.has(CAPTURER) and r.has(TAKEN), "a capture told in the kill feed", timeout=300)
    face = r.one(CAPTURER)
    check(str(face.get("sprite", "")).startswith("icon_"), "the capture tip shows no portrait: %s" % face)
    check(not r.has(HERO_TIP), "the capture tip is drawn over a hero kill's portraits")
    state["told_at"] = r.data["time"]


def tip_goes(s):
    r = s.wait_for(lambda r: not r.has(CAPTURER), "the capture tip to go", timeout=60)
    check(r.data["time"] > state["told_at"], "the battle's time stood still while the tip showed")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, client_args=["--local-battle", "1", "--room-id", "24", "--time-scale",
                                             str(TIME_SCALE)], device_id="player-capture", timeout=600) as s:
        road = Road(s, shots)
        road.walk((("01-hud", hud), ("02-capture-told", capture_told), ("03-tip-goes", tip_goes)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
