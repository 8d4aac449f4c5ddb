#!/usr/bin/python3
"""Player test of the harbour's messages: each one a touch brings up is seen on top of the window
or panel the touch was on, in the real client under Xvfb with real mouse and keys.

The road: log in, spend coins on a building upgrade (the upgrade mode's signs stand clear of the
buildings' names), then in the tavern hire two sailors, try an offer the coins no longer pay for ("金币不足!" over the offer's detail card), line the sail hand up and try to dismiss him
("上阵的船员无法解雇!" over the dismissal panel).
A message is seen when the report draws its text last at its place: nothing drawn over it, and
after every graphic of the panel it answers.

Usage: messages_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import Road, check, close_notice, coins, overlap  # noqa: E402


def message_seen(s, text, under):
    """Waits for `text`; it must be the topmost graphic at its centre and drawn after everything of
    the panel `under` (a report path part)."""
    r = s.wait_for(lambda r: r.with_text(text), "the message " + text, timeout=10)
    g = r.with_text(text)[0]
    x, y = (g["drawn"][0] + g["drawn"][2]) / 2, (g["drawn"][1] + g["drawn"][3]) / 2
    top = r.topmost_at(x, y)
    check(top is not None and top.get("text") == text,
          "%s is covered by %s" % (text, top and top["path"]))
    order = [i for i, h in enumerate(r.graphics) if under in h["path"] and "drawn" in h]
    mine = [i for i, h in enumerate(r.graphics) if h.get("text") == text]
    check(order and mine and mine[-1] > order[-1], "%s is drawn before the panel %s" % (text, under))
    s.shot_now("message-" + under.split("(")[0])


def log_in(s):
    harness.log_in(s)
    close_notice(s)


def upgrade(s):
    b = s.report().building("建造坊")
    s.click(b["x"], b["y"])
    r = s.wait_for(lambda r: r.has("BuildUpgradeModeObj/Title"), "the upgrade mode")
    # The signs over the buildings leave their names readable.
    overlay = [g for g in r.visible() if "/ModelBtnUIs/" in g["path"]]
    signs = [g for g in overlay if g["path"].endswith("/UpgradeState")]
    names = [g for g in overlay if g["path"].endswith("/NameIcon/Name")]
    check(signs, "no upgrade sign on the islands")
    for sign in signs:
        for name in names:
            check(not overlap(sign["drawn"], name["drawn"]), "a sign covers the name %s" % name.get("text"))
    for building in ("酒馆",):
        before = coins(s.report())
        b = s.report().building(building)
        s.click(b["x"], b["y"])
        s.wait_for(lambda r: r.window_open("BuildUpgrade") and r.has("BuildUpgrade/Panel/UpBtn"),
                   "the upgrade window of " + building)
        s.settle(0.3)
        s.click_at("BuildUpgrade/Panel/UpBtn")
        s.wait_for(lambda r: not r.window_open("BuildUpgrade") and coins(r) < before, "the upgrade of " + building)
        s.settle(0.6)
    check(coins(s.report()) == 300, "%d coins after the upgrade" % coins(s.report()))
    s.click_at("BuildUpgradeModeObj/ReturnBtn")
    s.wait_for(lambda r: r.has("NormalModeObj/Role/UserName"), "the normal mode")


def hire_and_fail(s):
    b = s.report().building("酒馆")
    s.click(b["x"], b["y"])
    s.wait_for(lambda r: r.window_open("Drunkery") and r.has("DrunkeryCardItem_2/HeadIcon"), "the tavern")
    # The sail hand for 50 and the golden offer for 200 of the 300 coins.
    for card, price, left in (("DrunkeryCardItem_2", 50, 250), ("DrunkeryCardItem_1", 200, 50)):
        s.click_at(card + "/HeadIcon")
        s.wait_for(lambda r: r.has("DownUI/BuyButton"), "the card of " + card)
        s.settle(0.4)
        s.click_at("DownUI/BuyButton")
        s.wait_for(lambda r: coins(r) == left and r.has("CreateDrunkeryCard(Clone)/AttCard/HeadIcon"),
                   "the hire of " + card)
        s.settle(1.7)
        s.click(100, 650)
        s.wait_for(lambda r: not r.has("CreateDrunkeryCard(Clone)/AttCard/HeadIcon"), "the hired card to close")
    # The helmsman costs 100: the card stays and says why.
    s.click_at("DrunkeryCardItem_3/HeadIcon")
    s.wait_for(lambda r: r.has("DownUI/BuyButton"), "the helmsman's card")
    s.settle(0.4)
    s.click_at("DownUI/BuyButton")
    message_seen(s, "金币不足!", "CreateDrunkeryCard(Clone)")
    check(coins(s.report()) == 50, "coins went without a hire")
    s.click(100, 650)
    s.wait_for(lambda r: not r.has("CreateDrunkeryCard(Clone)/FirstCard/HeadIcon"), "the card to close")


def line_up_and_dismiss(s):
    s.click_at("Drunkery/Panel/Other/Button_2")
    s.wait_for(lambda r: r.has("LineupTran/Items/LineUpItem_1/TypeTextBG"), "the line-up tab")
    # The first post: the bench lists the sailor hired for it, who goes on board.
    s.click_at("LineupTran/Items/LineUpItem_1/TypeTextBG")
    s.wait_for(lambda r: r.has("CardItems/LineUpAttItem(Clone)/HeadIcon") and r.has("LineupTran/LineUp/Label"),
               "the sailor on the bench")
    s.click_at("LineupTran/LineUp/Label")
    r = s.wait_for(lambda r: r.has("LineUpItem_1/Card/HeadIcon"), "the sailor on his post")
    kind = r.text_of("LineUpItem_1/Card/TypeText")
    s.click_at("Drunkery/Panel/Other/Button_3")
    r = s.wait_for(lambda r: len(r.find("SailorCardItem(Clone)/HeadIcon")) == 2, "the crew of two")
    sail = [g for g in r.find("SailorCardItem(Clone)/TypeText") if g["text"] == kind]
    check(sail, "no %s in the crew" % kind)
    x0, y0, x1, y1 = sail[0]["rect"]
    s.click((x0 + x1) / 2, y0 - 40)
    s.wait_for(lambda r: r.has("RemovePanel(Clone)/Panel/RemoveButton"), "the dismissal panel")
    s.settle(0.3)
    s.click_at("RemovePanel(Clone)/Panel/RemoveButton")
    message_seen(s, "上阵的船员无法解雇!", "RemovePanel(Clone)")
    check(len(s.report().find("SailorCardItem(Clone)/HeadIcon")) == 2, "the lined-up sailor was dismissed")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(shots)
    with harness.Session(naval, lobby_args=["--veteran"], device_id="player-messages", timeout=300) as s:
        road = Road(s, shots)
        s.shot_now = road.shot
        road.walk((("01-log-in", log_in), ("02-upgrade", upgrade), ("03-hire-and-fail", hire_and_fail),
                   ("04-line-up-and-dismiss", line_up_and_dismiss)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
