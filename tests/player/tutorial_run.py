#!/usr/bin/python3
"""Player test of the tutorial: a new role in the real client's window under Xvfb, played to its end.

Two players play it, each a new role: a slow reader, who reads every dialogue for a while before
touching it away and lets the battle run between the steps, and a fast clicker, who touches every
dialogue as soon as it takes the touch and, once the guide has opened the store, stays in it until
the guide speaks again: the next dialogue comes up under the store, and the player closes the store
to read it, as one does with a window over what one reads (and closes it sooner when the ship comes
under fire). Told to wait for the ship's full health, either player sails a hurt ship home to its
spring: where the ship lies, the passing waves may keep it under fire for longer than it mends.
Every touch lands on what is drawn on top at its place; a dialogue that something else covers fails
the run with what covers it. Each plays the whole script as the guide leads: the dialogues, the stick at the lower left and the two goals on the sea, the highlighted skill button,
the enemy soldiers tagged for it, the store button, the enemy ship, until the last dialogue says
"教学完成". The tutorial's battle is neither won nor lost before that, however long the player
takes: no result window comes while the guide leads, and the lobby hears that the tutorial is done
only once, after that dialogue. Then the battle ends as any battle does (a base falls), its census
(`--census`) shows that every system of the road played, the result window asks for a touch, and the touch brings the harbour back clean: no dialogue, highlight or
battle panel over the islands, then or later.

The client runs with a scaled clock (`--time-scale`): in a window every drawn frame advances by the
real time it took, times the scale. The battle is stepped in whole logic frames whatever the clock
and is not relayed, and the guide's timers read the same clock, so the road is the one a player
meets, only shorter. The slow player's reading times are game time (the report's `time`).

Players steer by where their ship is drawn. Far from a goal they hold the stick toward it; within
NEAR_GOAL units they let go, wait until the ship stands and give the stick short pushes, each aimed
anew from where the ship stands. A held stick answers the screen late (at ten times the game's pace a
ship sails several units between a look and the ship's answer, more on a loaded machine), and a ship
steered that way so near a goal circles it without ever crossing it. The stick sails 16 headings,
22 degrees apart: a push is aimed at the heading nearest the goal. A press on the stick that the stick
did not take (the knob stays at rest) is lifted and pressed again, and a ship stopped by a goal that
the guide has not taken sails right onto it; each is printed, naming what took the press or where the
ship lay.

No wait is open-ended: the guide must take a new step or show a new dialogue within STALL seconds,
else the run fails naming the step, the open windows and the texts on screen.

Usage: tutorial_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import math
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, centre, check  # noqa: E402

TIME_SCALE = 10
STICK = "NRightDown/Obj/MoveJoy/Root/BgImg"
KNOB = STICK + "/PointImg"
SKILL = "NRightDown/Obj/USParent/Slot%d/Btn"
FINISH = "BattleFinish"
GUIDE_WINDOWS = ("NoviceGuide", "NoviceGuideSign")
BATTLE_WINDOWS = ("NRightDown", "LeftUp", "Death", "RightUp", "TopUI", "MiniMap", "Store")
TOUCH_TIP = "点击屏幕继续"
LAST_WORDS = "教学完成"
# The tutorial's map is 256 by 160 units; the guide's points are given about its centre.
CENTRE = (128.0, 80.0)
GOALS = {10: (CENTRE[0] - 15.0, CENTRE[1]), 11: (CENTRE[0] + 8.0, CENTRE[1])}
# The enemy soldiers' group (creation point 2 of the guide).
SOLDIERS = (CENTRE[0] - 14.0, CENTRE[1] + 2.0)
# Screen pixels from the ship to its target within which the first skill reaches.
CAST_REACH = 130
# The enemy's home (its spring), where the enemy ship comes from.
ENEMY_HOME = (247.0, 151.0)
# The own spring, whose tower heals the own ships within 10 units of it.
OWN_SPRING = (9.0, 9.0)
# The step at which the guide waits for the ship's full health.
FULL_HEALTH_STEP = 24
STEP = re.compile(r"索引号 : (\d+)")
# Real seconds the guide may stay at one step with the same dialogue before the run fails.
STALL = 180
# Units from a goal within which the player sails by short pushes from a standing ship.
NEAR_GOAL = 20.0
# A push is held a look longer for every this many units to the goal (a look lets the ship sail a
# frame at least, some 2.7 units at ten times the game's pace).
PUSH_UNITS = 6.0
# Real seconds a player waits for the ship to stand before pushing anyway.
STAND_WAIT = 3.0


def aim(dx, dz):
    """The screen direction to push the stick in for the ship's heading nearest the bearing (dx, dz) on
    the sea. The stick's 16 sectors are 22.5 degrees wide, and sector k sails at 22 (k - 1) degrees;
    its last sector (from 348.75 degrees) sails at 352."""
    bearing = math.degrees(math.atan2(dz, dx)) % 360.0
    k = min(range(1, 18), key=lambda k: abs((22.0 * (k - 1) - bearing + 180.0) % 360.0 - 180.0))
    angle = math.radians(22.5 * (k - 1) if k < 17 else 354.0)
    return math.cos(angle), -math.sin(angle)


def dialogue_text(r):
    texts = [g.get("text", "") for g in r.visible() if "/NoviceGuide/" in "/" + g["path"] and g.get("text")]
    return [t for t in texts if t not in ("点击继续",)]


def guide_drawn(r):
    return [g["path"] for g in r.visible() if any("/%s/" % w in "/" + g["path"] for w in GUIDE_WINDOWS)]


def ground(r):
    """Where the player's ship is on the sea (x, z); where the camera looks when the report has no ship."""
    return r.data.get("selfShip") or r.data.get("cameraGround")


def catchers_at(r, x, y):
    """Graphics that take a touch at (x, y), drawn or not: what a refused press landed on."""
    out = []
    for g in r.graphics:
        x0, y0, x1, y1 = g.get("drawn", g.get("rect", (0, 0, 0, 0)))
        if g.get("raycast") and x0 <= x < x1 and y0 <= y < y1:
            out.append("%s (alpha %.2f)" % (g["path"], g.get("alpha", 1.0)))
    return out


def steps(s):
    return [int(n) for n in STEP.findall(s.log())]


def enemy_bars(r, kind):
    """Centres of the drawn health bars of enemy roles of `kind` (Hero, Soldier)."""
    out = []
    for g in r.visible():
        if "/TopBar_%s" % kind in g["path"] and g["path"].endswith("/HpBar/Normal/Fill") and \
                g.get("sprite") not in ("hero_self", "hero_friend", "soldier_friend", "soldier_self"):
            out.append(centre(g))
    return out


class Player:
    """Plays the tutorial as a player does: looks at the screen, touches, drags the stick."""

    def __init__(self, s, slow):
        self.s, self.slow = s, slow
        self.held = False
        self.pressed_at = 0.0
        self.waiting_at = None  # (step, since) stopped within reach of the step's goal
        self.last_at = None  # (frame, where) the ship was in the last look near a goal
        self.stand_since = None  # when the player began to wait for the ship to stand
        self.refused = []  # what took the presses the stick refused
        self.stick = None
        self.dialogue_since = None  # game time the shown dialogue was first seen at
        self.dialogues = []
        self.last_cast = 0.0
        self.shopping = False  # the fast player in the store the guide opened, until the guide speaks
        self.hp = None  # the ship's health in the last look

    # -- the stick

    def hold_toward(self, r, dx, dy):
        """A finger on the stick pushed along the screen direction (dx, dy)."""
        d = math.hypot(dx, dy)
        if d < 1e-6:
            return self.let_go()
        if self.held and not self.stick_answers(r):
            # A press that landed while something else took touches there (a window closing, a
            # passing tip) never became the stick's: lift the finger and press again, as a player does.
            self.refused.append(catchers_at(r, *self.stick))
            print("the stick did not take the finger at step %s (touch takers there: %s); pressing again" %
                  ((steps(self.s) or ["-"])[-1], self.refused[-1]), flush=True)
            self.let_go()
        if not self.held:
            self.s.press(*self.stick)
            self.held = True
            self.pressed_at = time.monotonic()
        self.s.move(self.stick[0] + 70 * dx / d, self.stick[1] + 70 * dy / d)

    def stick_answers(self, r):
        """Whether the knob follows the finger (given the client a moment to see the press)."""
        if time.monotonic() - self.pressed_at < 1.0 or not r.has(KNOB) or not r.has(STICK):
            return True
        kx, ky = centre(r.one(KNOB))
        bx, by = centre(r.one(STICK))
        return math.hypot(kx - bx, ky - by) > 15

    def let_go(self):
        if self.held:
            self.s.release()
            self.held = False

    def sail_to(self, r, goal, near=1.5):
        at = ground(r)
        if at is None:
            return
        dx, dz = goal[0] - at[0], goal[1] - at[1]
        d = math.hypot(dx, dz)
        if d > NEAR_GOAL:
            self.last_at = None
            self.waiting_at = None
            return self.hold_toward(r, *aim(dx, dz))
        if d >= near:
            self.waiting_at = None
            return self.push_toward(r, at, dx, dz)
        # Stopped by the goal and the guide has not moved on: sail right over it, as a player would.
        step = (steps(self.s) or ["-"])[-1]
        if self.waiting_at is None or self.waiting_at[0] != step:
            self.waiting_at = (step, time.monotonic())
        if time.monotonic() - self.waiting_at[1] > 5.0 and d > 0.3:
            print("the guide did not take the goal %s at step %s with the ship at %s; sailing onto it" %
                  (goal, step, at), flush=True)
            return self.push_toward(r, at, dx, dz)
        self.let_go()

    def push_toward(self, r, at, dx, dz):
        """Near a goal: lets go, waits (look by look) until the ship stands, then one short push of the
        stick at the heading nearest the goal from where the ship stands, held a look longer for every
        PUSH_UNITS units still to go."""
        self.let_go()
        last, self.last_at = self.last_at, (r.data["frame"], tuple(at))
        if last is None:
            self.stand_since = time.monotonic()
        if last is None or last[0] == r.data["frame"]:
            return
        if last[1] != tuple(at) and time.monotonic() - self.stand_since < STAND_WAIT:
            return  # still under way
        print("a push at step %s from %s, %.1f units from the goal" %
              ((steps(self.s) or ["-"])[-1], "(%.1f, %.1f)" % tuple(at), math.hypot(dx, dz)), flush=True)
        self.s.press(*self.stick)
        sx, sy = aim(dx, dz)
        self.s.move(self.stick[0] + 70 * sx, self.stick[1] + 70 * sy)
        for _ in range(1 + int(math.hypot(dx, dz) / PUSH_UNITS)):
            self.s.report()
        self.s.release()
        self.last_at = None

    def fight(self, r, targets):
        """Sails at the nearest target on screen and casts the first skill at it now and then."""
        cx, cy = self.s.width / 2, self.s.height / 2
        if not targets:
            return False
        tx, ty = min(targets, key=lambda t: math.hypot(t[0] - cx, t[1] - cy))
        dx, dy = tx - cx, ty + 40 - cy
        if math.hypot(dx, dy) > 90:
            self.hold_toward(r, dx, dy)
        else:
            self.let_go()
        game = r.data["time"]
        # A cast from afar finds nothing: a player casts once the target is close, however late the
        # screen shows it (a loaded machine shows few frames a second at ten times the game's pace).
        if game - self.last_cast > 3.0 and r.has(SKILL % 0) and math.hypot(dx, dy) <= CAST_REACH:
            self.let_go()
            bx, by = r.center(SKILL % 0)
            d = max(1.0, math.hypot(dx, dy))
            self.s.press(bx, by)
            for i in range(1, 6):
                self.s.move(bx + 16 * i * dx / d, by + 16 * i * dy / d)
            self.s.release()
            self.last_cast = game
            print("cast at %.0f px from the target" % math.hypot(dx, dy), flush=True)
        return True

    # -- one look at the screen and what the player does about it

    def turn(self, r):
        if r.window_open(FINISH):
            raise harness.Failure("the tutorial's battle ended while the guide led (at step %s)" %
                                  (steps(self.s) or ["-"])[-1])
        if self.stick is None and r.has(STICK):
            self.stick = centre(r.one(STICK))
        unit = r.data.get("selfUnit") or {}
        hp, self.hp = self.hp, unit.get("hp")
        # Health lost since the last look: the ship is under fire.
        hit = hp is not None and self.hp is not None and self.hp[0] < hp[0]
        text = dialogue_text(r)
        if r.window_open("Store"):
            self.let_go()
            # A shopper whose ship is under fire closes the store to see to it.
            if self.shopping and not text and not hit:
                return
            if hit and self.shopping:
                print("the ship is under fire at step %s (health %.0f of %.0f); closing the store" %
                      ((steps(self.s) or ["-"])[-1], self.hp[0], self.hp[1]), flush=True)
            # The store is drawn over the dialogue windows: it goes first.
            self.shopping = False
            self.s.click_at("Store/ReturnButton", r)
            return
        if r.window_open("NoviceGuide") and text:
            self.let_go()
            return self.read(r, text)
        self.dialogue_since = None
        if r.window_open("NoviceGuideSign"):
            self.let_go()
            return self.touch_highlight(r)
        step = (steps(self.s) or [0])[-1]
        if step in GOALS:
            return self.sail_to(r, GOALS[step])
        if step == 19:
            if not self.fight(r, enemy_bars(r, "Soldier")):
                self.sail_to(r, SOLDIERS, near=4.0)
            return
        if step == FULL_HEALTH_STEP and self.hp is not None and self.hp[0] < self.hp[1]:
            # Told to wait for full health, a player takes a hurt ship home to the spring: where it
            # lies, the waves passing by may keep it under fire for longer than it mends.
            at = ground(r)
            if at is not None and math.hypot(OWN_SPRING[0] - at[0], OWN_SPRING[1] - at[1]) > 6.0:
                return self.sail_to(r, OWN_SPRING, near=6.0)
        if step == 31:
            # The arrows lead up the sea toward the enemy's home; the enemy ship shows once in sight.
            if not self.fight(r, enemy_bars(r, "Hero")):
                self.sail_to(r, ENEMY_HOME, near=6.0)
            return
        self.let_go()

    def read(self, r, text):
        now = r.data["time"]
        if self.dialogue_since is None or self.dialogues[-1] != text:
            self.dialogue_since = now
            self.dialogues.append(text)
        if self.slow and now - self.dialogue_since < 8.0:
            return
        box = max((g for g in r.visible() if "/NoviceGuide/" in "/" + g["path"]),
                  key=lambda g: (g["rect"][2] - g["rect"][0]) * (g["rect"][3] - g["rect"][1]))
        x, y = centre(box)
        top = r.topmost_at(x, y)
        if top is None or "/NoviceGuide/" not in "/" + top["path"]:
            raise harness.Failure("the dialogue at step %s lies under %s (windows %s)" %
                                  ((steps(self.s) or ["-"])[-1], top and top["path"], r.open_windows))
        self.s.click(x, y)

    def touch_highlight(self, r):
        # The highlighted control is the one under the mask's hole: the skill button or the store's.
        for path in (SKILL % 0, "LeftUp/GoldImage/Image"):
            if r.has(path):
                spot = [g for g in r.visible() if "/NoviceGuideSign/" in "/" + g["path"]]
                x, y = r.center(path)
                if not spot or any(harness.inside((x, y, x, y), g["drawn"]) for g in spot):
                    self.s.click(x, y)
                    self.shopping = not self.slow and path != SKILL % 0
                    return


class Stall:
    """Fails the run when the guide neither takes a step nor shows a new dialogue for STALL s."""

    def __init__(self, s):
        self.s = s
        self.mark = None
        self.since = time.monotonic()

    def check(self, r, player, what="the guide's next step"):
        mark = ((steps(self.s) or [0])[-1], len(player.dialogues))
        if mark != self.mark:
            self.mark, self.since = mark, time.monotonic()
            return
        if time.monotonic() - self.since > STALL:
            self.s.screenshot("timeout.png")
            raise harness.Failure("timed out waiting for %s: the guide stayed at step %d for %d s; windows open: %s; "
                                  "texts: %s; the ship at %s (%s), the guide's goals %s, the camera on %s, "
                                  "the stick %s; last log lines: %s" %
                                  (what, mark[0], STALL, r.open_windows, r.texts()[:30], r.data.get("selfShip"),
                                   r.data.get("selfUnit"), r.data.get("guideGoals"), r.data.get("cameraGround"),
                                   "held" if player.held else "free", self.s.log().strip().splitlines()[-12:]))


def play(s, slow, shots):
    road = Road(s, shots)

    def enter(s):
        s.wait_for(lambda r: r.scene == "NoviceGuide" and r.window_open("NoviceGuide") and
                   not r.window_open("LoadingWindow") and
                   any("新手教学" in t and t.endswith("。") for t in dialogue_text(r)),
                   "the tutorial's first dialogue, typed out", timeout=300)

    player = Player(s, slow)

    def guided(s):
        # Until the last dialogue has been read and touched away.
        watch = Stall(s)
        try:
            while True:
                r = s.report()
                if any(LAST_WORDS in t for t in dialogue_text(r)):
                    state_last = r
                    break
                player.turn(r)
                watch.check(r, player)
            check(not r.window_open(FINISH), "the battle ended before the tutorial's last dialogue")
            check("SetNoviceStatusReq:1" not in s.log(), "the tutorial was told done before its last dialogue")
            while True:
                r = s.report()
                if not any(LAST_WORDS in t for t in dialogue_text(r)):
                    break
                player.turn(r)
                watch.check(r, player, "the last dialogue to be touched away")
        finally:
            player.let_go()
        seen = steps(s)
        check(seen == sorted(seen) and len(seen) == len(set(seen)), "the guide's steps ran out of order: %s" % seen)
        return state_last

    def battle_ends(s):
        r = s.wait_for(lambda r: r.window_open(FINISH) and TOUCH_TIP in r.texts(), "the battle's end after the "
                       "tutorial", timeout=400)
        log = s.log()
        check(log.count("SetNoviceStatusReq:1") == 1, "the tutorial's end is told %d times" %
              log.count("SetNoviceStatusReq:1"))
        check(not any(r.window_open(w) for w in GUIDE_WINDOWS) and not guide_drawn(r),
              "the guide's windows stay over the result: %s" % guide_drawn(r)[:3])
        census_plays_the_road(log)

    def harbour_clean(r):
        check(not any(r.window_open(w) for w in GUIDE_WINDOWS + BATTLE_WINDOWS + (FINISH,)),
              "battle or guide windows open in the harbour: %s" % r.open_windows)
        check(not guide_drawn(r), "the guide is drawn over the islands: %s" % guide_drawn(r)[:3])

    def to_the_harbour(s):
        x0, y0, x1, y1 = s.report().one("%s/MaskBtn" % FINISH, False)["rect"]
        s.click((x0 + x1) / 2, (y0 + y1) / 2)
        r = s.wait_for(lambda r: r.scene == "MainIslands" and r.window_open("MainIslands") and
                       not r.window_open("LoadingWindow") and r.has("NormalModeObj/Role/UserName"),
                       "the harbour after the touch", timeout=120)
        harbour_clean(r)
        before = steps(s)
        s.wait_game(8)
        harbour_clean(s.report())
        log = s.log()
        check(log.count("SetNoviceStatusReq:1") == 1, "the tutorial's end is told %d times" %
              log.count("SetNoviceStatusReq:1"))
        check(steps(s) == before, "guide steps ran in the harbour: %s" % steps(s)[len(before):])
        heard = s.lobby_heard()
        check(len(re.findall(r"^NOVICE 1 role \d+$", heard, re.M)) == 1, "the lobby heard of the tutorial's end: "
              "%r" % heard[-300:])

    who = "slow" if slow else "fast"
    road.walk((("%s-01-enter-tutorial" % who, enter), ("%s-02-guided-to-its-end" % who, guided),
               ("%s-03-battle-ends" % who, battle_ends), ("%s-04-to-the-harbour" % who, to_the_harbour)))
    return road


# What the tutorial's road plays, for any player who follows it: the boarding skill the guide
# highlights and its duel, the soldiers and towers under fire, the enemy ship sunk, and routes round
# the set pieces' walls.
ROAD_PLAYS = ("skill casts", "skill casts that found targets", "casts of skill 2007", "frames of boarding",
              "frames of duel", "buff effect ShipBoard acted", "buff effect StopMove acted",
              "buff effect BanSkill acted", "damage hits by weapons", "projectiles hit", "hero deaths",
              "route searches", "routes found in the path cache", "frames sailed by hero ship 1002")


def census_plays_the_road(log):
    """The battle's census (`--census`) after its end: every system of the road counted, no unit above
    a maximum."""
    counts = {m.group(1): int(m.group(2)) for m in re.finditer(r"^census: (.+?) (\d+)(?: \(.*\))?$", log, re.M)}
    check(counts, "the battle's end brought no census")
    quiet = [line for line in ROAD_PLAYS if counts.get(line, 0) == 0]
    check(not quiet, "the tutorial's road did not play: %s" % quiet)
    check(counts.get("units above an attribute maximum") == 0,
          "units above an attribute maximum: %s" % counts.get("units above an attribute maximum"))


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    failed = 0
    for slow in (True, False):
        with harness.Session(naval, device_id="player-tutorial-%s" % ("slow" if slow else "fast"),
                             client_args=["--time-scale", str(TIME_SCALE), "--census"], timeout=1200) as s:
            failed += play(s, slow, shots).summary()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
