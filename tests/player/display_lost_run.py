#!/usr/bin/python3
"""Player test of a window whose display goes away in the middle of a local battle
(`naval --local-battle 1`): the client stops at once with a clear line and exit code 1, not a crash,
and the battle it was recording still plays back from what reached its file.

Usage: display_lost_run.py NAVAL
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import check  # noqa: E402


def main():
    naval = sys.argv[1]
    with harness.Session(naval, client_args=["--local-battle", "1", "--room-id", "20", "--time-scale", "8"],
                         device_id="player-display-lost", timeout=300) as s:
        try:
            # A few seconds of battle: the replay writer hands its frames to the file every two seconds.
            s.wait_for(lambda r: r.window_open("NRightDown") and r.data.get("time", 0) > 20, "the battle under way",
                       timeout=120)
            m = re.search(r"replay: recording to (\S+)", s.log())
            check(m, "the log names no replay being recorded")
            replay = m.group(1)
            s.xvfb.kill()
            s.xvfb.wait()
            try:
                code = s.client.wait(30)
            except subprocess.TimeoutExpired:
                raise harness.Failure("the client goes on without its display")
            check(code == 1, "the client ended with %s without its display:\n%s" % (code, s.log()[-2000:]))
            check("naval: the display went away; the client stops" in s.log(), "the client does not say why it stops")
            played = subprocess.run([naval, "--headless", "--replay", replay, "--data", harness.DATA],
                                    capture_output=True, text=True, timeout=120)
            frames = re.search(r"naval: replay of .*: (\d+) frames", played.stdout + played.stderr)
            check(played.returncode == 0 and frames and int(frames.group(1)) > 0,
                  "the cut recording does not play back (%s):\n%s" % (played.returncode, played.stdout + played.stderr))
            print("ok   the client stops without its display; its recording plays %s frames" % frames.group(1))
            return 0
        except harness.Failure as e:
            print("FAIL %s" % e)
            return 1


if __name__ == "__main__":
    sys.exit(main())
