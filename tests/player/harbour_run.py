#!/usr/bin/python3
"""Player test of the harbour: the real client in a window under Xvfb, real mouse and keys.

The road: log in, close the notice, read the buildings' name plates, open the tavern, look at an
offer and close it, hire two sailors, line one up, dismiss the other (the counter counts the
refund up), leave, open the dock, a ship and a skill tip, upgrade the tavern, queue for a match
and leave the queue; the lobby goes away (the lost-connection box stays until "重试"), comes back,
and the retry logs in again.
Each leg checks what the screen shows (the client's interface report and the X server's
picture), so a window that stays open, a clipped row or a raw placeholder fails it.

Usage: harbour_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import COUNTER, Road, check, close_notice, coins, inside, overlap  # noqa: E402


def counter_on_top(r):
    """The function bar's coin counter is what a player sees at its place."""
    x, y = r.center(COUNTER)
    top = r.topmost_at(x, y)
    check(top is not None and "/PublicFunc/" in top["path"],
          "the coin counter is covered by %s" % (top and top["path"]))


def log_in(s):
    r = harness.log_in(s)
    check(r.with_text("公告"), "the notice has no title")


def name_plates(s):
    # Each building on screen carries its name on its plate, within the plate; no marks beside.
    r = s.report()
    overlay = [g for g in r.visible() if "/ModelBtnUIs/" in g["path"]]
    names = [g for g in overlay if g["path"].endswith("/NameIcon/Name")]
    plates = [g for g in overlay if g["path"].endswith("/NameIcon")]
    read = sorted(g["text"] for g in names)
    check(read == sorted(b["name"] for b in r.buildings), "the plates read %s" % read)
    for g in names:
        check(any(inside(g["drawn"], p["rect"], slack=2) for p in plates), "the name %s is off its plate" % g["text"])
    marks = [g["path"] for g in overlay if "/Arrow" in g["path"]]
    check(not marks, "marks beside the name plates: %s" % marks[:3])


def open_tavern(s):
    b = s.report().building("酒馆")
    s.click(b["x"], b["y"])
    r = s.wait_for(lambda r: r.window_open("Drunkery") and r.has("DrunkeryCardItem_1/HeadIcon"), "the tavern")
    check(not r.window_open("MainIslands"), "the islands window stays open under the tavern")
    counter_on_top(r)


def look_and_close(s):
    s.click_at("DrunkeryCardItem_2/HeadIcon")
    r = s.wait_for(lambda r: r.has("CreateDrunkeryCard(Clone)/FirstCard/HeadIcon"), "the offer's detail card")
    check(r.has("Drunkery/Panel/BlackBG"), "no backdrop behind the detail card")
    check(r.with_text("雇佣"), "the detail card has no hire button")
    s.shot_now("05a-offer-card")
    # A touch beside the card, on the backdrop, closes it.
    s.click(100, 650)
    r = s.wait_for(lambda r: not r.has("CreateDrunkeryCard(Clone)/FirstCard/HeadIcon"), "the detail card to close")
    check(not r.has("Drunkery/Panel/BlackBG"), "the backdrop stays after the card closed")
    x, y = r.center("DrunkeryCardItem_1/HeadIcon")
    top = r.topmost_at(x, y)
    check(top and "DrunkeryCardItem_1" in top["path"], "the golden offer is covered by %s" % (top and top["path"]))


def hire(s, card, price, before):
    s.click_at(card + "/HeadIcon")
    s.wait_for(lambda r: r.has("DownUI/BuyButton"), "the detail card of " + card)
    s.click_at("DownUI/BuyButton")
    # The coins go at once, in a counter the player sees; the card turns to the hired sailor.
    r = s.wait_for(lambda r: coins(r) == before - price and r.has("CreateDrunkeryCard(Clone)/AttCard/HeadIcon"),
                   "the hire of " + card)
    counter_on_top(r)
    if card.endswith("_2"):
        s.shot_now("06a-hired-card")
    s.settle(1.7)
    s.click(100, 650)
    r = s.wait_for(lambda r: not r.has("CreateDrunkeryCard(Clone)/AttCard/HeadIcon"), "the hired card to close")
    check(not r.has(card + "/HeadIcon"), "the hired offer %s is still offered" % card)


def hire_two(s):
    hire(s, "DrunkeryCardItem_2", 50, 500)
    hire(s, "DrunkeryCardItem_3", 100, 450)


def line_up(s):
    s.click_at("Drunkery/Panel/Other/Button_2")
    r = s.wait_for(lambda r: r.has("LineupTran/Items/LineUpItem_2/TypeTextBG"), "the line-up tab")
    panel = r.one("Drunkery/Panel/BG/Image (5)")["rect"]
    for part in ("LineupTran/BenchTitle", "LineupTran/ScrollRect", "LineupTran/Items/LineUpItem_1",
                 "LineupTran/AttributeUI/Text1/Attribute_1"):
        check(inside(r.one(part)["rect"], panel, slack=2), "%s hangs outside the line-up panel" % part)
    # The helmsman's post: the bench lists the hired helmsman, who goes on board.
    s.click_at("LineupTran/Items/LineUpItem_2/TypeTextBG")
    s.wait_for(lambda r: r.has("CardItems/LineUpAttItem(Clone)/HeadIcon") and r.has("LineupTran/LineUp/Label"),
               "the helmsman on the bench")
    s.click_at("LineupTran/LineUp/Label")
    r = s.wait_for(lambda r: r.has("LineUpItem_2/Card/HeadIcon"), "the helmsman on his post")
    s.shot_now("07a-lined-up")
    check(r.text_of("LineUpItem_2/Card/TypeText") == "掌舵手", "the post shows %s" % r.text_of("LineUpItem_2/Card/TypeText"))
    # Names of one width line up: only names shorter than four characters are spread.
    for g in r.visible():
        if "/AttributeUI/" in g["path"] and g.get("text", "").startswith("火炮减伤"):
            width = g["drawn"][2] - g["drawn"][0]
            check(width < 200, "火炮减伤 is spread to %.0f px" % width)


def dismiss(s):
    s.click_at("Drunkery/Panel/Other/Button_3")
    r = s.wait_for(lambda r: len(r.find("SailorCardItem(Clone)/HeadIcon")) == 2, "the crew of two")
    before = coins(r)
    sail = [g for g in r.find("SailorCardItem(Clone)/TypeText") if g["text"] == "风帆手"]
    check(sail, "no sail hand in the crew")
    x0, y0, x1, y1 = sail[0]["rect"]
    s.click((x0 + x1) / 2, y0 - 40)
    r = s.wait_for(lambda r: r.has("RemovePanel(Clone)/Panel/RemoveButton"), "the dismissal panel")
    refund = int(r.text_of("RemovePanel(Clone)/Panel/Price"))
    check(refund == 50, "the refund reads %d" % refund)
    s.click_at("RemovePanel(Clone)/Panel/RemoveButton")
    seen = set()

    def counted(r):
        seen.add(coins(r))
        return coins(r) == before + refund

    r = s.wait_for(counted, "the refund in the counter", timeout=10)
    counter_on_top(r)
    check(any(before < c < before + refund for c in seen), "the counter jumped %s" % sorted(seen))
    check(len(r.find("SailorCardItem(Clone)/HeadIcon")) == 1, "the dismissed sailor is still listed")


def leave_tavern(s):
    s.click_at("Drunkery/Panel/Other/Back")
    r = s.wait_for(lambda r: r.window_open("MainIslands"), "the islands after the tavern")
    check(not r.has("Drunkery/Panel"), "the tavern is still drawn")
    check(not r.has("CreateDrunkeryCard(Clone)/FirstCard"), "the detail card stays over the islands")


def sea_or_sand(p):
    """The islands' colours: the blue sea and the sand of the island."""
    r, g, b = p
    return (b > 110 and b > r + 60 and b > g + 30) or (r > 160 and g > 140 and 80 < b < 130 and r - b > 50)


def dock(s):
    b = s.report().building("船坞")
    s.click(b["x"], b["y"])
    r = s.wait_for(lambda r: r.window_open("Dock") and r.has("DockItem(Clone)/Name"), "the dock")
    names = r.find("DockItem(Clone)/Name")
    check(len(names) == 6, "%d ships listed" % len(names))
    view = r.one("Dock/Panel/ScrollRect")["rect"]
    for g in r.find("DockItem(Clone)"):
        check(inside(g["rect"], view), "a ship entry is cut off: %s" % g["rect"])
    counter_on_top(r)
    s.shot_now("10a-dock-list")
    s.click_at("DockItem(Clone)/Head")
    r = s.wait_for(lambda r: r.window_open("DockInfo") and r.has("DockInfo/Panel/Obj/Name"), "the ship's detail")
    s.settle(2.5)
    shot = s.screenshot()
    # Right of the texts, below the bar: the ship on its own backdrop, not among the islands.
    around = shot.crop(580, 60, 1280, 720).fraction(sea_or_sand)
    check(around < 0.01, "the islands show around the ship (%.1f %% of the stage)" % (100 * around))
    check(shot.crop(700, 150, 1250, 600).distinct() > 8, "no ship model in the detail")
    x, y = r.center("Skill/ScrollRect/Items/Item1/Head")
    s.press(x, y)
    r = s.wait_for(lambda r: r.has("SkillDesc/Root/Info/Desc"), "the skill tip")
    name, cd, desc = (r.text_of("SkillDesc/Root/Info/" + n) for n in ("NameText", "CdText", "Desc"))
    check(name and desc, "an empty tip")
    check("{" not in desc and "|" not in desc, "the tip shows the raw description %r" % desc)
    check(cd.startswith("CD：") and cd.endswith("秒"), "no cooldown line: %r" % cd)
    tip = r.one("SkillDesc/Root/BgImg")["rect"]
    for n in ("NameText", "CdText", "Desc"):
        check(inside(r.one("SkillDesc/Root/Info/" + n)["drawn"], tip, slack=2), "the tip's %s runs out of it" % n)
    check(inside(tip, (0, 0, 1280, 720)), "the tip runs off the screen: %s" % tip)
    s.shot_now("09a-skill-tip")
    s.release()
    s.wait_for(lambda r: not r.has("SkillDesc/Root/Info/Desc"), "the tip to go")
    s.click_at("DockInfo/Panel/Other/Back")
    s.wait_for(lambda r: r.window_open("Dock") and r.has("DockItem(Clone)/Name"), "the ship list again")
    s.click_at("Dock/Panel/Other/Back")
    s.wait_for(lambda r: r.window_open("MainIslands"), "the islands after the dock")


def upgrade(s):
    b = s.report().building("建造坊")
    s.click(b["x"], b["y"])
    r = s.wait_for(lambda r: r.has("BuildUpgradeModeObj/Title"), "the upgrade mode")
    s.shot_now("11a-upgrade-mode")
    title, ping = r.one("BuildUpgradeModeObj/Title"), r.one("PublicFunc/Network")
    check(not overlap(title["drawn"], ping["rect"]), "建筑升级 touches the ping box")
    before = coins(r)
    b = r.building("酒馆")
    s.click(b["x"], b["y"])
    seen = []

    def opened(r):
        seen.append(r)
        return r.window_open("BuildUpgrade") and r.has("BuildUpgrade/Panel/UpBtn")

    r = s.wait_for(opened, "the upgrade window")
    s.settle(0.3)
    s.shot_now("11b-upgrade-window")
    gold = r.one(COUNTER)["rect"]
    for rep in seen + [s.report()]:
        for g in rep.visible():
            if "/ModelBtnUIs/" in g["path"] and g.get("text", "").startswith("Lv"):
                check(not overlap(g["drawn"], gold), "%r over the coin counter in the camera flight" % g["text"])
    s.click_at("BuildUpgrade/Panel/UpBtn")
    r = s.wait_for(lambda r: not r.window_open("BuildUpgrade") and coins(r) < before, "the upgrade")
    s.settle(0.6)
    r = s.report()
    levels = [g["text"] for g in r.visible() if "/ModelBtnUIs/" in g["path"] and g["path"].endswith("/Level")]
    check(any(t.startswith("Lv 2/") for t in levels), "no building at Lv 2: %s" % levels)
    s.click_at("BuildUpgradeModeObj/ReturnBtn")
    s.wait_for(lambda r: r.has("NormalModeObj/Role/UserName"), "the normal mode")


def queue(s):
    # The test lobby's cue, typed into the world chat: quick matches stay queued.
    s.click_at("ChatView/Input")
    s.type("!match hold")
    s.wait_for(lambda r: r.find("ChatView/Input/Text", visible_only=False)[0]["text"] == "!match hold", "the typed cue")
    s.click_at("ChatView/SendBtn")
    s.wait_for(lambda r: r.find("ChatView/Input/Text", visible_only=False)[0]["text"] == "", "the cue sent")
    b = s.report().building("对战大厅")
    s.click(b["x"], b["y"])
    s.wait_for(lambda r: r.window_open("Match") and r.has("Match/Toggle/Mode1V1Btn/Label"), "the match hall")
    s.click_at("Match/Toggle/Mode1V1Btn/Label")
    # The size, until the lobby's room count replaces it by "匹配中…".
    r = s.wait_for(lambda r: r.window_open("MatchWaiting") and (r.with_text("匹配:1V1") or r.with_text("匹配中…")),
                   "the queue")
    s.settle(1.2)
    r = s.report()
    clock = r.text_of("MatchWaiting/Panel/Go/WaitTime")
    check(clock.startswith("00:0") and clock != "00:00", "the wait clock shows %r" % clock)
    s.click_at("MatchWaiting/Panel/CloseBtn")
    s.wait_for(lambda r: not r.window_open("MatchWaiting"), "leaving the queue")
    s.click_at("Match/ReturnBtn")
    s.wait_for(lambda r: r.window_open("MainIslands") and not r.window_open("Match"), "the islands after the hall")


def lost_connection(s):
    # The lobby goes away: the lost-connection box comes up and stays, with both its buttons,
    # however long the player takes; the lobby back, "重试" connects and logs in again.
    s.stop_lobby()
    s.wait_for(lambda r: r.window_open("NetLossbox") and r.with_text("重试") and r.with_text("退出"),
               "the lost-connection box", timeout=20)
    end = time.monotonic() + 6
    while time.monotonic() < end:
        r = s.report()
        check(r.window_open("NetLossbox") and r.has("NetLossbox/Panel/ReTry/Label"),
              "the lost-connection box went away by itself (windows %s)" % r.open_windows)
        check(not r.has("MainIslandsConnect/LoadingObj/LoadingTip"), "a connect spinner behind the box")
    s.shot_now("13a-lost-connection")
    s.start_lobby(s.lobby_port)
    s.click_at("NetLossbox/Panel/ReTry/Label")
    s.wait_for(lambda r: not r.window_open("NetLossbox") and r.has("NormalModeObj/Role/UserName") and coins(r) == 500,
               "the harbour after the retry", timeout=30)


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(shots)
    with harness.Session(naval, lobby_args=["--veteran"], device_id="player-harbour", timeout=300) as s:
        road = Road(s, shots)
        s.shot_now = road.shot
        road.walk((("01-log-in", log_in), ("02-close-notice", close_notice), ("03-name-plates", name_plates),
                   ("04-open-tavern", open_tavern), ("05-look-and-close", look_and_close), ("06-hire", hire_two),
                   ("07-line-up", line_up), ("08-dismiss", dismiss), ("09-leave-tavern", leave_tavern),
                   ("10-dock", dock), ("11-upgrade", upgrade), ("12-queue", queue),
                   ("13-lost-connection", lost_connection)))
        return road.summary()


if __name__ == "__main__":
    sys.exit(main())
