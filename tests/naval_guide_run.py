#!/usr/bin/python3
"""End-to-end run of the tutorial: start the test lobby, run `naval --headless`
against it with a fresh device, and check that the new role (Novice 0) is sent
to the tutorial scene, that the tutorial's steps run in table order to its last
row (a stand-in plays the player's part), and that its end tells the lobby
(SetNoviceStatusReq with status 1), which the lobby confirms.

Usage: naval_guide_run.py NAVAL
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, os.pardir, "data")


def guide_rows():
    """Guide_Index of the war level 2 rows of the skill panel, in file order."""
    path = os.path.join(DATA, "TxtTable", "NoviceGuide.txt")
    with open(path, encoding="utf-8") as fh:
        lines = fh.read().splitlines()
    fields = lines[1].split("\t")
    rows = [dict(zip(fields, line.split("\t"))) for line in lines[2:] if line]
    return [int(r["Guide_Index"]) for r in rows if r["Guide_levelID"] == "2" and r["Guide_System"] == "NRightDown"]


def main():
    naval = sys.argv[1]
    rows = guide_rows()
    assert rows, "no tutorial rows"
    with tempfile.TemporaryDirectory() as tmp:
        lobby = subprocess.Popen([sys.executable, os.path.join(HERE, "peers", "lobby_server.py"),
                                  "--transport", "tcp", "--port", "0"], stdout=subprocess.PIPE, text=True)
        try:
            line = lobby.stdout.readline()
            assert line.startswith("READY "), line
            port = int(line.split()[1])
            out = subprocess.run([naval, "--headless", "--frames", "1800", "--data-dir", tmp, "--data", DATA,
                                  "--server", "127.0.0.1:%d" % port, "--transport", "tcp", "--guide-autoplay"],
                                 capture_output=True, text=True, timeout=240)
            text = out.stdout + out.stderr
            assert out.returncode == 0, text
        finally:
            lobby.terminate()
            heard = lobby.communicate(timeout=10)[0]
    for step in ("Request:naval.lobby.CreateRoleReq", "login success:", 'Scene "NoviceGuide" loaded'):
        assert step in text, "missing %r in:\n%s" % (step, text)
    # Every step in table order, each once, from the first to the last row.
    steps = [(int(a), int(b)) for a, b in re.findall(r"------------Next-----------(\d+) --------------->    索引号 : (\d+)", text)]
    assert steps == list(enumerate(rows)), "steps run: %r\nexpected: %r\n%s" % (steps, rows, text)
    assert text.count("SetNoviceStatusReq:1") == 1, text
    assert "SetNoviceStatusResponseCommand" in text, text
    assert re.search(r"^NOVICE 1 role \d+$", heard, re.M), heard
    print("the tutorial ran its %d steps and told the lobby it is done" % len(rows))


if __name__ == "__main__":
    main()
