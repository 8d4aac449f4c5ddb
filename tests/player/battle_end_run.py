#!/usr/bin/python3
"""Player test of a battle's end: the real client in a window under Xvfb, real input.

The road: log in, close the notice, queue a 1V1 quick match; in the battle, sell the ship's only
gun in the store (armed, a ship outguns the buildings: a tower falls to it in a few seconds, and
it may sink the enemy base before it sinks), sail with the stick into the enemy's high ground,
where the fire of its base, harbour and tower meets, and stay until the ship sinks: the death
window darkens the screen and counts the revival down; its button opens nothing; the ship comes
back at home with full health. Then the tester's key ends the battle with a blue defeat (keypad 5
with --developer); the player's seat sails for red, so the result window shows a victory and the
reward the lobby grants, then asks for a touch; the touch takes the player back to the harbour,
whose coin counter holds the reward. Each leg checks what the screen shows (the interface report
and the X server's picture), so a window that stays open or a placeholder text fails it.

Usage: battle_end_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import math
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from battle_run import bag_icons, close_store, open_store  # noqa: E402
from harness import Helm, Road, TestRelay, centre, check, close_notice, coins, ground, queue_quick_match  # noqa: E402

# The test lobby pays 100 coins and 50 experience for a win.
WIN_GOLD, WIN_EXP = 100, 50
FINISH = "BattleFinish"
# The blue high ground: its harbour and three towers all reach this sea point (world x, z).
ENEMY_HIGH_GROUND = (214.0, 116.0)
# The red heroes' start points (x 19, z 9 to 25): where a red hero revives.
HOME = (19.0, 17.0)
# The revival waits 20 s (the Global table's BaseReviveCD) and a second more per level and per
# minute of battle: a few seconds' more, this early.
REVIVE_SECONDS = 20
# A hero's starting gun (铁炮弹), its only weapon.
GUN = "item_5001"
state = {}


def note_coins(s):
    state["coins"] = coins(s.report())


def finish_shown(r, name):
    """The result window's drawn graphics at `name` or below it."""
    return [g for g in r.visible() if "/%s/" % FINISH in g["path"] and
            (g["path"].endswith("/" + name) or "/%s/" % name in g["path"])]


def death_shown(r, name):
    """The death window's drawn graphics at `name` (below the window)."""
    return [g for g in r.visible() if g["path"].endswith("/Death/" + name)]


def own_bar(r):
    """The own hero's health fill over its ship (the other bars have other colours)."""
    return [g for g in r.visible() if "/TopBar_Hero_" in g["path"] and g["path"].endswith("/HpBar/Normal/Fill")
            and g.get("sprite") == "hero_self"]


def bar_share(r):
    """How much of its bar the own ship's health fills (the slider's fill over the bar)."""
    fill = own_bar(r)[0]
    back = [g for g in r.graphics if g["path"] == fill["path"][:-len("/Normal/Fill")]]
    check(back, "no bar behind the own ship's health")
    return (fill["rect"][2] - fill["rect"][0]) / max(1.0, back[0]["rect"][2] - back[0]["rect"][0])


def ship_drawn(shot):
    """The own ship at the screen's centre, below its bar: its wood, not only the sea."""
    return shot.crop(560, 290, 720, 390).fraction(lambda p: p[0] > p[2] + 25 and p[1] > p[2])


def sell_the_guns(s):
    open_store(s)
    icons = bag_icons(s.report())
    check(GUN in icons, "the ship carries no %s: %s" % (GUN, icons))
    slot = icons.index(GUN) + 1
    s.click_at("EquipImage_%d/ImageBG" % slot)
    s.wait_for(lambda r: r.has("Store/EquipMessage/SellButton"), "the sell button")
    s.click_at("Store/EquipMessage/SellButton")
    s.wait_for(lambda r: GUN not in bag_icons(r), "the gun to leave the bag", timeout=20)
    close_store(s)


def sail_into_enemy_fire(s):
    r = s.report()
    check(not death_shown(r, "BGblack"), "the death overlay is shown over a living hero")
    check(own_bar(r), "no health bar over the own ship")
    check(ship_drawn(s.screenshot()) > 0.02, "the own ship is not drawn at the screen's centre")
    helm = Helm(s)
    state["health"] = []
    try:
        end = time.monotonic() + 150
        while True:
            r = s.report()
            if death_shown(r, "BGblack"):
                break  # sunk on the last stretch, in the fire all the same
            if own_bar(r):
                state["health"].append(round(bar_share(r), 2))
            if helm.steer(r, ENEMY_HIGH_GROUND) < 3.0:
                break
            gx, gz = ground(r)
            check(time.monotonic() < end, "the ship did not reach the enemy's high ground: it is at %.0f, %.0f" %
                  (gx, gz))
            time.sleep(0.3)
    finally:
        helm.let_go()


def sink(s):
    # The ship stays in the fire (the helm brings it back where the soldiers push it off) and
    # sinks: its health runs down, the screen darkens and the revival counts down.
    helm = Helm(s)
    health = state["health"]
    end = time.monotonic() + 120
    try:
        while True:
            r = s.report()
            if death_shown(r, "DeadthItem/DeathImage/DaojishiText"):
                break
            check(time.monotonic() < end, "the ship does not sink in the enemy's fire (health %s)" % health[-5:])
            if own_bar(r):
                health.append(round(bar_share(r), 2))
                helm.steer(r, ENEMY_HIGH_GROUND, near=2.0)
            time.sleep(0.3)
    finally:
        helm.let_go()
    check(health and min(health) < 0.9, "the ship sank without its health bar running down: %s" % health[-5:])
    check(not own_bar(r), "the sunk ship's health bar is still drawn")
    dark = death_shown(r, "BGblack")[0]
    check(harness.inside((0, 0, s.width, s.height), dark["rect"], slack=1), "the dark overlay does not cover the "
          "screen: %s" % dark["rect"])
    check(any(g.get("text") == "复活倒计时" for g in death_shown(r, "DeadthItem/DeathImage/Title")),
          "the death window's title does not read 复活倒计时")
    label = death_shown(r, "DeadthItem/DeathImage/DaojishiText")[0].get("text", "")
    check(label.isdigit() and int(label) <= REVIVE_SECONDS + 3, "the countdown reads %r" % label)
    shot = s.screenshot()
    panel = death_shown(r, "DeadthItem/DeathImage")[0]["rect"]
    # The panel stands out of the darkened sea: its skull's white and frame's gold are drawn.
    check(shot.crop(*panel).fraction(lambda p: min(p) > 200) > 0.01, "the death window's panel is not drawn")
    x0, y0, x1, y1 = panel
    below = shot.crop(x0, y1 + 20, x1, min(s.height, y1 + 120)).mean()
    check(sum(below) / 3 < 80, "the screen around the death window is not darkened: mean colour %s" % (below,))
    # The countdown runs down second by second.
    seen = [int(label)]

    def counted(r):
        shown = death_shown(r, "DeadthItem/DeathImage/DaojishiText")
        if shown and shown[0].get("text", "").isdigit():
            seen.append(int(shown[0]["text"]))
        return len(seen) > 1 and seen[-1] <= seen[0] - 2

    s.wait_for(counted, "the countdown to run down", timeout=20)
    check(seen == sorted(seen, reverse=True), "the countdown goes up: %s" % seen)
    state["dead"] = True


def death_button(s):
    # Its button only tells the log; no window opens over the countdown.
    r = s.report()
    before = sorted(r.open_windows)
    s.click(*centre(death_shown(r, "DeadthItem/DeathImage/DeathButton")[0]))
    # The click is the client's once it has told the log; a busy machine may take a few frames.
    s.poll(lambda: "打开死亡信息面板===" in s.log(), "the death window's button to tell the log", timeout=20)
    r = s.report()
    check(sorted(r.open_windows) == before, "the death window's button opened %s" %
          sorted(set(r.open_windows) - set(before)))


def revive(s):
    r = s.wait_for(lambda r: not death_shown(r, "BGblack") and own_bar(r), "the ship back after its revival",
                   timeout=REVIVE_SECONDS + 30)
    check(not death_shown(r, "DeadthItem/DeathImage"), "the death window stays after the revival")
    gx, gz = ground(r)
    check(math.hypot(gx - HOME[0], gz - HOME[1]) < 12, "the ship revived at %.0f, %.0f, not at home" % (gx, gz))
    check(bar_share(r) > 0.98, "the revived ship's health bar is not full: %.2f" % bar_share(r))
    s.settle(0.5)
    check(ship_drawn(s.screenshot()) > 0.02, "the revived ship is not drawn at the screen's centre")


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
    try:
        relay = TestRelay(quorum=1)
    except harness.Failure as e:
        print(e)
        return 2
    with relay, harness.Session(naval, lobby_args=["--veteran"],
                                client_args=["--center-port", relay.center, "--developer"],
                                device_id="player-battle-end", timeout=420) as s:
        road = Road(s, shots)
        road.walk((("01-log-in", lambda s: harness.log_in(s, timeout=180)),
                   ("02-close-notice", lambda s: (close_notice(s), note_coins(s))), ("03-queue", queue_quick_match),
                   ("04-sell-the-guns", sell_the_guns), ("05-sail-into-enemy-fire", sail_into_enemy_fire),
                   ("06-sink", sink), ("07-death-button", death_button), ("08-revive", revive),
                   ("09-blue-defeat", blue_defeat), ("10-reward", reward), ("11-touch-to-the-harbour", touch)))
        return road.summary()

if __name__ == "__main__":
    sys.exit(main())
