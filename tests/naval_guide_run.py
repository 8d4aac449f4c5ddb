#!/usr/bin/python3
"""End-to-end run of the tutorial: start the test lobby, run `naval --headless`
against it with a fresh device, and check that the new role (Novice 0) is sent
to the tutorial scene, that the tutorial's steps run in table order to its last
row (a stand-in plays the player's part), that its end tells the lobby
(SetNoviceStatusReq with status 1), which the lobby confirms, and that the
battle then plays to its game over, whose result window's touch brings the
harbour back with the role and the tavern initialised.

The run is headless at a scaled clock (every rendered frame is 1/60 s of game
time), so the seven-minute tutorial battle takes seconds rather than minutes.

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
    rows = [r for r in rows if r["Guide_levelID"] == "2" and r["Guide_System"] == "NRightDown"]
    return [int(r["Guide_Index"]) for r in rows], sum(1 for r in rows if r["Guide_Control"])


def main():
    naval = sys.argv[1]
    rows, highlights = guide_rows()
    assert rows and highlights, "no tutorial rows or no highlight rows"
    with tempfile.TemporaryDirectory() as tmp:
        lobby = subprocess.Popen([os.path.join(HERE, "peers", "lobby_server.py"),
                                  "--transport", "tcp", "--port", "0"], stdout=subprocess.PIPE, text=True)
        try:
            line = lobby.stdout.readline()
            assert line.startswith("READY "), line
            port = int(line.split()[1])
            # 40,000 frames bound the run at 11 minutes of game time; it quits in the harbour.
            out = subprocess.run([naval, "--headless", "--verbose", "--frames", "40000", "--time-scale", "20",
                                  "--data-dir", tmp, "--data", DATA, "--device-id", "tutorial-run",
                                  "--server", "127.0.0.1:%d" % port, "--transport", "tcp", "--guide-autoplay"],
                                 capture_output=True, text=True, timeout=600)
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
    # Every highlight found its control and was released by the stand-in's finger.
    assert "to highlight; the step goes on" not in text, text
    assert text.count("GuideAutoPlay: lifts the finger from the highlighted control") == highlights, text
    assert text.count("SetNoviceStatusReq:1") == 1, text
    assert "SetNoviceStatusResponseCommand" in text, text
    assert re.search(r"^NOVICE 1 role \d+$", heard, re.M), heard
    # After the last step the battle goes on to its game over; the result window's touch loads
    # the harbour, where the role is known and the tavern initialised.
    ending = text[text.index("SetNoviceStatusResponseCommand"):]
    over = re.search(r"naval: tutorial: battle over after (\d+) logic frames, simulated (\S+); result: (.*)", ending)
    assert over, text
    for step in ("naval: tutorial: result window:", 'Scene "MainIslands" loaded', "Request:naval.lobby.CrewDataReq",
                 "naval: tutorial: back in the harbour as", 'stopped in scene "MainIslands"'):
        assert step in ending[over.start():], "missing %r after the game over in:\n%s" % (step, ending)
    assert re.search(r"the tavern is initialised with [1-9]\d* sailor rows", ending), ending
    print("the tutorial ran its %d steps, told the lobby it is done, ended at %s (%s) and the harbour came back"
          % (len(rows), over.group(2), over.group(3)))


if __name__ == "__main__":
    main()
