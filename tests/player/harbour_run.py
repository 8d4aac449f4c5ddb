#!/usr/bin/python3
"""Player test of the harbour: the real client in a window under Xvfb, real mouse and keys.

The road: log in, close the notice, open the tavern and go back to the islands.
Each leg checks what the screen shows (the client's interface report and the X server's
picture), so a window that stays open, a clipped row or a raw placeholder fails it.

Usage: harbour_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import check  # noqa: E402


class Road:
    """Runs legs in order and stops at the first that fails: later legs stand on earlier ones."""

    def __init__(self, session, shots):
        self.s, self.shots = session, shots
        self.passed, self.failed = [], []

    def leg(self, name, fn):
        start = time.monotonic()
        try:
            fn()
        except harness.Failure as e:
            self.shot(name + "-failed")
            self.failed.append(name)
            print("FAIL %s: %s" % (name, e))
            return False
        self.shot(name)
        self.passed.append(name)
        print("ok   %s (%.1f s)" % (name, time.monotonic() - start))
        return True

    def shot(self, name):
        image = self.s.screenshot(name + ".png")
        if self.shots:
            image.save_png(os.path.join(self.shots, name + ".png"))


def log_in(s):
    # A veteran role logs in by itself; the harbour's windows and the notice come up.
    r = s.wait_for(lambda r: r.window_open("MainIslands") and r.has("Notice/Mask/CloseBtn"),
                   "the harbour with the notice", timeout=120)
    check(r.with_text("公告"), "the notice has no title")
    check(any("Welcome" in t for t in r.texts()), "the notice shows no statement: %s" % r.texts())


def close_notice(s):
    s.click_at("Notice/Mask/CloseBtn")
    r = s.wait_for(lambda r: not r.window_open("Notice"), "the notice to close")
    check(not r.has("Notice/Mask"), "the notice is still drawn")
    check(r.has("NormalModeObj/Role/UserName"), "no player name on the islands")


def open_tavern(s):
    b = s.report().building("酒馆")
    s.click(b["x"], b["y"])
    r = s.wait_for(lambda r: r.window_open("Drunkery") and r.has("DrunkeryCardItem_1/HeadIcon"), "the tavern")
    check(not r.window_open("MainIslands"), "the islands window stays open under the tavern")


def leave_tavern(s):
    s.click_at("Drunkery/Panel/Other/Back")
    r = s.wait_for(lambda r: r.window_open("MainIslands"), "the islands after the tavern")
    check(not r.has("Drunkery/Panel"), "the tavern is still drawn")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, lobby_args=["--veteran"], device_id="player-harbour", timeout=300) as s:
        road = Road(s, shots)
        for name, fn in (("01-log-in", log_in), ("02-close-notice", close_notice), ("03-open-tavern", open_tavern),
                         ("04-leave-tavern", leave_tavern)):
            if not road.leg(name, lambda fn=fn: fn(s)):
                break
        print("%d passed, %d failed" % (len(road.passed), len(road.failed)))
        if road.failed:
            print("client log tail:\n" + s.log()[-3000:])
        return 1 if road.failed else 0


if __name__ == "__main__":
    sys.exit(main())
