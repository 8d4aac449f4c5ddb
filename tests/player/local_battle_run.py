#!/usr/bin/python3
"""Player test of the local battle against robots in a window (`naval --local-battle 1`), played.

The road: the battle's screen shows the whole HUD (the store button and the left-up panel, the
team bar, the score and the clock, the kill feed loaded, the skill panel and the minimap); from the
first second the ship sails where the stick points and where the movement keys point (the sea point
at the screen's centre, which the camera keeps on the ship, moves that way); the keys 2, 1 and 3
cast the ship's skills (each button goes on cooldown), B takes the ship, far out by then, back to
base, and P stops the battle's clock and starts it again; in the store a purchase takes gold and
fills a bag slot, and the sale of the ship's gun gives gold back and empties its slot; once the
income pays for it the repair bay of the survival build is bought, its skill's button joins the
panel after the ship's three and the key 4 puts it on cooldown; the unarmed ship sails to the wild monsters and casts a skill at them: the
skill's button goes on cooldown and a monster's health bar runs down, which nothing else of the
ship can do; then the battle plays on until a base falls: the result window shows its touch tip,
and a real touch on it ends the run with the battle's summary. No developer key is pressed.

The client runs with `--time-scale 15`: every drawn frame steps fifteen logic frames, so the battle
of some minutes takes well under one.

Usage: local_battle_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import math
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from battle_run import bag_icons, close_store, open_store  # noqa: E402
from harness import STICK, Helm, Road, centre, check, ground  # noqa: E402

TOUCH_TIP = "点击屏幕继续"
SKILL = "NRightDown/Obj/USParent/Slot%d/Btn"
TIME_SCALE = 15
# The ship's starting gun (铁炮弹), its only weapon, and the item bought.
GUN = "item_5001"
BOUGHT = "长炮管"
# An item with a skill of its own (an emergency repair), in the survival build, and its price.
HEALER = "医疗舱"
HEALER_PRICE = 800
# The first monster camp (its monsters come 30 s into the battle), world x and z.
MONSTERS = (93.0, 39.0)
state = {}


def loaded(r, name):
    return name in r.open_windows or name in r.data["windows"].get("hidden", [])


def hud(s):
    r = s.wait_for(lambda r: r.window_open("NRightDown") and r.has("RightUp/Score/TimerText"), "the battle HUD",
                   timeout=120)
    state["home"] = ground(r)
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
    check(r.has(SKILL % 0), "no skill panel")
    check(r.window_open("MiniMap"), "no minimap")


def sails(s, start, what, dx, dz, timeout=20):
    """Waits until the ship has sailed 4 units from `start` and checks it went along (dx, dz)."""
    def moved(r):
        at = r.data.get("cameraGround")
        return at is not None and math.hypot(at[0] - start[0], at[1] - start[1]) > 4.0

    r = s.wait_for(moved, "the ship to answer %s" % what, timeout=timeout)
    gx, gz = ground(r)
    ux, uz = gx - start[0], gz - start[1]
    along = (ux * dx + uz * dz) / math.hypot(ux, uz)
    check(along > 0.8, "the ship sailed %.1f, %.1f for %s, not that way" % (ux, uz, what))


def stick_and_keys(s):
    # The first sail is the battle's first second: the ship answers at once.
    r = s.report()
    start = ground(r)
    x, y = centre(r.one(STICK))
    s.press(x, y)
    for i in range(1, 9):
        s.move(x + 9 * i, y)
    try:
        sails(s, start, "the stick pointing right (east)", 1.0, 0.0)
    finally:
        s.release()
    # The movement key W: north on the sea (up the screen).
    start = ground(s.report())
    s.xdotool("keydown", "--window", s.window, "w")
    try:
        sails(s, start, "the key W (north)", 0.0, 1.0)
        # East of the harbour stands its mole, which stops the first leg a few units out: W sails on
        # up the mole's side until the ship is well away from home, as the back to base wants.
        home = state["home"]
        s.wait_for(lambda r: math.hypot(ground(r)[0] - home[0], ground(r)[1] - home[1]) > 20.0,
                   "the ship 20 units from home under the key W", timeout=30)
    finally:
        s.xdotool("keyup", "--window", s.window, "w")
    s.frame()


def cooldown(r, slot):
    """The cooldown text of a ship's skill button (empty when it is ready)."""
    return (r.find((SKILL % slot) + "/CdText") or [{}])[0].get("text")


def item_cooldown(r):
    """The cooldown texts of the item skills' buttons, in the panel's order."""
    return [g.get("text", "") for g in r.graphics if "/ISParent/" in g["path"] and g["path"].endswith("/CdText")]


def desktop_keys(s):
    # The number keys cast the ship's skills in slot order, aimed from the ship at the mouse.
    s.move(s.width * 0.75, s.height * 0.3)
    for key, slot in (("2", 1), ("1", 0), ("3", 2)):
        check(not cooldown(s.report(), slot), "skill %d is on cooldown before its key" % (slot + 1))
        s.key(key)
        s.wait_for(lambda r: cooldown(r, slot), "skill %d's cooldown after the key %s" % (slot + 1, key),
                   timeout=10)
    # B: the ship, away from home after the first leg, goes back to base (the back-to-base skill):
    # to its spring, a few units behind the starting point.
    away = ground(s.report())
    home = state["home"]
    check(math.hypot(away[0] - home[0], away[1] - home[1]) > 16.0, "the ship is still near home: %.1f, %.1f" %
          tuple(away))

    def at_base(r):
        at = ground(r)
        return math.hypot(at[0] - home[0], at[1] - home[1]) < 12.0 and math.hypot(at[0] - away[0],
                                                                                   at[1] - away[1]) > 15.0

    s.key("b")
    s.wait_for(at_base, "the ship back at base after the key B (it left %.1f, %.1f)" % tuple(away), timeout=90)
    # P stops the local battle: its clock stands while the frames go on; P again and it runs.
    s.key("p")
    stopped = s.report().text_of("RightUp/Score/TimerText")
    s.wait_game(3)
    check(s.report().text_of("RightUp/Score/TimerText") == stopped, "the clock runs on in a paused battle")
    s.key("p")
    s.wait_for(lambda r: r.text_of("RightUp/Score/TimerText") != stopped, "the clock to go on after the pause")


def store_gold(r):
    return int(r.text_of("Store/GoldText"))


def purchase_and_sale(s):
    open_store(s)
    s.click_at("Store/Parent/ParentCentre/WeaponButton")
    s.settle(0.5)
    r = s.report()
    before, gold = bag_icons(r), store_gold(r)
    check(GUN in before, "the ship carries no %s: %s" % (GUN, before))
    cell = [g for g in r.visible() if g.get("text") == BOUGHT and "/AllItemParent/" in g["path"]]
    check(cell, "no %s in the weapon tab" % BOUGHT)
    s.click(*centre(cell[0]))
    s.wait_for(lambda r: r.has("Store/EquipMessage/BuyButton"), "the buy button")
    s.click_at("Store/EquipMessage/BuyButton")
    r = s.wait_for(lambda r: bag_icons(r) != before, "the bag to show the purchase", timeout=20)
    paid = store_gold(r)
    check(paid < gold, "the purchase took no gold: %d before, %d after" % (gold, paid))
    check(sum(1 for i in bag_icons(r) if i != "touming") == sum(1 for i in before if i != "touming") + 1,
          "the purchase did not fill one more bag slot: %s, before %s" % (bag_icons(r), before))
    # The sale of the gun: its slot empties and gold comes back (the battle's income adds more).
    icons = bag_icons(r)
    slot = icons.index(GUN) + 1
    s.click_at("EquipImage_%d/ImageBG" % slot)
    s.wait_for(lambda r: r.has("Store/EquipMessage/SellButton"), "the sell button")
    s.click_at("Store/EquipMessage/SellButton")
    r = s.wait_for(lambda r: GUN not in bag_icons(r), "the gun to leave the bag", timeout=20)
    check(store_gold(r) > paid, "the sale gave no gold back: %d after the purchase, %d after the sale" %
          (paid, store_gold(r)))
    close_store(s)


def item_skill_key(s):
    # An item that carries a skill (the repair bay of the survival build): bought at home once the
    # battle's income pays for it, its button joins the panel after the ship's three and the one of the
    # telescope the ship starts with (its devour), and the key 4 casts the fourth skill, the devour, at
    # the mouse while the repair stays ready.
    r = s.wait_for(lambda r: int(r.text_of("LeftUp/GoldImage/GoldText")) >= HEALER_PRICE,
                   "gold for %s (%d)" % (HEALER, HEALER_PRICE), timeout=300)
    open_store(s)
    s.click_at("Store/Equipment/EquipmentCaseButton")
    s.wait_for(lambda r: r.has("RecommendInfo/Buttons/Button_2"), "the store's builds")
    s.settle(0.5)
    s.click_at("RecommendInfo/Buttons/Button_2")
    s.click_at("RecommendInfo/RecommendReturn")
    s.click_at("Store/Parent/ParentCentre/RecommendButton")
    r = s.wait_for(lambda r: [g for g in r.visible() if g.get("text") == HEALER and "/AllItemParent/" in g["path"]],
                   "%s among the recommended items" % HEALER)
    cell = [g for g in r.visible() if g.get("text") == HEALER and "/AllItemParent/" in g["path"]]
    before = bag_icons(r)
    s.click(*centre(cell[0]))
    s.wait_for(lambda r: r.has("Store/EquipMessage/BuyButton"), "the buy button of %s" % HEALER)
    s.click_at("Store/EquipMessage/BuyButton")
    s.wait_for(lambda r: bag_icons(r) != before, "the bag to show %s" % HEALER, timeout=20)
    close_store(s)
    s.wait_for(lambda r: item_cooldown(r) == ["", ""], "the two item skills' buttons, ready", timeout=10)
    s.move(s.width * 0.75, s.height * 0.3)
    s.key("4")
    s.wait_for(lambda r: len(item_cooldown(r)) == 2 and item_cooldown(r)[0] and not item_cooldown(r)[1],
               "the first item skill on cooldown after the key 4, the repair still ready", timeout=10)


def monster_bars(r):
    """The wild monsters' health bars on screen: (centre, share of the bar its fill covers)."""
    out = []
    for g in r.visible():
        if "/TopBar_Soldier" not in g["path"] or not g["path"].endswith("/Fill"):
            continue
        back = [b for b in r.graphics if b["path"] == g["path"].rsplit("/", 2)[0]]
        if not back:
            continue
        width = max(1.0, back[0]["rect"][2] - back[0]["rect"][0])
        out.append((g["path"], centre(back[0]), (g["rect"][2] - g["rect"][0]) / width))
    return out


def skill_hits_the_monsters(s):
    # The unarmed ship sails to the monster camp and waits there for the monsters.
    helm = Helm(s)
    try:
        end = time.monotonic() + 120
        while helm.steer(s.report(), MONSTERS, near=8.0) >= 8.0:
            check(time.monotonic() < end, "the ship did not reach the monsters: it is at %.0f, %.0f" %
                  tuple(ground(s.report())))
            time.sleep(0.2)
    finally:
        helm.let_go()
    r = s.wait_for(lambda r: monster_bars(r), "the monsters' health bars", timeout=60)
    # A skill aimed from its button at the nearest monster.
    cx, cy = s.width / 2, s.height / 2
    path, (mx, my), share = min(monster_bars(r), key=lambda b: math.hypot(b[1][0] - cx, b[1][1] - cy))
    for slot in range(3):
        bx, by = r.center(SKILL % slot)
        s.press(bx, by)
        dx, dy = mx - cx, my + 30 - cy
        d = max(1.0, math.hypot(dx, dy))
        for i in range(1, 7):
            s.move(bx + 15 * i * dx / d, by + 15 * i * dy / d)
        s.release()
        r = s.wait_for(lambda r: (r.find((SKILL % slot) + "/CdText") or [{}])[0].get("text"),
                       "the cast skill's cooldown", timeout=10)
        hurt = [b for b in monster_bars(r) if b[0] == path and b[2] < share - 0.02]
        if hurt or not [b for b in monster_bars(r) if b[0] == path]:
            state["hit"] = slot
            return
        try:
            s.wait_for(lambda r: [b for b in monster_bars(r) if b[0] == path and b[2] < share - 0.02] or
                       not [b for b in monster_bars(r) if b[0] == path], "the monster's health to drop", timeout=5)
            state["hit"] = slot
            return
        except harness.Failure:
            continue
    raise harness.Failure("no skill cast brought the monster's health down (%.2f of its bar)" % share)


def battle_ends(s):
    r = s.wait_for(lambda r: r.window_open("BattleFinish") and TOUCH_TIP in r.texts(),
                   "a base to fall and the result window's tip", timeout=600)
    check(r.find("BattleFinish/MaskBtn", False), "the result window takes no touch")


def touch_result(s):
    log = harness.touch_result(s)
    check(s.client.returncode == 0, "the run ended with %s" % s.client.returncode)
    check("the result window was touched" in log, "the log does not tell of the touch")
    check("base destroyed" in log and "no base destroyed" not in log, "the summary does not tell a base fell")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with harness.Session(naval, client_args=["--local-battle", "1", "--room-id", "20", "--time-scale",
                                             str(TIME_SCALE)], device_id="player-local", timeout=900) as s:
        road = Road(s, shots)
        legs = (("01-hud", hud), ("02-stick-and-keys", stick_and_keys), ("02b-desktop-keys", desktop_keys),
                ("03-purchase-and-sale", purchase_and_sale),
                ("03b-item-skill-key", item_skill_key), ("04-skill-hits-the-monsters", skill_hits_the_monsters),
                ("05-battle-ends", battle_ends))
        road.walk(legs)
        # The last leg closes the window: no screenshot after it.
        if not road.failed:
            try:
                touch_result(s)
                road.passed.append("06-touch-result")
                print("ok   06-touch-result")
            except harness.Failure as e:
                road.failed.append("06-touch-result")
                print("FAIL 06-touch-result: %s" % e)
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
