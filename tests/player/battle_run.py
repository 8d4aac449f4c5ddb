#!/usr/bin/python3
"""Player test of the battle HUD: the real client in a window under Xvfb, real mouse events.

The road: log in, close the notice, queue a 1V1 quick match from the match hall and play the
battle that the test relay runs: move with the stick at the lower left, aim and cast a skill, hold
a skill for its tip, open the store, scroll a six-row tab, buy an item and sell it again, close the
store, buy a part from an item's composition tree and see the grid come back. Each leg checks what the screen shows (the client's interface report and the X server's
picture), so a clipped row, a tip line outside its tip or a knob that points elsewhere fails it.

Usage: battle_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, TestRelay, centre, check, close_notice, inside, queue_quick_match  # noqa: E402

SHOTS = None  # where the screens caught inside a leg go, beside the legs' own


def snap(s, name):
    image = s.screenshot(name + ".png")
    if SHOTS:
        image.save_png(os.path.join(SHOTS, name + ".png"))


def log_in(s):
    harness.log_in(s, timeout=180)


def move(s):
    r = s.report()
    base = r.one("NRightDown/Obj/MoveJoy/Root/BgImg")
    x, y = centre(base)
    check(x < s.width / 3 and y > s.height / 2, "the movement stick is not at the lower left: %s" % base["rect"])
    s.press(x, y)
    for i in range(1, 9):
        s.move(x + 10 * i, y)
        time.sleep(0.05)
    time.sleep(0.5)
    r = s.report()
    knob = centre(r.one("NRightDown/Obj/MoveJoy/Root/BgImg/PointImg"))
    held = centre(r.one("NRightDown/Obj/MoveJoy/Root/BgImg"))
    s.release()
    check(knob[0] > held[0] + 20 and abs(knob[1] - held[1]) < 10,
          "the stick's knob does not follow the finger to the right: knob %s, base %s" % (knob, held))


def aim_and_cast(s):
    bx, by = s.report().center("NRightDown/Obj/USParent/Slot1/Btn")
    s.press(bx, by)
    # Straight left of the button: the skill aims left, and so must the knob beside it.
    for i in range(1, 13):
        s.move(bx - 20 * i, by)
        time.sleep(0.04)
    time.sleep(0.4)
    r = s.report()
    joy = centre(r.one("NRightDown/Obj/Joy/Root/BgImg"))
    knob = centre(r.one("NRightDown/Obj/Joy/Root/BgImg/PointImg"))
    snap(s, "05-aiming")
    s.release()
    check(knob[0] < joy[0] - 20 and abs(knob[1] - joy[1]) < 12,
          "the aiming knob points away from the aim (left): knob %s, joystick %s" % (knob, joy))
    r = s.wait_for(lambda r: (r.find("NRightDown/Obj/USParent/Slot1/Btn/CdText") or [{}])[0].get("text"),
                   "the cast skill's cooldown", timeout=10)


def skill_tip(s):
    r = s.report()
    bx, by = r.center("NRightDown/Obj/USParent/Slot0/Btn")
    rest = centre(r.one("NRightDown/Obj/MoveJoy/Root/BgImg"))
    s.press(bx, by)
    try:
        r = s.wait_for(lambda r: r.has("NRightDown/Obj/Desc/Root/Info/CdText"), "the skill tip", timeout=10)
        snap(s, "06-skill-tip-held")
    finally:
        s.release(bx, by)
    # The press was the button's: the movement stick stayed at rest.
    held = centre(r.one("NRightDown/Obj/MoveJoy/Root/BgImg"))
    check(abs(held[0] - rest[0]) < 2 and abs(held[1] - rest[1]) < 2,
          "holding a skill button took the movement stick: %s, at rest %s" % (held, rest))
    tip = r.one("NRightDown/Obj/Desc/Root/BgImg")["rect"]
    for line in ("NRightDown/Obj/Desc/Root/Info/CdText", "NRightDown/Obj/Desc/Root/Info/NameText"):
        g = r.one(line)
        check(inside(g["rect"], tip), "%s (%r) lies outside the tip %s: %s" % (line, g.get("text"), tip, g["rect"]))
    check(r.text_of("NRightDown/Obj/Desc/Root/Info/CdText").startswith("CD："), "no cooldown line in the tip")


def open_store(s):
    s.click_at("LeftUp/GoldImage/Image")
    r = s.wait_for(lambda r: r.window_open("Store") and r.has("Store/Parent/ParentCentre/BoatButton"), "the store")
    check(r.has("EquipImage_1/ImageBG"), "no bag slots in the store")


def whole(g):
    return "clip" in g and inside(g["rect"], g["clip"])


def scroll(s):
    s.click_at("Store/Parent/ParentCentre/BoatButton")
    time.sleep(0.6)
    r = s.report()
    snap(s, "08-ship-tab")
    grid = [g for g in r.graphics if "/AllItemParent/StoreItemView_" in g["path"] and g["path"].endswith("/ImageBG")
            and g.get("alpha", 1) > 0.01]
    check(len(grid) >= 6, "the ship tab shows %d cells" % len(grid))
    grid.sort(key=lambda g: g["rect"][1])
    first, last = grid[0], grid[-1]
    check(whole(first), "the first row is clipped: %s in %s" % (first["rect"], first.get("clip")))
    check(not whole(last), "six rows fit the view without scrolling: the test does not see a scroll")
    view = first["clip"]
    s.wheel((view[0] + view[2]) / 2, (view[1] + view[3]) / 2, -8)
    time.sleep(1.0)
    r = s.report()
    grid = [g for g in r.graphics if g["path"] == last["path"]]
    check(grid and whole(grid[0]), "the wheel does not bring the last row into view: %s" % (grid and grid[0]["rect"]))
    snap(s, "08-ship-tab-scrolled")
    # A drag from a cell goes back up.
    x, y = centre(grid[0])
    s.drag(x, y, x, y + 400, steps=16)
    time.sleep(1.0)
    r = s.report()
    top = [g for g in r.graphics if g["path"] == first["path"]]
    check(top and whole(top[0]), "a drag does not bring the first row back: %s" % (top and top[0]["rect"]))


def bag_icons(r):
    return [r.one("EquipImage_%d/IconImage" % k, False).get("sprite") for k in range(1, 7)]


def buy(s):
    s.click_at("Store/Parent/ParentCentre/WeaponButton")
    time.sleep(0.5)
    r = s.report()
    before = bag_icons(r)
    gold = int(r.text_of("Store/GoldText"))
    cell = [g for g in r.visible() if g.get("text") == "长炮管" and "/AllItemParent/" in g["path"]]
    check(cell, "no 长炮管 in the weapon tab")
    s.click(*centre(cell[0]))
    r = s.wait_for(lambda r: r.has("Store/EquipMessage/BuyButton"), "the buy button")
    check(r.text_of("Store/EquipMessage/EquipNameText") == "长炮管", "the panel shows another item")
    s.click_at("Store/EquipMessage/BuyButton")
    r = s.wait_for(lambda r: bag_icons(r) != before, "the bag to show the purchase", timeout=20)
    check(int(r.text_of("Store/GoldText")) < gold, "the gold did not go down")
    check(r.has("Store/Parent/ParentCentre/Centre/ChatScrollbar/Handle") and
          any("/AllItemParent/StoreItemView_" in g["path"] for g in r.visible()), "the grid is gone after the purchase")


def sell(s):
    r = s.report()
    icons = bag_icons(r)
    slot = next(k for k, name in enumerate(icons) if name == "item_5002") + 1
    s.click_at("EquipImage_%d/ImageBG" % slot)
    r = s.wait_for(lambda r: r.has("Store/EquipMessage/SellButton"), "the sell button")
    s.click_at("Store/EquipMessage/SellButton")
    s.wait_for(lambda r: bag_icons(r)[slot - 1] == "touming", "the sold slot to empty", timeout=20)


def buy_from_the_tree(s):
    r = s.report()
    cell = [g for g in r.visible() if g.get("text") == "巨炮" and "/AllItemParent/" in g["path"]]
    check(cell, "no 巨炮 in the weapon tab")
    s.click(*centre(cell[0]))
    r = s.wait_for(lambda r: r.text_of("Store/CompositeButton/ButtonText") == "合成路线", "the tree's button")
    s.click_at("Store/CompositeButton")
    # The powder keg (item 5008), a part of a part, by its icon.
    def keg(r):
        return [g for g in r.visible() if g.get("sprite") == "item_5008" and "/CompositeInfo/" in g["path"]]
    r = s.wait_for(lambda r: r.text_of("Store/CompositeButton/ButtonText") == "收回" and keg(r), "the composition tree")
    before = bag_icons(r)
    node = keg(r)[0]
    s.click(*centre(node))
    s.wait_for(lambda r: r.text_of("Store/EquipMessage/EquipNameText") == "火药桶", "the part in the panel")
    s.click_at("Store/EquipMessage/BuyButton")
    r = s.wait_for(lambda r: bag_icons(r) != before, "the bag to show the part", timeout=20)
    snap(s, "10b-after-buying-from-the-tree")
    # The tree goes with the selection: the grid is back and no button is left without a job.
    check(not [g for g in r.visible() if "/CompositeInfo/" in g["path"]], "the tree stays drawn over the grid")
    check(any("/AllItemParent/StoreItemView_" in g["path"] for g in r.visible()), "the grid is not back")
    check(not r.has("Store/CompositeButton/ButtonText"), "the side-panel button stays without a selection")
    check(not [g for g in r.visible() if "StoreItemLineObj" in g["path"]], "recipe lines stay without a selection")


def close_store(s):
    s.click_at("Store/ReturnButton")
    r = s.wait_for(lambda r: not r.window_open("Store"), "the store to close")
    check(not r.has("Store/Parent"), "the store is still drawn")
    check(r.has("NRightDown/Obj/USParent/Slot0/Btn"), "the skill panel is gone")


def main():
    global SHOTS
    naval = sys.argv[1]
    shots = SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    # One seat logs in, the relay starts the room's frames; the other seats are the battle's robots.
    try:
        relay = TestRelay(quorum=1)
    except harness.Failure as e:
        print(e)
        return 2
    with relay, harness.Session(naval, lobby_args=["--veteran"], client_args=["--center-port", relay.center],
                                device_id="player-battle", timeout=540) as s:
        road = Road(s, shots)
        road.walk((("01-log-in", log_in), ("02-close-notice", close_notice), ("03-queue", queue_quick_match),
                   ("04-move", move), ("05-aim-and-cast", aim_and_cast), ("06-skill-tip", skill_tip),
                   ("07-open-store", open_store), ("08-scroll", scroll), ("09-buy", buy), ("10-sell", sell),
                   ("10b-buy-from-the-tree", buy_from_the_tree), ("11-close-store", close_store)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
