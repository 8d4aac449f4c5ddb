#!/usr/bin/python3
"""Online battles of real clients: starts the test lobby (rooms of N queued clients) and the test
center and relay servers, runs N `naval --headless` clients that log in, queue, get the match push,
take the center server address from the lobby, play the battle through the relay (each hero
sailing the wander pattern) and go back to the harbour, then compares their hash traces.

Prints one line:
  clients=N frames=F identical=yes|no first_difference=FRAME|none result=R
  worst_frame_delay_ms=D cpu_ms_per_client=C cpu_ms_per_client_minute=M
and exits with 1 on any difference, a client that failed or a trace that is missing or short.

Every client must apply the first desync sample of every client's seat and find it equal to its own.

With --battle-frames 0 the battle is played to its end: every client must see a base destroyed
(result red_base_destroyed or blue_base_destroyed) on the same frame, go through its result window
and report the end to the lobby, which must take every report; bounded by --max-minutes of wall
time. The figures per minute are then of the frames played.

With --relay-dies-at FRAME the relay is frozen when that frame is due: every client must end its
battle with result relay_lost after the relay client's time-out and go back to the harbour, and the
traces must agree as far as they go. With --check-replays each client's replay file of the battle
must play back to its trace and end as the battle did.

With --hud-acts-client K client K's scripted player also uses the HUD: it buys an item through the
store window and sends a team command from the score window, its hero steered by the device's input
(idle) rather than the wander pattern. Every client must then apply the same
records on the same frames, among them that purchase and that command of K's seat.

With --kill-client K --kill-at FRAME client K is killed when the relay's frame FRAME is due and started
again with the same device id and data folder; it must rejoin the battle from its frame file and
the relay and end with the same trace as the others.

    tools/battle-harness/battle_harness.py --naval build/release/apps/naval/naval \\
        --clients 2 --battle-frames 300 --loss 0.05 --dup 0.02 --reorder 0.02 --delay 5
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
PEERS = os.path.join(ROOT, "tests", "peers")
PYTHON = "/usr/bin/python3"


class Peer:
    """A test peer process whose standard output lines are collected."""

    def __init__(self, argv):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = []
        self.ready = threading.Event()
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        for line in self.proc.stdout:
            self.lines.append(line.rstrip("\n"))
            if line.startswith("READY"):
                self.ready.set()
        self.ready.set()

    def first(self, prefix):
        for line in self.lines:
            if line.startswith(prefix):
                return line
        return None

    def stop(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.terminate()
            self.proc.wait()
        self.thread.join(2)


def read_trace(path):
    """(frame lines as (frame, hash), comments) of a hash trace; empty when missing."""
    frames, comments = [], []
    try:
        with open(path) as fh:
            for line in fh:
                line = line.strip()
                if not line:
                    continue
                if line.startswith("#"):
                    comments.append(line[1:].strip())
                    continue
                frame, value = line.split()
                frames.append((int(frame), value))
    except (OSError, ValueError):
        pass
    return frames, comments


def battle_line(text):
    """The fields of the client's "naval: online battle:" line, or None."""
    for line in text.splitlines():
        at = line.find("naval: online battle: ")
        if at < 0:
            continue
        words = line[at + len("naval: online battle: "):].split()
        return dict(zip(words[0::2], words[1::2]))
    return None


def check_replay(args, client, line, frames):
    """Problems found playing the client's newest replay file against its trace."""
    folder = os.path.join(client.folder, "Replay")
    files = sorted((os.path.getmtime(os.path.join(folder, f)), f) for f in os.listdir(folder)) \
        if os.path.isdir(folder) else []
    if not files:
        return ["client %d wrote no replay" % client.index]
    replay = os.path.join(folder, files[-1][1])
    trace = os.path.join(client.folder, "replay.trace")
    run = subprocess.run([args.naval, "--headless", "--data", args.data, "--data-dir",
                          os.path.join(client.folder, "replay-data"), "--replay", replay, "--seat",
                          line.get("seat", "0"), "--speed", "max", "--frames", str(len(frames)),
                          "--hash-trace", trace],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    played, _ = read_trace(trace)
    if run.returncode != 0 or played[:len(frames)] != frames:
        at = next((k for k in range(min(len(played), len(frames))) if played[k] != frames[k]), None)
        return ["client %d: its replay %s differs from its trace (%s)" % (
            client.index, os.path.basename(replay),
            "frame %d" % frames[at][0] if at is not None else "%d of %d frames" % (len(played), len(frames)))]
    # The replay ends as the battle did: the same base destroyed, or none.
    result = line.get("result", "")
    expected = result[:-len("_base_destroyed")] + " base destroyed" if result.endswith("_base_destroyed") \
        else "no base destroyed"
    summary = REPLAY_SUMMARY.search(run.stdout)
    if summary is None or summary.group(1) != expected:
        return ["client %d: its battle ended with %s, its replay %s with %s" % (
            client.index, result, os.path.basename(replay), summary.group(1) if summary else "no summary")]
    return []


REPLAY_SUMMARY = re.compile(r"naval: replay of .* frames, last frame hash [0-9a-f]+, (\w+ base destroyed)")


RECORD = re.compile(r"naval: online: record frame (\d+) seat (\d+) kind (\d+) param1 (-?\d+) param2 (-?\d+)")
BOUGHT = re.compile(r"naval: online: hud: bought item (\d+) through the store")
KIND_BUY_ITEM, KIND_TEAM_COMMAND = 1, 6


def check_hud_acts(clients, actor):
    """Problems with the HUD's records: they must reach every client on the same frames."""
    problems = []
    bought = BOUGHT.search(actor.output)
    if bought is None or "naval: online: hud: sent team command 0" not in actor.output:
        return ["client %d did not buy and send a command through the HUD" % actor.index]
    item = int(bought.group(1))
    records = [[tuple(int(v) for v in m.groups()) for m in RECORD.finditer(c.output)] for c in clients]
    for c, got in zip(clients, records):
        if got != records[actor.index]:
            problems.append("client %d applied records %r, client %d %r" % (
                c.index, got, actor.index, records[actor.index]))
    buys = [r for r in records[actor.index] if r[2] == KIND_BUY_ITEM and r[3] == item]
    commands = [r for r in records[actor.index] if r[2] == KIND_TEAM_COMMAND and r[3] == 0]
    if len(buys) != 1 or len(commands) != 1 or buys[0][1] != commands[0][1]:
        problems.append("expected one purchase of item %d and one team command of one seat, found %r and %r" % (
            item, buys, commands))
    elif not problems:
        print("battle harness: on every client, frame %d: seat %d buys item %d; frame %d: its team command 0" % (
            buys[0][0], buys[0][1], item, commands[0][0]), file=sys.stderr)
    return problems


KIND_CHECK_POSITION = 8
DESYNC_WORDS = ("不同步了", "无同步数据")


def check_desync_samples(clients):
    """Problems with the desync samples: every client applies the first one of every seat and
    finds it equal to its own."""
    problems = []
    seats = {int(line["seat"]) for line in (battle_line(c.output) for c in clients) if line and "seat" in line}
    for c in clients:
        sampled = {int(m.group(2)) for m in RECORD.finditer(c.output)
                   if int(m.group(3)) == KIND_CHECK_POSITION and int(m.group(4)) == 0}
        if sampled != seats:
            problems.append("client %d applied the first desync sample of seats %s, not of seats %s" % (
                c.index, sorted(sampled), sorted(seats)))
        for word in DESYNC_WORDS:
            if word in c.output:
                problems.append("client %d reported %s" % (c.index, word))
    return problems


def battle_seconds(args):
    """Wall time the battle takes: its frames, or at most --max-minutes when played to its end."""
    return args.battle_frames / 30.0 if args.battle_frames > 0 else args.max_minutes * 60.0


class Client:
    def __init__(self, index, args, folder, lobby_port, center_port):
        self.index = index
        self.folder = os.path.join(folder, "client%d" % index)
        os.makedirs(self.folder, exist_ok=True)
        self.trace = os.path.join(self.folder, "trace.txt")
        rendered = int((battle_seconds(args) + args.slack) * 60)
        self.argv = [args.naval, "--headless", "--verbose", "--frames", str(rendered), "--data", args.data,
                     "--data-dir", self.folder, "--server", "127.0.0.1:%d" % lobby_port,
                     "--center-port", str(center_port), "--device-id", "battle-harness-%d" % index,
                     "--queue", "--battle-frames", str(args.battle_frames),
                     "--hash-trace", self.trace] + (
                         ["--dump-frame", str(args.dump_frame), "--state-dump", os.path.join(self.folder, "state.txt")]
                         if args.dump_frame is not None else []) + (
                         # The HUD's records go through the device's input; the others' heroes wander.
                         ["--hud-acts"] if args.hud_acts_client == index else ["--wander"])
        self.output = ""
        self.cpu_s = 0.0
        self.code = None
        self.proc = None
        self.log = None

    def start(self, run):
        self.log = open(os.path.join(self.folder, "run%d.log" % run), "w+")
        self.proc = subprocess.Popen(self.argv, stdout=self.log, stderr=subprocess.STDOUT)

    def wait(self, deadline):
        if self.proc.returncode is not None:  # reaped by a poll
            self.code = self.proc.returncode
            self.log.seek(0)
            self.output += self.log.read()
            self.log.close()
            return
        while True:
            pid, status, usage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid != 0:
                self.code = os.waitstatus_to_exitcode(status)
                self.proc.returncode = self.code
                break
            if time.monotonic() > deadline:
                self.proc.kill()
                pid, status, usage = os.wait4(self.proc.pid, 0)
                self.code = "timeout"
                break
            time.sleep(0.05)
        self.cpu_s += usage.ru_utime + usage.ru_stime
        self.log.seek(0)
        self.output += self.log.read()
        self.log.close()

    def kill(self):
        self.proc.kill()
        try:
            _, _, usage = os.wait4(self.proc.pid, 0)
            self.cpu_s += usage.ru_utime + usage.ru_stime
        except ChildProcessError:  # already reaped by a poll
            pass
        self.log.seek(0)
        self.output += self.log.read()
        self.log.close()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--naval", required=True)
    p.add_argument("--data", default=os.path.join(ROOT, "data"))
    p.add_argument("--clients", type=int, default=2)
    p.add_argument("--battle-frames", dest="battle_frames", type=int, default=300,
                   help="logic frames the battle lasts (0: until a base is destroyed)")
    p.add_argument("--max-minutes", dest="max_minutes", type=float, default=50.0,
                   help="with --battle-frames 0: wall minutes a battle may take")
    for name in ("loss", "dup", "reorder", "delay"):
        p.add_argument("--" + name, type=float, default=0.0)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--room-id", dest="room_id", type=int, default=None,
                   help="the room id the lobby gives the battle (it seeds the battle)")
    p.add_argument("--relays", type=int, default=2)
    p.add_argument("--slack", type=float, default=60.0, help="seconds beyond the battle a client may take")
    p.add_argument("--kill-client", dest="kill_client", type=int, default=None)
    p.add_argument("--kill-at", dest="kill_at", type=int, default=None)
    p.add_argument("--relay-dies-at", dest="relay_dies_at", type=int, default=None,
                   help="freeze the relay when this frame is due: every client must end the battle "
                        "with result relay_lost and go back to the harbour")
    p.add_argument("--check-replays", dest="check_replays", action="store_true",
                   help="play each client's replay file of the battle and compare with its trace")
    p.add_argument("--dump-frame", dest="dump_frame", type=int, default=None,
                   help="each client writes its full state after this frame to state.txt in its folder")
    p.add_argument("--hud-acts-client", dest="hud_acts_client", type=int, default=None,
                   help="this client buys through the store and sends a team command")
    p.add_argument("--keep", action="store_true", help="keep the work folder (printed)")
    args = p.parse_args()

    folder = tempfile.mkdtemp(prefix="naval-battle-harness-")
    relay = lobby = None
    clients = []
    problems_early = []
    try:
        relay = Peer([PYTHON, os.path.join(PEERS, "relay_server.py"), "--relays", str(args.relays),
                      "--seed", str(args.seed), "--loss", str(args.loss), "--dup", str(args.dup),
                      "--reorder", str(args.reorder), "--delay", str(args.delay),
                      "--quorum", str(args.clients), "--frames", str(args.battle_frames)])
        lobby = Peer([PYTHON, os.path.join(PEERS, "lobby_server.py"), "--transport", "tcp", "--port", "0",
                      "--room-size", str(args.clients), "--veteran"] +
                     (["--first-room", str(args.room_id)] if args.room_id is not None else []))
        if not relay.ready.wait(20) or not lobby.ready.wait(30):
            print("battle harness: the test peers did not start", file=sys.stderr)
            return 2
        center_port = int(relay.first("READY").split()[1].split("=")[1])
        lobby_port = int(lobby.first("READY").split()[1])

        clients = [Client(i, args, folder, lobby_port, center_port) for i in range(args.clients)]
        for c in clients:
            c.start(0)
        deadline = time.monotonic() + battle_seconds(args) + args.slack + 30
        if args.kill_client is not None and args.kill_at is not None:
            victim = clients[args.kill_client]
            # The relay's frame FRAME is due FRAME0 + FRAME periods after its frame 0.
            while time.monotonic() < deadline and victim.proc.poll() is None:
                frame0 = relay.first("FRAME0")
                if frame0 and time.time_ns() >= int(frame0.split()[1]) + args.kill_at * 1_000_000_000 // 30:
                    break
                time.sleep(0.01)
            if victim.proc.poll() is not None:
                problems_early.append("client %d ended before frame %d" % (victim.index, args.kill_at))
            victim.kill()
            # The restarted client must find the frames it had received in its frame file.
            frame_file = os.path.join(victim.folder, "Buffer", "frame_buffer.bin")
            size = os.path.getsize(frame_file) if os.path.exists(frame_file) else 0
            print("battle harness: client %d killed with a frame file of %d bytes" % (victim.index, size),
                  file=sys.stderr)
            if size <= 4:
                problems_early.append("client %d left no frames in its frame file" % victim.index)
            if os.path.exists(victim.trace):
                shutil.copy(victim.trace, victim.trace + ".before-kill")
            victim.start(1)
        if args.relay_dies_at is not None:
            while time.monotonic() < deadline:
                frame0 = relay.first("FRAME0")
                if frame0 and time.time_ns() >= int(frame0.split()[1]) + args.relay_dies_at * 1_000_000_000 // 30:
                    break
                time.sleep(0.01)
            os.kill(relay.proc.pid, signal.SIGSTOP)
        for c in clients:
            c.wait(deadline)
        if args.relay_dies_at is not None:
            os.kill(relay.proc.pid, signal.SIGCONT)
    finally:
        for peer in (lobby, relay):
            if peer is not None:
                peer.stop()

    problems = list(problems_early)
    traces = []
    lost = args.relay_dies_at is not None
    for c in clients:
        frames, comments = read_trace(c.trace)
        traces.append(frames)
        line = battle_line(c.output)
        # A lost relay fails the client (status 1) after it is back in the harbour.
        if c.code != (1 if lost else 0):
            problems.append("client %d ended with %s" % (c.index, c.code))
        if line is None:
            problems.append("client %d played no online battle" % c.index)
        elif lost and (line.get("result") != "relay_lost" or "back in the harbour" not in c.output):
            problems.append("client %d did not end its battle as relay_lost in the harbour" % c.index)
        if lost:
            traces[-1] = frames[:min(len(frames), args.relay_dies_at)]
            if len(frames) < args.relay_dies_at // 2:
                problems.append("client %d traced only %d frames" % (c.index, len(frames)))
        elif len(frames) < args.battle_frames:
            problems.append("client %d traced %d of %d frames" % (c.index, len(frames), args.battle_frames))
        elif args.battle_frames == 0 and line is not None and not line.get("result", "").endswith("_base_destroyed"):
            problems.append("client %d ended its battle with %s, not a destroyed base" % (
                c.index, line.get("result")))
        elif args.battle_frames == 0 and "naval: online: result window:" not in c.output:
            problems.append("client %d came back to the harbour without its result window" % c.index)
    if args.battle_frames == 0 and lobby is not None:
        # Every client reports the end to the lobby, which accepts one step and state per room.
        reports = [l for l in lobby.lines if l.startswith("GAMEOVER ")]
        refused = [l for l in reports if l.startswith("GAMEOVER REFUSED")]
        if refused or len(reports) != len(clients):
            problems.append("the lobby took %d of %d result reports%s" % (
                len(reports) - len(refused), len(clients), "; " + refused[0] if refused else ""))
    if not lost:
        problems.extend(check_desync_samples(clients))
    if args.hud_acts_client is not None and 0 <= args.hud_acts_client < len(clients):
        problems.extend(check_hud_acts(clients, clients[args.hud_acts_client]))
    first_difference = None
    for frames in traces[1:]:
        for k in range(min(len(frames), len(traces[0]))):
            if frames[k] != traces[0][k]:
                if first_difference is None or k < first_difference:
                    first_difference = traces[0][k][0] if k < len(traces[0]) else k
                break
    if args.check_replays and not problems:
        for c, frames in zip(clients, traces):
            problems.extend(check_replay(args, c, battle_line(c.output), frames))
    lines = [battle_line(c.output) or {} for c in clients]
    results = sorted(set(line.get("result", "none") for line in lines))
    frame0 = relay.first("FRAME0") if relay else None
    worst_ms = 0.0
    if frame0:
        t0 = int(frame0.split()[1])
        for line in lines:
            if int(line.get("schedule_ns", "0")) > 0:
                worst_ms = max(worst_ms, (int(line["schedule_ns"]) - t0) / 1e6)
    cpu_ms = sum(c.cpu_s for c in clients) * 1000.0 / max(1, len(clients))
    played = args.battle_frames if args.battle_frames > 0 else min((len(t) for t in traces), default=0)
    minutes = played / 30.0 / 60.0
    # Frames still in flight when a relay dies reach some clients and not others.
    identical = first_difference is None and not problems and (lost or len(set(len(t) for t in traces)) <= 1)
    print("clients=%d frames=%d identical=%s first_difference=%s result=%s worst_frame_delay_ms=%.1f "
          "cpu_ms_per_client=%.0f cpu_ms_per_client_minute=%.0f" % (
              len(clients), min((len(t) for t in traces), default=0), "yes" if identical else "no",
              "none" if first_difference is None else first_difference, ",".join(results), worst_ms,
              cpu_ms, cpu_ms / minutes if minutes > 0 else 0))
    for problem in problems:
        print("battle harness: " + problem, file=sys.stderr)
    if args.keep or not identical:
        print("battle harness: work folder " + folder, file=sys.stderr)
    else:
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if identical and len(results) == 1 else 1


if __name__ == "__main__":
    sys.exit(main())
