#!/usr/bin/python3
"""Player test of the replays a player keeps: a local battle played in its window to its end, then
the harbour's replay list in a second run on the same data folder.

The road: `naval --local-battle 1` (room 16, `--time-scale 300`: three hundred logic frames a drawn frame)
plays until a base falls; the result window's touch ends the run, whose log names the replay file
and its frames. In the harbour the function bar's "录像" button shows its name under the mouse and
opens the list: its one row tells the battle's date, war level 1, its length (the recorded frames
as minutes and seconds), the player's ship by its table name and the victory. Its Play opens the replay viewer: the test pauses it, seeks on the seek bar to
the base's fall it marks, follows another ship and the own one again, and its way out brings the
harbour back. Keep marks the row
and leaves a mark beside the file; Delete asks first, Esc answers no, the row stays; Delete and
yes remove the file and the list says it is empty; Esc closes the list.

Usage: replays_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, check, close_notice, log_in  # noqa: E402

TOUCH_TIP = "点击屏幕继续"
ROW = "ReplayList/Panel/Rows/Row0/"
SHIPS = ("炮舰", "海员号")  # the ships of the open sea's seats (UnitBase 1001 and 1002)
state = {}


def battle_ends(s):
    s.wait_for(lambda r: r.window_open("BattleFinish") and TOUCH_TIP in r.texts(),
               "a base to fall and the result window's tip", timeout=150)


def touch_result(s):
    """The touch ends the run (and its window): no screenshot after it."""
    log = harness.touch_result(s)
    m = re.search(r"replay: (\d+) frames recorded in (\S+)", log)
    check(m, "the log names no replay recorded")
    state["frames"], state["file"] = int(m.group(1)), m.group(2)
    check(os.path.isfile(state["file"]), "no replay file at %s" % state["file"])
    # The local player sails for the red side: the blue base falling is its victory.
    won = re.search(r"room 16: \d+ frames.*(red|blue) base destroyed", log)
    check(won, "the summary does not tell a base fell")
    state["result"] = "胜利" if won.group(1) == "blue" else "失败"


def length(frames):
    seconds = frames // 30
    return "%02d:%02d" % (seconds // 60, seconds % 60)


def the_list_shows_it(s):
    r = s.report()
    x, y = r.center("PublicFunc/Replays")
    s.move(x, y)
    s.wait_for(lambda r: "录像" in [g.get("text") for g in r.find("ButtonTip/Text")], "the button's name under the mouse")
    s.click(x, y)
    r = s.wait_for(lambda r: r.window_open("ReplayList") and r.has(ROW + "Date"), "the replay list with a row")
    check(not r.has("ReplayList/Panel/Rows/Row1/Date"), "more than the one battle is listed")
    check(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d", r.text_of(ROW + "Date")), "the date reads %r" % r.text_of(ROW + "Date"))
    check(r.text_of(ROW + "Level") == "战场 1", "the war level reads %r" % r.text_of(ROW + "Level"))
    check(r.text_of(ROW + "Length") == length(state["frames"]),
          "the length reads %r for %d frames" % (r.text_of(ROW + "Length"), state["frames"]))
    check(r.text_of(ROW + "Ship") in SHIPS, "the ship reads %r" % r.text_of(ROW + "Ship"))
    check(r.text_of(ROW + "Result") == state["result"], "the result reads %r" % r.text_of(ROW + "Result"))
    check(r.has(ROW + "Play/Label"), "the row offers no play")


def bar_frame(r):
    m = re.fullmatch(r"帧 (\d+) / (\d+)", r.text_of("ReplayBar/Frame/Text") or "")
    check(m, "the viewer's frame reads %r" % r.text_of("ReplayBar/Frame/Text"))
    return int(m.group(1)), int(m.group(2))


def near(a, b, slack=1.5):
    return abs(a[0] - b[0]) <= slack and abs(a[1] - b[1]) <= slack


def watch(s):
    """Play opens the viewer on the file: pause, a seek to the base's fall on the seek bar, another
    ship followed and the own again, and the way out back to the harbour."""
    s.click_at(ROW + "Play")
    r = s.wait_for(lambda r: r.has("ReplayBar/Pause/Text") and r.has("ReplayBar/Frame/Text"), "the replay viewer",
                   timeout=60)
    check(bar_frame(r)[1] == state["frames"], "the viewer's length is not the recording's %d frames" % state["frames"])
    s.click_at("ReplayBar/Pause")
    r = s.wait_for(lambda r: r.text_of("ReplayBar/Pause/Text") == "播放", "the viewer to pause")
    still = bar_frame(r)[0]
    s.settle(0.5)
    check(bar_frame(s.report())[0] == still, "the paused viewer goes on")
    # The base's fall is marked on the seek bar; a click there seeks to it.
    r = s.report()
    falls = [g for g in r.graphics if "/Marks/BaseFell" in g["path"]]
    check(falls, "the seek bar marks no base's fall")
    track = r.one("ReplayBar/Track")["rect"]
    x = (falls[0]["rect"][0] + falls[0]["rect"][2]) / 2
    x = min(max(x, track[0] + 1), track[2] - 1)
    share = (x - track[0]) / (track[2] - track[0])
    s.click(x, (track[1] + track[3]) / 2)
    wanted = share * state["frames"]
    r = s.wait_for(lambda r: abs(bar_frame(r)[0] - wanted) <= state["frames"] / 100 + 2,
                   "the seek to the base's fall (frame %d)" % wanted, timeout=60)
    check(r.text_of("ReplayBar/Pause/Text") == "播放", "the seek set the viewer playing")
    # Another ship, and the own one again: the camera goes there and comes back.
    own = r.data.get("cameraGround")
    check(own is not None, "the viewer's camera looks at no sea")
    # The first other ship the camera goes to (one sunk at that frame is not on the sea to follow).
    other = None
    for seat in range(2, 11):
        if not s.report().has("ReplayBar/Ship%d" % seat):
            break
        s.click_at("ReplayBar/Ship%d" % seat)
        try:
            s.wait_for(lambda r: r.data.get("cameraGround") and not near(r.data["cameraGround"], own, 3.0),
                       "the camera to follow ship %d" % seat, timeout=5)
            other = seat
            break
        except harness.Failure:
            continue
    check(other is not None, "no other ship's button moves the camera")
    s.click_at("ReplayBar/Ship1")
    s.wait_for(lambda r: r.data.get("cameraGround") and near(r.data["cameraGround"], own), "the camera back on the own ship")
    s.click_at("ReplayBar/Close")
    r = s.wait_for(lambda r: r.window_open("MainIslands") and r.has("PublicFunc/Replays") and
                   not r.has("ReplayBar/Pause"), "the harbour again", timeout=60)
    check(os.path.isfile(state["file"]), "watching removed the file")


def reopen(s):
    s.click_at("PublicFunc/Replays")
    s.wait_for(lambda r: r.window_open("ReplayList") and r.has(ROW + "Date"), "the replay list again")


def keep(s):
    if not s.report().window_open("ReplayList"):
        reopen(s)
    s.click_at(ROW + "Keep")
    s.wait_for(lambda r: r.text_of(ROW + "Keep/Label") == "已保留", "the row kept")
    mark = os.path.join(os.path.dirname(os.path.dirname(state["file"])), "ReplayIndex",
                        os.path.basename(state["file"]) + ".keep")
    check(os.path.isfile(mark), "no keep mark at %s" % mark)


def delete(s):
    s.click_at(ROW + "Delete")
    s.wait_for(lambda r: r.has("ReplayList/Confirm/Panel/Yes"), "the deletion's question")
    s.key("Escape")
    r = s.wait_for(lambda r: not r.has("ReplayList/Confirm/Panel/Yes"), "Esc to answer no")
    check(r.window_open("ReplayList") and r.has(ROW + "Date"), "the row went with the question")
    check(os.path.isfile(state["file"]), "the file went without a yes")
    s.click_at(ROW + "Delete")
    s.wait_for(lambda r: r.has("ReplayList/Confirm/Panel/Yes"), "the deletion's question again")
    s.click_at("ReplayList/Confirm/Panel/Yes")
    r = s.wait_for(lambda r: r.has("ReplayList/Panel/Empty"), "the list to say it is empty")
    check("还没有录像" in r.text_of("ReplayList/Panel/Empty"), "the empty list reads %r" % r.text_of("ReplayList/Panel/Empty"))
    check(not os.path.exists(state["file"]), "the replay file is still there")


def esc_closes(s):
    s.key("Escape")
    s.wait_for(lambda r: not r.window_open("ReplayList"), "Esc to close the list")


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="naval-player-replays-")
    failed = True
    try:
        with harness.Session(naval, client_args=["--local-battle", "1", "--room-id", "16", "--time-scale", "300"],
                             device_id="player-replays", work=work, timeout=300) as s:
            road = Road(s, shots)
            if road.walk((("01-local-battle-to-its-end", battle_ends),)):
                try:
                    touch_result(s)
                    road.passed.append("02-touch-result")
                    print("ok   02-touch-result")
                except harness.Failure as e:
                    road.failed.append("02-touch-result")
                    print("FAIL 02-touch-result: %s" % e)
            if road.summary() != 0:
                return 1
        with harness.Session(naval, lobby_args=["--veteran"], device_id="player-replays", work=work, timeout=300) as s:
            road = Road(s, shots)
            legs = (("03-harbour", lambda s: (log_in(s), close_notice(s))), ("04-the-list-shows-it", the_list_shows_it),
                    ("05-watch-it", watch), ("06-keep", keep), ("07-delete-asks-first", delete),
                    ("08-esc-closes-the-list", esc_closes))
            road.walk(legs)
            failed = road.summary() != 0
            return 1 if failed else 0
    finally:
        if not (failed and os.environ.get("NAVAL_KEEP_PLAYER_RUN")):
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
