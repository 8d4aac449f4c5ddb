#!/usr/bin/python3
"""Player test of the replay viewer: `naval --replay FILE` in a window under Xvfb, real input.

The replay is recorded first, headless (the single-player test room, 5,000 steps, a hero sunk on
frame 4,547). The road: the viewer shows the battle with its HUD and its own bar (the speeds, the
seek bar with the sinking marked, the clock and frame, the ships, the free camera); it plays, and
Space pauses it (the frame shown stands still); Right and Left step one frame each; a click on the
seek bar shows the frame under the pointer, and a drag along it the frame where it is let go, each
the state a seek of the battle reaches, with the clock to match; the ship buttons and the number
keys move the camera to another seat's ship and back to the same sea point; the free camera leaves
the ship and a drag over the sea moves it; a cut copy of the file, opened with `--speed 4`, starts at 4x, shows
the reason over the bar and its seek bar ends at the last whole frame; "退出" closes the viewer and the client.

Usage: replay_viewer_run.py NAVAL [SHOTS_DIR]   (SHOTS_DIR receives every leg's screenshot)
"""

import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import Road, check, ground  # noqa: E402

BAR = "ReplayBar"
FRAME = BAR + "/Frame/Text"
CLOCK = BAR + "/Clock/Text"
TRACK = BAR + "/Track"
STEPS = 5000
SUNK_FRAME = 4547
state = {}


def record(naval, folder):
    out = subprocess.run([naval, "--headless", "--local-battle", "1", "--record", "--room-id", "2014", "--wander",
                          "--frames", str(STEPS), "--data", harness.DATA, "--data-dir", folder],
                         capture_output=True, text=True, timeout=300)
    files = glob.glob(os.path.join(folder, "Replay", "*.bin"))
    check(out.returncode == 0 and len(files) == 1, "the replay was not recorded: %s" % out.stdout[-2000:])
    return files[0]


def frame_shown(r):
    m = re.match(r"帧 (\d+) / (\d+)$", r.text_of(FRAME))
    check(m is not None, "the bar shows no frame: %r" % r.text_of(FRAME))
    return int(m.group(1)), int(m.group(2))


def clock_of(frames):
    seconds = frames // 30
    return "%02d:%02d" % (seconds // 60, seconds % 60)


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


SEEK_LINE = r"replay viewer: seek from frame \d+ to (\d+) in (\d+) ms"


def seeks_done(s):
    return re.findall(SEEK_LINE, s.log())


def after_seek(s, before):
    """The report of a frame drawn after the viewer's next seek (the bar previews the frame under a
    held pointer before the seek runs): the frame it reached."""
    s.poll(lambda: len(seeks_done(s)) > before or None, "the viewer to seek", timeout=30)
    return int(seeks_done(s)[-1][0]), s.report()


def track_x(r, share):
    x0, y0, x1, y1 = r.one(TRACK)["rect"]
    return x0 + (x1 - x0) * share, (y0 + y1) / 2


def expected_at(r, x, length):
    x0, _, x1, _ = r.one(TRACK)["rect"]
    return (x - x0) / (x1 - x0) * length


def opens(s):
    r = s.wait_for(lambda r: r.has(TRACK) and r.has("RightUp/Score/TimerText"), "the viewer's bar over the battle",
                   timeout=120)
    for name in ("Pause", "Speed1", "Speed2", "Speed4", "Speed8", "SpeedMax", "Ship1", "Ship10", "FreeCamera",
                 "Close"):
        check(r.has(BAR + "/" + name), "the bar has no %s button" % name)
    check(r.has("MiniMap/Mask/Image"), "no minimap in the viewer")
    frame, length = frame_shown(r)
    check(length == STEPS - 2, "the bar's length is %d frames, not the recording's %d" % (length, STEPS - 2))
    state["length"] = length
    marks = r.find(TRACK + "/Marks/Sunk0")
    check(len(marks) == 1, "the sinking is not marked on the seek bar")
    x0, _, x1, _ = r.one(TRACK)["rect"]
    mx = (marks[0]["rect"][0] + marks[0]["rect"][2]) / 2
    check(abs((mx - x0) / (x1 - x0) - SUNK_FRAME / length) < 0.01, "the sinking's mark is not at its frame")
    # It plays: the frame shown goes on.
    later = s.wait_for(lambda r: frame_shown(r)[0] > frame + 10, "the replay to play on", timeout=30)
    check(frame_shown(later)[0] > frame, "the frame shown stands still while playing")


def pauses(s):
    s.key("space")
    s.settle(0.3)
    first = frame_shown(s.report())[0]
    time.sleep(1.5)
    r = s.report()
    check(frame_shown(r)[0] == first, "the frame shown goes on while paused")
    check(r.text_of(BAR + "/Pause/Text") == "播放", "the pause button does not offer to play")
    state["paused_at"] = first
    s.key("Right")
    s.key("Right")
    check(frame_shown(s.report())[0] == first + 2, "Right did not step one frame each while paused")
    s.key("Left")
    check(frame_shown(s.report())[0] == first + 1, "Left did not step back one frame while paused")


def seeks(s):
    length = state["length"]
    r = s.report()
    x, y = track_x(r, 0.75)
    done = len(seeks_done(s))
    s.click(x, y)
    sought, r = after_seek(s, done)
    check(abs(sought - expected_at(r, x, length)) <= 3, "the click sought frame %d, not the one under it" % sought)
    check(frame_shown(r)[0] == sought, "the bar shows frame %d after the seek to %d" % (frame_shown(r)[0], sought))
    check(r.text_of(CLOCK) == "%s / %s" % (clock_of(sought), clock_of(length)),
          "the clock does not show the frame sought: %r at frame %d" % (r.text_of(CLOCK), sought))
    check(r.text_of("RightUp/Score/TimerText") == clock_of(sought),
          "the battle's own clock shows %r at frame %d" % (r.text_of("RightUp/Score/TimerText"), sought))
    far = ground(r)
    # A drag from the far end back to a fifth: the battle plays again from its start to there.
    x0, y0 = track_x(r, 0.95)
    x1, _ = track_x(r, 0.2)
    done = len(seeks_done(s))
    s.drag(x0, y0, x1, y0)
    back, r = after_seek(s, done)
    check(abs(back - expected_at(r, x1, length)) <= 3, "the drag sought frame %d, not the one it ended on" % back)
    check(frame_shown(r)[0] == back, "the bar shows frame %d after the seek to %d" % (frame_shown(r)[0], back))
    check(r.text_of("RightUp/Score/TimerText") == clock_of(back), "the battle's clock does not follow the seek back")
    check(distance(far, ground(r)) > 1, "the battle looks the same after the seek back")
    check(r.text_of(BAR + "/Pause/Text") == "播放", "the seek did not keep the viewer paused")
    state["seek_ms"] = [int(ms) for _, ms in seeks_done(s)]


def follows(s):
    r = s.report()
    own = ground(r)
    s.click_at(BAR + "/Ship6", r)
    s.settle(0.5)
    other = ground(s.report())
    check(distance(own, other) > 20, "the camera did not move to seat 6's ship (%s, %s)" % (own, other))
    s.click_at(BAR + "/Ship1")
    s.settle(0.5)
    back = ground(s.report())
    check(distance(own, back) < 2, "the camera did not come back to the own ship (%s, %s)" % (own, back))
    # The number keys pick a ship too.
    s.key("7")
    s.settle(0.5)
    seventh = ground(s.report())
    check(distance(own, seventh) > 20, "the key 7 did not move the camera to seat 7's ship")
    s.key("1")
    s.settle(0.5)
    check(distance(own, ground(s.report())) < 2, "the key 1 did not bring the camera back")
    state["own"] = own


def free_camera(s):
    s.click_at(BAR + "/FreeCamera")
    s.settle(0.3)
    before = ground(s.report())
    s.drag(700, 300, 450, 380, steps=10)
    s.settle(0.5)
    after = ground(s.report())
    check(distance(before, after) > 10, "a drag over the sea did not move the free camera (%s, %s)" % (before, after))
    check(s.report().text_of(BAR + "/Pause/Text") == "播放", "the drag over the sea changed the playback")


def closes(s):
    s.click_at(BAR + "/Close", ends_run=True)
    code = s.client.wait(30)
    check(code == 0, "the client ended with %s after the viewer closed" % code)
    check("the replay viewer closes" in s.log(), "the log does not tell the viewer's close")


def cut_file(naval, replay, work, shots):
    """A copy cut inside a frame opens with the reason over the bar and ends at its last whole frame."""
    data = open(replay, "rb").read()
    cut = os.path.join(work, "cut.bin")
    with open(cut, "wb") as f:
        f.write(data[:len(data) // 2 + 3])
    with harness.Session(naval, client_args=["--replay", cut, "--speed", "4"], device_id="player-replay-cut",
                         timeout=200) as s:
        road = Road(s, shots)

        def shows_the_reason(s):
            r = s.wait_for(lambda r: r.has(TRACK), "the viewer of the cut file", timeout=120)
            # --speed 4 starts it at 4x: that button is the chosen one.
            chosen = [n for n in ("Speed1", "Speed2", "Speed4", "Speed8", "SpeedMax")
                      if r.one(BAR + "/" + n)["color"][2] < 0.3]
            check(chosen == ["Speed4"], "--speed 4 did not start the viewer at 4x (chosen: %s)" % chosen)
            note = r.text_of(BAR + "/Message/Text")
            check("plays up to frame" in note, "the bar does not say the file is cut: %r" % note)
            length = frame_shown(r)[1]
            check(0 < length < STEPS - 2, "the cut file's seek bar spans %d frames" % length)
            x, y = track_x(r, 1.0)
            s.key("space")
            s.click(x - 1, y)
            s.wait_for(lambda r: frame_shown(r)[0] >= length - 3, "the seek to the cut file's end", timeout=30)

        road.walk((("07-cut-file", shows_the_reason),))
        return road


def main():
    naval = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="naval-replay-viewer-")
    try:
        replay = record(naval, os.path.join(work, "rec"))
        with harness.Session(naval, client_args=["--replay", replay], device_id="player-replay", timeout=400) as s:
            road = Road(s, shots)
            road.walk((("01-opens", opens), ("02-pauses-and-steps", pauses), ("03-seeks", seeks),
                       ("04-follows-ships", follows), ("05-free-camera", free_camera)))
            if not road.failed:
                try:
                    closes(s)
                    road.passed.append("06-closes")
                    print("ok   06-closes")
                except harness.Failure as e:
                    road.failed.append("06-closes")
                    print("FAIL 06-closes: %s" % e)
            if "seek_ms" in state:
                print("seeks took %s ms" % state["seek_ms"])
            rc = road.summary()
        cut = cut_file(naval, replay, work, shots)
        return rc or cut.summary()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
