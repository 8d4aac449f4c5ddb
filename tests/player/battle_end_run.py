#!/usr/bin/python3
"""Player test of a battle's end: the real client in a window under Xvfb, real input.

The road: log in, close the notice, queue a 1V1 quick match and, in the battle, end it with the
tester's key for a blue defeat (keypad 5 with --developer); the player's seat sails for red, so the
result window shows a victory and
the reward the lobby grants, then asks for a touch; the touch takes the player back to the harbour,
whose coin counter holds the reward. Each leg checks what the screen shows (the interface report and
the X server's picture), so a window that stays open or a placeholder text fails it.

Usage: battle_end_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from battle_run import RELAY, log_in, queue  # noqa: E402
from harbour_run import Road, close_notice, coins  # noqa: E402
from harness import check  # noqa: E402

# The test lobby pays 100 coins and 50 experience for a win.
WIN_GOLD, WIN_EXP = 100, 50
FINISH = "BattleFinish"
state = {}


def note_coins(s):
    state["coins"] = coins(s.report())


def finish_shown(r, name):
    """The result window's drawn graphics at `name` or below it."""
    return [g for g in r.visible() if "/%s/" % FINISH in g["path"] and
            (g["path"].endswith("/" + name) or "/%s/" % name in g["path"])]


def blue_defeat(s):
    s.key("KP_5")
    r = s.wait_for(lambda r: r.window_open(FINISH) and finish_shown(r, "Victory"), "the result window's victory",
                   timeout=30)
    check(not finish_shown(r, "Defeat"), "the result window shows a defeat beside the victory")
    check(any(g.get("text") == "胜利" for g in finish_shown(r, "Word")), "the victory banner does not read 胜利")
    check(not r.window_open("NRightDown") and not r.has("NRightDown/Obj/USParent/Slot0/Btn"),
          "the skill panel stays over the result")


def reward(s):
    r = s.wait_for(lambda r: any(g.get("text") == "点击屏幕继续" for g in r.visible()), "the touch tip", timeout=30)
    gold = finish_shown(r, "Gold")
    exp = finish_shown(r, "Exp")
    check(gold and gold[0].get("text") == str(WIN_GOLD), "the reward's gold reads %r" % (gold and gold[0].get("text")))
    check(exp and exp[0].get("text") == str(WIN_EXP), "the reward's experience reads %r" % (exp and exp[0].get("text")))


def touch(s):
    s.click(s.width / 2, s.height / 2)
    r = s.wait_for(lambda r: r.window_open("MainIslands") and not r.window_open("LoadingWindow") and
                   r.has("NormalModeObj/Role/UserName"), "the harbour after the touch", timeout=120)
    check(not r.window_open(FINISH) and not finish_shown(r, "MaskTip"), "the result window stays over the harbour")
    r = s.wait_for(lambda r: r.buildings, "the islands' buildings on screen", timeout=20)
    # The islands are drawn, not only their name plates over a black world.
    ground = s.screenshot().crop(300, 420, 1000, 490).mean()
    check(sum(ground) / 3 > 60, "the islands are not drawn below the name plates: mean colour %s" % (ground,))
    # The lobby heard of the win: its reply's role record carries the reward.
    r = s.wait_for(lambda r: coins(r) == state["coins"] + WIN_GOLD, "the reward in the coin counter", timeout=20)


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    relay = subprocess.Popen(["/usr/bin/python3", RELAY, "--quorum", "1"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = relay.stdout.readline()
        if not line.startswith("READY "):
            print("the test relay did not start: %r" % line)
            return 2
        center = line.split()[1].split("=")[1]
        with harness.Session(naval, lobby_args=["--veteran"], client_args=["--center-port", center, "--developer"],
                             device_id="player-battle-end", timeout=300) as s:
            road = Road(s, shots)
            legs = (("01-log-in", log_in), ("02-close-notice", lambda s: (close_notice(s), note_coins(s))),
                    ("03-queue", queue), ("04-blue-defeat", blue_defeat), ("05-reward", reward),
                    ("06-touch-to-the-harbour", touch))
            for name, fn in legs:
                if not road.leg(name, lambda fn=fn: fn(s)):
                    break
            print("%d passed, %d failed" % (len(road.passed), len(road.failed)))
            if road.failed:
                s.failed = True
                print("client log tail:\n" + s.log()[-3000:])
            return 1 if road.failed else 0
    finally:
        relay.terminate()
        relay.wait(10)


if __name__ == "__main__":
    sys.exit(main())
