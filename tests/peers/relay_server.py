#!/usr/bin/python3
"""Test center server and relay servers of the relay protocol, on 127.0.0.1.

One process serves one center server and --relays relay servers, each on a free UDP port, and
prints one line "READY center=PORT relays=PORT,PORT,..." once they listen. It then reports on
standard output:
  FRAME0 NS       the room's frame 0 was made at NS (CLOCK_REALTIME nanoseconds); frame k is due
                  at NS + k * frame period
  SELECTED I      the center server chose relay I (index into the relays list)
  PINGREPORT ...  a ping report: "ip:port=ms" entries
  LAG ...         a lag report
  PERIOD MS       the frame period is now MS milliseconds (after a "period" line)
A line "period MS" on standard input sets the frame period of every room from its next frame on,
and of the rooms to come (a test's battle played faster than real time, then at its pace again);
frame k is then due MS after frame k - 1. When standard input closes it prints
"STATS key=value ..." and ends.

The relay keeps one input per seat per frame, in seat order, takes each input datagram once
by its sequence number whenever it comes (a client sends an input with events again, the very
same datagram, until the events show up in a frame: the first copy to arrive is taken in like any
input, later ones are dropped), puts each input it took in whole into exactly one frame, reports in the head of every frame notice the highest
sequence number it took in from that seat (reset at a new login) and drops the state bytes of an
input overtaken by a newer one (events stay), starts frame 0 only when every
seat has logged in (or --quorum seats have: a room with robot seats, which never log in and
whose inputs stay empty), resends any range on request, echoes requests 102 with the client's ticks and
packs several frames to a notice, nibble-compressed or not.

Faults, chosen by --seed where random: loss, duplication, reordering and delay per direction
(--loss, --dup, --reorder, --delay for both, --loss-up/--loss-down ... for one), a non-zero result
on 5, 11, 14 or 23 (--fail CMD=RESULT), an empty candidate list (--empty-candidates), a kick at
frame K (--kick-at K), silence (--silent center|relay), stray datagrams from another port
(--stray), and packets for another room or seat (--wrong-room, --wrong-seat).
"""

import argparse
import heapq
import os
import random
import selectors
import socket
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relay_codec as codec  # noqa: E402

LOCALHOST = "127.0.0.1"


def ip_value(text):
    """ulRelayIP: the first octet in the least significant byte."""
    a, b, c, d = (int(x) for x in text.split("."))
    return a | b << 8 | c << 16 | d << 24


def now_ms():
    return time.monotonic() * 1000.0


class Link:
    """Loss, duplication, reordering and delay of one direction."""

    def __init__(self, rng, loss, dup, reorder, delay):
        self.rng, self.loss, self.dup, self.reorder, self.delay = rng, loss, dup, reorder, delay
        self.dropped = 0
        self.duplicated = 0
        self.reordered = 0

    def plan(self):
        """Delays (ms) of the copies to deliver; empty when the datagram is lost."""
        if self.rng.random() < self.loss:
            self.dropped += 1
            return []
        copies = 2 if self.rng.random() < self.dup else 1
        if copies == 2:
            self.duplicated += 1
        out = []
        for _ in range(copies):
            d = self.delay
            if self.rng.random() < self.reorder:
                self.reordered += 1
                d += self.rng.uniform(5, 45)
            out.append(d)
        return out


class Seat:
    def __init__(self):
        self.addr = None
        self.login_seq = None
        self.logged_in = False
        self.highest = 0
        self.seen = set()
        self.queue = []
        self.sent_upto = 0  # frames below this number went out in order


class Room:
    def __init__(self, key):
        self.key = key
        self.seats = {}
        self.seat_count = 0
        self.started = False
        self.t0 = 0.0
        # Frame k is due at base_t + (k - base_k) * the frame period; a new period re-bases it.
        self.base_t = 0.0
        self.base_k = 0
        self.next_k = 0
        self.frames = []  # packed frames
        self.kicked = False


class Server:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.sel = selectors.DefaultSelector()
        self.timers = []
        self.timer_seq = 0
        d = args
        self.up = Link(self.rng, pick(d.loss_up, d.loss), pick(d.dup_up, d.dup),
                       pick(d.reorder_up, d.reorder), pick(d.delay_up, d.delay))
        self.down = Link(self.rng, pick(d.loss_down, d.loss), pick(d.dup_down, d.dup),
                         pick(d.reorder_down, d.reorder), pick(d.delay_down, d.delay))
        self.fail = {}
        for item in args.fail:
            cmd, result = item.split("=")
            self.fail[int(cmd)] = int(result)
        self.center = self.open(("center", 0))
        self.relays = [self.open(("relay", i)) for i in range(args.relays)]
        self.stray = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stray.bind((LOCALHOST, 0))
        self.ping_delay = [float(x) for x in args.ping_delay.split(",")] if args.ping_delay else []
        self.ping_loss = [int(x) for x in args.ping_loss.split(",")] if args.ping_loss else []
        self.rooms = {}  # (relay index, project, room) -> Room
        self.reports = {}  # (project, room) -> {relay index: [ms, ...]}
        self.selected = {}
        self.period = args.frame_ms
        self.stats = dict(inputs=0, input_dups=0, events=0, resend_requests=0, resend_ranges_max=0,
                          bad=0, logins=0, logouts=0, lag_reports=0, frames=0, notices=0,
                          kicks=0, faults_sent=0, ping_echoes=0, stale_states=0)
        self.sel.register(sys.stdin, selectors.EVENT_READ, ("stdin", 0))

    def open(self, key):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        s.bind((LOCALHOST, 0))
        s.setblocking(False)
        self.sel.register(s, selectors.EVENT_READ, key)
        return s

    def later(self, delay_ms, fn):
        self.timer_seq += 1
        heapq.heappush(self.timers, (now_ms() + delay_ms, self.timer_seq, fn))

    def emit(self, line):
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

    # ---- sending -----------------------------------------------------------

    def send(self, sock, addr, head, cmd, body, impaired=True):
        data = codec.pack_pkg(head, cmd, body)
        if not impaired:
            sock.sendto(data, addr)
            return
        for d in self.down.plan():
            if d <= 0:
                sock.sendto(data, addr)
            else:
                self.later(d, lambda s=sock, a=addr, x=data: s.sendto(x, a))

    def reply_head(self, head, seq=None):
        return {"nProject": head["nProject"], "dwID": head["dwID"], "bSeatIdx": head["bSeatIdx"],
                "bCheckCode": 0, "dwSeqNo": head["dwSeqNo"] if seq is None else seq}

    # ---- receiving -----------------------------------------------------------

    def receive(self, sock, key):
        while True:
            try:
                data, addr = sock.recvfrom(2048)
            except BlockingIOError:
                return
            try:
                head, body = codec.unpack_pkg(data)
            except (codec.Short, ValueError):
                self.stats["bad"] += 1
                continue
            if head["bCmd"] == 105:
                self.handle(key, sock, addr, head, body)
                continue
            for d in self.up.plan():
                if d <= 0:
                    self.handle(key, sock, addr, head, body)
                else:
                    self.later(d, lambda k=key, s=sock, a=addr, h=head, b=body: self.handle(k, s, a, h, b))

    def handle(self, key, sock, addr, head, body):
        kind, index = key
        if kind == "center":
            if self.args.silent == "center":
                return
            self.center_packet(sock, addr, head, body)
        else:
            if self.args.silent == "relay":
                return
            self.relay_packet(index, sock, addr, head, body)

    # ---- center server ----------------------------------------------------------

    def center_packet(self, sock, addr, head, body):
        cmd = head["bCmd"]
        rh = self.reply_head(head)
        if cmd == 4:
            result = self.fail.get(5, 0)
            relays = [] if self.args.empty_candidates or result else [
                {"ulRelayIP": ip_value(LOCALHOST), "wRelayPort": r.getsockname()[1]} for r in self.relays]
            relays = relays[:body["bRelayCountLimit"]]
            self.send(sock, addr, rh, 5, {"iResult": result, "astRelayAddr": relays})
        elif cmd == 10:
            room = (head["nProject"], head["dwID"])
            entries = []
            for entry in body["astRelayPing"]:
                port = entry["stRelayAddr"]["wRelayPort"]
                entries.append("%d=%d" % (port, entry["dwPing"]))
                for i, r in enumerate(self.relays):
                    if r.getsockname()[1] == port:
                        self.reports.setdefault(room, {}).setdefault(i, []).append(entry["dwPing"])
            self.emit("PINGREPORT seat=%d %s" % (head["bSeatIdx"], " ".join(entries)))
            self.send(sock, addr, rh, 11, {"iResult": self.fail.get(11, 0)})
        elif cmd == 13:
            room = (head["nProject"], head["dwID"])
            result = self.fail.get(14, 0)
            if room not in self.selected:
                scores = self.reports.get(room, {})
                best = 0
                if scores:
                    best = min(scores, key=lambda i: (sum(scores[i]) / len(scores[i]), i))
                self.selected[room] = best
                self.emit("SELECTED %d" % best)
            port = self.relays[self.selected[room]].getsockname()[1]
            self.send(sock, addr, rh, 14,
                      {"iResult": result, "stRelayAddr": {"ulRelayIP": ip_value(LOCALHOST), "wRelayPort": port}})
        elif cmd == 108:
            self.stats["lag_reports"] += 1
            self.emit("LAG seat=%d game=%d lag=%d avg=%d max=%d" % (
                head["bSeatIdx"], body["dwGameTime"], body["dwLagTime"], body["dwAvgPing"], body["dwMaxPing"]))

    # ---- relay server -------------------------------------------------------------

    def relay_packet(self, index, sock, addr, head, body):
        cmd = head["bCmd"]
        if cmd == 105:
            order = body["iClientOrderID"]
            loss = self.ping_loss[index] if index < len(self.ping_loss) else 0
            if order < loss:
                return
            delay = self.ping_delay[index] if index < len(self.ping_delay) else 0
            self.stats["ping_echoes"] += 1
            rh = self.reply_head(head)
            self.later(delay, lambda: self.send(sock, addr, rh, 105, {"iClientOrderID": order}, impaired=False))
            return
        key = (index, head["nProject"], head["dwID"])
        room = self.rooms.get(key)
        if room is None:
            room = self.rooms[key] = Room(key)
        seat_no = head["bSeatIdx"]
        seat = room.seats.setdefault(seat_no, Seat())
        rh = self.reply_head(head)
        if cmd == 22:
            self.stats["logins"] += 1
            result = self.fail.get(23, 0)
            if result == 0 and not (seat.login_seq == head["dwSeqNo"] and seat.addr == addr):
                # A new login: the client's new socket counts from 1 again.
                seat.addr, seat.login_seq, seat.logged_in = addr, head["dwSeqNo"], True
                seat.highest, seat.seen, seat.queue = 0, set(), []
                room.seat_count = max(room.seat_count, body["bSeatCount"])
            self.send(sock, addr, rh, 23, {"iResult": result})
            if result == 0:
                self.maybe_start(index, sock, key, room)
        elif cmd == 30:
            self.stats["logouts"] += 1
            seat.logged_in = False
            self.send(sock, addr, rh, 31, {"iResult": 0})
        elif cmd == 100:
            if not seat.logged_in:
                return
            seq = head["dwSeqNo"]
            if seq in seat.seen:
                self.stats["input_dups"] += 1
                return
            seat.seen.add(seq)
            seat.addr = addr
            inp = body["stCSInput"]
            if seq < seat.highest and inp["szByte"]:
                # Overtaken by a newer input: its state is old. The client stops sending a state
                # once the head number says the relay took in the packet that carried it, so
                # taking an older state now would leave it in the frames for good.
                inp = dict(inp, szByte=b"")
                self.stats["stale_states"] += 1
            seat.highest = max(seat.highest, seq)
            seat.queue.append(inp)
            self.stats["inputs"] += 1
            self.stats["events"] += len(inp["astEvent"])
        elif cmd == 102:
            if not seat.logged_in:
                return
            self.stats["resend_requests"] += 1
            ranges = body["astCSResend"]
            self.stats["resend_ranges_max"] = max(self.stats["resend_ranges_max"], len(ranges))
            echo = dict(body)
            echo["llServerTicks"] = int(time.time() * 1000)
            self.send(sock, addr, self.reply_head(head, seat.highest), 102, echo)
            numbers = []
            for r in ranges:
                start = r["dwFrameNo"]
                end = min(len(room.frames), start + r["dwFrameCount"])
                numbers.extend(range(start, end))
            self.send_frames(sock, room, seat_no, seat, numbers)

    def maybe_start(self, index, sock, key, room):
        if room.started or room.seat_count == 0:
            return
        logged_in = sum(1 for s in range(room.seat_count) if room.seats.get(s) and room.seats[s].logged_in)
        if logged_in >= (self.args.quorum or room.seat_count):
            room.started = True
            room.t0 = room.base_t = now_ms()
            self.emit("FRAME0 %d" % time.time_ns())
            self.later(0, lambda: self.tick(sock, key, room, 0))

    def tick(self, sock, key, room, k):
        if room.kicked:
            return
        if self.args.frames and k >= self.args.frames + 300:
            return  # the clients have long had every frame they wait for
        inputs = []
        for s in range(room.seat_count):
            seat = room.seats.get(s)
            if seat and seat.queue:
                inputs.append(seat.queue.pop(0))
            else:
                inputs.append({"szByte": b"", "astEvent": []})
        room.frames.append(codec.pack("CSFrame", {"dwFrameNo": k, "astInput": inputs}))
        self.stats["frames"] += 1
        if self.args.kick_at is not None and k == self.args.kick_at:
            room.kicked = True
            for s in range(room.seat_count):
                seat = room.seats.get(s)
                if seat is None:
                    continue
                self.stats["kicks"] += 1
                self.send(sock, seat.addr, self.head_for(key, s, seat.highest), 107,
                          {"iResult": self.args.kick_result}, impaired=False)
            return
        batch = self.args.batch
        if (k + 1) % batch == 0:
            for s in range(room.seat_count):
                seat = room.seats.get(s)
                if seat is None or seat.addr is None:
                    continue
                self.send_frames(sock, room, s, seat, range(seat.sent_upto, len(room.frames)))
                seat.sent_upto = len(room.frames)
        if k % 15 == 7:
            self.faults(sock, key, room)
        room.next_k = k + 1
        due = room.base_t + (k + 1 - room.base_k) * self.period
        self.later(max(0.0, due - now_ms()), lambda: self.tick(sock, key, room, k + 1))

    def head_for(self, key, seat_no, seq):
        return {"nProject": key[1], "dwID": key[2], "bSeatIdx": seat_no, "bCheckCode": 0, "dwSeqNo": seq}

    def send_frames(self, sock, room, seat_no, seat, numbers):
        blob = b""
        for n in numbers:
            packed = room.frames[n]
            record, flag = packed, 0
            if self.rng.random() < self.args.compress:
                record, flag = codec.compress(packed, self.rng), 0x8000
            piece = struct.pack("<H", len(record) | flag) + record
            if blob and len(blob) + len(piece) > 540:
                self.notice(sock, room, seat_no, seat, blob)
                blob = b""
            blob += piece
        if blob:
            self.notice(sock, room, seat_no, seat, blob)

    def notice(self, sock, room, seat_no, seat, blob):
        self.stats["notices"] += 1
        self.send(sock, seat.addr, self.head_for(room.key, seat_no, seat.highest), 103, {"szCSFrameBuf": blob})

    def faults(self, sock, key, room):
        """Kick notices that the client must drop: they come from another port, or name another
        room or another seat."""
        for s in range(room.seat_count):
            seat = room.seats.get(s)
            if seat is None or seat.addr is None:
                continue
            if self.args.stray:
                self.stats["faults_sent"] += 1
                self.stray.sendto(codec.pack_pkg(self.head_for(key, s, seat.highest), 107, {"iResult": 77}),
                                  seat.addr)
            if self.args.wrong_room:
                self.stats["faults_sent"] += 1
                other = (key[0], key[1], (key[2] + 1) & 0xFFFFFFFF)
                self.send(sock, seat.addr, self.head_for(other, s, seat.highest), 107, {"iResult": 78},
                          impaired=False)
            if self.args.wrong_seat:
                self.stats["faults_sent"] += 1
                self.send(sock, seat.addr, self.head_for(key, (s + 1) % 256, seat.highest), 107,
                          {"iResult": 79}, impaired=False)

    # ---- main loop -------------------------------------------------------------------

    def command(self, words):
        if len(words) == 2 and words[0] == "period":
            # From the next frame of every room on, and for the rooms to come.
            self.period = float(words[1])
            t = now_ms()
            for room in self.rooms.values():
                room.base_t, room.base_k = t, room.next_k
            self.emit("PERIOD %g" % self.period)

    def run(self):
        ports = ",".join(str(r.getsockname()[1]) for r in self.relays)
        self.emit("READY center=%d relays=%s" % (self.center.getsockname()[1], ports))
        while True:
            timeout = None
            if self.timers:
                timeout = max(0.0, (self.timers[0][0] - now_ms()) / 1000.0)
            for key, _ in self.sel.select(timeout):
                kind, _ = key.data
                if kind == "stdin":
                    line = sys.stdin.readline()
                    if not line:
                        self.finish()
                        return
                    self.command(line.split())
                    continue
                self.receive(key.fileobj, key.data)
            t = now_ms()
            while self.timers and self.timers[0][0] <= t:
                _, _, fn = heapq.heappop(self.timers)
                fn()

    def finish(self):
        s = dict(self.stats)
        s.update(up_dropped=self.up.dropped, down_dropped=self.down.dropped,
                 up_duplicated=self.up.duplicated, down_duplicated=self.down.duplicated,
                 reordered=self.up.reordered + self.down.reordered)
        self.emit("STATS " + " ".join("%s=%d" % kv for kv in sorted(s.items())))


def pick(one, both):
    return both if one is None else one


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--relays", type=int, default=1)
    p.add_argument("--seed", type=int, default=1)
    for name in ("loss", "dup", "reorder", "delay"):
        p.add_argument("--" + name, type=float, default=0.0)
        p.add_argument("--%s-up" % name, dest="%s_up" % name, type=float, default=None)
        p.add_argument("--%s-down" % name, dest="%s_down" % name, type=float, default=None)
    p.add_argument("--batch", type=int, default=2, help="frames per notice in normal flow")
    p.add_argument("--compress", type=float, default=0.5, help="share of frames sent compressed")
    p.add_argument("--frame-ms", dest="frame_ms", type=float, default=1000.0 / 30)
    p.add_argument("--frames", type=int, default=0, help="frames the clients wait for (0: no end)")
    p.add_argument("--quorum", type=int, default=0, help="seats that must log in before frame 0 (0: all)")
    p.add_argument("--fail", action="append", default=[], help="CMD=RESULT for 5, 11, 14 or 23")
    p.add_argument("--empty-candidates", dest="empty_candidates", action="store_true")
    p.add_argument("--kick-at", dest="kick_at", type=int, default=None)
    p.add_argument("--kick-result", dest="kick_result", type=int, default=9)
    p.add_argument("--silent", choices=["center", "relay"], default=None)
    p.add_argument("--stray", action="store_true")
    p.add_argument("--wrong-room", dest="wrong_room", action="store_true")
    p.add_argument("--wrong-seat", dest="wrong_seat", action="store_true")
    p.add_argument("--ping-delay", dest="ping_delay", default="", help="echo delay ms per relay")
    p.add_argument("--ping-loss", dest="ping_loss", default="", help="pings dropped per relay")
    args = p.parse_args()
    Server(args).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
