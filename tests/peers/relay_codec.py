#!/usr/bin/python3
"""Independent codec of the relay packets and frames, written from their byte layouts.

Used by the C++ tests as a second opinion:
  emit SEED N    print N random packets as "pkg HEX" and "frames HEX" lines
                 (frames lines carry command 103 with real frame blobs, half of
                 the records nibble-compressed)
  check SEED N   read the C++ answers on stdin and compare them with what the
                 emitted packets and frames must give, bytes and text dump
  repack         read "pkg HEX" / "frame HEX" lines, unpack strictly, pack again
                 and print "pkg HEX DUMP" / "frame HEX DUMP"
Dumps use indent 0 and the separator "|".
"""

import random
import struct
import sys

SEP = "|"

# Field kinds: scalar type names, ("rec", name), ("arr", count, ctype, limit, elem),
# ("bytes", count, ctype, limit).
RECORDS = {
    "RelayAddr": [("ulRelayIP", "ip"), ("wRelayPort", "u16")],
    "RelayPing": [("stRelayAddr", ("rec", "RelayAddr")), ("dwPing", "u32")],
    "CSResend": [("dwFrameNo", "u32"), ("dwFrameCount", "u32")],
    "CSPingTargetReq": [("bRelayCountLimit", "u8"), ("bSeatCount", "u8")],
    "CSPingTargetAck": [("iResult", "i32"),
                        ("astRelayAddr", ("arr", "bRelayAddrCount", "u8", 16, "RelayAddr"))],
    "CSReportPingReq": [("astRelayPing", ("arr", "bRelayPingCount", "u8", 16, "RelayPing"))],
    "CSResult": [("iResult", "i32")],
    "CSMode": [("bMode", "u8")],
    "CSGetRelayAck": [("iResult", "i32"), ("stRelayAddr", ("rec", "RelayAddr"))],
    "CSLoginReq": [("bFramePerSec", "u8"), ("bSeatCount", "u8"), ("bReconnect", "u8")],
    "CSInputNtf": [("stCSInput", ("rec", "CSInput"))],
    "CSResendNtf": [("llTicks", "i64"), ("llServerTicks", "i64"),
                    ("astCSResend", ("arr", "bCSResendCount", "u8", 32, "CSResend"))],
    "CSFrameBufNtf": [("szCSFrameBuf", ("bytes", "wCSFrameBufCount", "u16", 540))],
    "CSPingNtf": [("iClientOrderID", "i32")],
    "CSReportCPUNtf": [("stRelayAddr", ("rec", "RelayAddr")), ("chCPU", "i8")],
    "CSReportLagNtf": [("stRelayAddr", ("rec", "RelayAddr")), ("dwGameTime", "u32"),
                       ("dwLagTime", "u32"), ("dwAvgPing", "u32"), ("dwMaxPing", "u32")],
    "CSInputEvent": [("szByte", ("bytes", "bByteCount", "u8", 16))],
    "CSInput": [("szByte", ("bytes", "bByteCount", "u8", 16)),
                ("astEvent", ("arr", "bEventCount", "u8", 4, "CSInputEvent"))],
    "CSFrame": [("dwFrameNo", "u32"), ("astInput", ("arr", "bInputCount", "u8", 100, "CSInput"))],
}

COMMANDS = {
    4: "CSPingTargetReq", 5: "CSPingTargetAck", 10: "CSReportPingReq", 11: "CSResult",
    13: "CSMode", 14: "CSGetRelayAck", 22: "CSLoginReq", 23: "CSResult", 25: "CSMode",
    26: "CSResult", 30: "CSMode", 31: "CSResult", 100: "CSInputNtf", 102: "CSResendNtf",
    103: "CSFrameBufNtf", 105: "CSPingNtf", 106: "CSReportCPUNtf", 107: "CSResult",
    108: "CSReportLagNtf",
}

FMT = {"u8": ">B", "i8": ">b", "u16": ">H", "i16": ">h", "u32": ">I", "i32": ">i",
       "i64": ">q", "ip": ">I"}
HEAD = [("wLength", "u16"), ("stRoomID", ("rec", "RoomID")), ("bSeatIdx", "u8"),
        ("bCheckCode", "u8"), ("dwSeqNo", "u32"), ("bCmd", "u8")]
RECORDS["RoomID"] = [("nProject", "i16"), ("dwID", "u32")]
RECORDS["CSHead"] = HEAD


class Short(Exception):
    pass


# ---- packing ---------------------------------------------------------------

def pack(rec, value):
    out = b""
    for name, kind in RECORDS[rec]:
        if isinstance(kind, str):
            out += struct.pack(FMT[kind], value[name])
        elif kind[0] == "rec":
            out += pack(kind[1], value[name])
        elif kind[0] == "arr":
            _, _, ctype, limit, elem = kind
            assert len(value[name]) <= limit
            out += struct.pack(FMT[ctype], len(value[name]))
            for item in value[name]:
                out += pack(elem, item)
        else:
            _, _, ctype, limit = kind
            assert len(value[name]) <= limit
            out += struct.pack(FMT[ctype], len(value[name])) + bytes(value[name])
    return out


def take(fmt, data, off):
    size = struct.calcsize(fmt)
    if off + size > len(data):
        raise Short("data ends at %d, %d more needed" % (len(data), off + size - len(data)))
    return struct.unpack_from(fmt, data, off)[0], off + size


def unpack(rec, data, off):
    value = {}
    for name, kind in RECORDS[rec]:
        if isinstance(kind, str):
            value[name], off = take(FMT[kind], data, off)
        elif kind[0] == "rec":
            value[name], off = unpack(kind[1], data, off)
        elif kind[0] == "arr":
            _, _, ctype, limit, elem = kind
            count, off = take(FMT[ctype], data, off)
            if count > limit:
                raise ValueError("%s count %d above %d" % (name, count, limit))
            items = []
            for _ in range(count):
                item, off = unpack(elem, data, off)
                items.append(item)
            value[name] = items
        else:
            _, _, ctype, limit = kind
            count, off = take(FMT[ctype], data, off)
            if count > limit:
                raise ValueError("%s count %d above %d" % (name, count, limit))
            if off + count > len(data):
                raise Short("byte run past the end")
            value[name] = data[off:off + count]
            off += count
    return value, off


def pack_pkg(head, cmd, body):
    payload = pack(COMMANDS[cmd], body) if cmd in COMMANDS else b""
    rest = struct.pack(">hIBBIB", head["nProject"], head["dwID"], head["bSeatIdx"],
                       head["bCheckCode"], head["dwSeqNo"], cmd)
    return struct.pack(">H", 2 + len(rest) + len(payload)) + rest + payload


def unpack_pkg(data):
    if len(data) < 15:
        raise Short("packet shorter than its head")
    length, project, room, seat, check, seq, cmd = struct.unpack_from(">HhIBBIB", data, 0)
    if length != len(data):
        raise ValueError("length field %d, datagram %d" % (length, len(data)))
    head = {"wLength": length, "nProject": project, "dwID": room, "bSeatIdx": seat,
            "bCheckCode": check, "dwSeqNo": seq, "bCmd": cmd}
    body, off = (unpack(COMMANDS[cmd], data, 15) if cmd in COMMANDS else ({}, 15))
    if off != len(data):
        raise ValueError("%d bytes after the body" % (len(data) - off))
    return head, body


# ---- text dump ---------------------------------------------------------------

def deeper(indent):
    return indent if indent < 0 else indent + 1


def pad(indent):
    return "    " * indent if indent > 0 else ""


def scalar(kind, v):
    if kind in ("u8", "i8"):
        return "0x%02x" % (v & 0xFF)
    if kind == "ip":
        return "%d.%d.%d.%d" % (v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24)
    return "%d" % v


def dump(rec, value, indent):
    out = ""
    for name, kind in RECORDS[rec]:
        if isinstance(kind, str):
            out += "%s[%s]: %s%s" % (pad(indent), name, scalar(kind, value[name]), SEP)
        elif kind[0] == "rec":
            out += "%s[%s]%s" % (pad(indent), name, SEP) + dump(kind[1], value[name], deeper(indent))
        elif kind[0] == "arr":
            _, count, ctype, _, elem = kind
            out += "%s[%s]: %s%s" % (pad(indent), count, scalar(ctype, len(value[name])), SEP)
            for i, item in enumerate(value[name]):
                out += "%s[%s][%d]%s" % (pad(indent), name, i, SEP) + dump(elem, item, deeper(indent))
        else:
            _, count, ctype, _ = kind
            data = value[name]
            out += "%s[%s]: %s%s" % (pad(indent), count, scalar(ctype, len(data)), SEP)
            out += "%s[%s][0:%d]: %s%s" % (pad(indent), name, len(data),
                                           "".join("0x%02x" % b for b in data), SEP)
    return out


def dump_pkg(head, body, indent=0):
    inner = deeper(indent)
    out = "%s[stHead]%s" % (pad(indent), SEP)
    room = {"nProject": head["nProject"], "dwID": head["dwID"]}
    h = dict(head, stRoomID=room)
    out += dump("CSHead", h, inner)
    out += "%s[stBody]%s" % (pad(indent), SEP)
    if head["bCmd"] in COMMANDS:
        out += dump(COMMANDS[head["bCmd"]], body, inner)
    return out


# ---- random records ------------------------------------------------------------

RANGES = {"u8": (0, 0xFF), "i8": (-128, 127), "u16": (0, 0xFFFF), "i16": (-0x8000, 0x7FFF),
          "u32": (0, 0xFFFFFFFF), "i32": (-0x80000000, 0x7FFFFFFF),
          "i64": (-(1 << 63), (1 << 63) - 1), "ip": (0, 0xFFFFFFFF)}


def rand_value(rng, rec, limits=None):
    limits = limits or {}
    value = {}
    for name, kind in RECORDS[rec]:
        if isinstance(kind, str):
            lo, hi = RANGES[kind]
            value[name] = rng.choice([lo, hi, 0, rng.randint(lo, hi)])
        elif kind[0] == "rec":
            value[name] = rand_value(rng, kind[1], limits)
        elif kind[0] == "arr":
            limit = limits.get(name, kind[3])
            value[name] = [rand_value(rng, kind[4], limits) for _ in range(rng.choice([0, limit, rng.randint(0, limit)]))]
        else:
            limit = limits.get(name, kind[3])
            n = rng.choice([0, limit, rng.randint(0, limit)])
            value[name] = bytes(rng.randint(0, 255) for _ in range(n))
    return value


def rand_head(rng, cmd):
    return {"nProject": rng.randint(-0x8000, 0x7FFF), "dwID": rng.randint(0, 0xFFFFFFFF),
            "bSeatIdx": rng.randint(0, 255), "bCheckCode": rng.randint(0, 255),
            "dwSeqNo": rng.randint(0, 0xFFFFFFFF), "bCmd": cmd}


def rand_state(rng, n):
    # Game-like bytes: small values, zeros and runs of zeros, and anything else.
    out = []
    for _ in range(n):
        r = rng.random()
        out.append(0 if r < 0.3 else rng.randint(1, 43) if r < 0.7 else rng.randint(0, 255))
    return bytes(out)


def rand_frame(rng, number):
    inputs = []
    for _ in range(rng.randint(0, 10)):
        events = [{"szByte": rand_state(rng, rng.randint(0, 16))} for _ in range(rng.choice([0, 0, 1, rng.randint(0, 4)]))]
        inputs.append({"szByte": rand_state(rng, rng.choice([0, rng.randint(1, 16)])), "astEvent": events})
    return {"dwFrameNo": number, "astInput": inputs}


# ---- nibble compression (the relay's side) --------------------------------------

def compress(data, rng):
    nibbles = []
    i = 0
    while i < len(data):
        b = data[i]
        if b == 0 and i + 1 < len(data) and data[i + 1] == 0 and rng.random() < 0.8:
            run = 2
            while i + run < len(data) and data[i + run] == 0 and run < 17:
                run += 1
            nibbles += [15, run - 2]
            i += run
            continue
        if rng.random() < 0.1:
            nibbles += [14, b >> 4, b & 15]        # the general form serves every byte
        elif b < 12:
            nibbles.append(b)
        elif b < 28:
            nibbles += [12, b - 12]
        elif b < 44:
            nibbles += [13, b - 28]
        else:
            nibbles += [14, b >> 4, b & 15]
        i += 1
    if len(nibbles) % 2:
        # The low nibble of the last byte is decoded too: a literal adds one byte after the
        # frame, 12 to 15 end decoding. Both must leave the frame intact.
        nibbles.append(rng.randint(0, 15))
    return bytes(nibbles[k] << 4 | nibbles[k + 1] for k in range(0, len(nibbles), 2))


def frame_blobs(rng, count):
    """Frame-buffer notices carrying frames 0, 1, 2, ... back to back."""
    blobs, frames = [], []
    number = 0
    for _ in range(count):
        blob = b""
        while True:
            frame = rand_frame(rng, number)
            packed = pack("CSFrame", frame)
            record = compress(packed, rng) if rng.random() < 0.5 else packed
            flag = 0x8000 if record is not packed else 0
            if len(packed) > 538 or len(record) > 538:
                continue
            if len(blob) + 2 + len(record) > 540:
                break
            blob += struct.pack("<H", len(record) | flag) + record
            frames.append(frame)
            number += 1
        blobs.append(blob)
    return blobs, frames


# ---- modes -------------------------------------------------------------------------

def generate(seed, n):
    """Lines to emit and the answers they must get."""
    rng = random.Random(seed)
    cmds = sorted(COMMANDS) + [200, 0, 255]
    lines, answers = [], []
    frame_lines = max(1, n // 10)
    for i in range(n - frame_lines):
        cmd = cmds[i % len(cmds)]
        head = rand_head(rng, cmd)
        body = rand_value(rng, COMMANDS[cmd]) if cmd in COMMANDS else {}
        data = pack_pkg(head, cmd, body)
        head["wLength"] = len(data)
        lines.append("pkg " + data.hex())
        answers.append("pkg %s %s" % (data.hex(), dump_pkg(head, body)))
    blobs, frames = frame_blobs(rng, frame_lines)
    for blob in blobs:
        head = rand_head(rng, 103)
        body = {"szCSFrameBuf": blob}
        data = pack_pkg(head, 103, body)
        head["wLength"] = len(data)
        lines.append("frames " + data.hex())
        answers.append("pkg %s %s" % (data.hex(), dump_pkg(head, body)))
    for frame in frames:
        answers.append("frame %s %s" % (pack("CSFrame", frame).hex(), dump("CSFrame", frame, 0)))
    return lines, answers


def main(argv):
    mode = argv[1]
    if mode == "emit":
        lines, _ = generate(int(argv[2]), int(argv[3]))
        sys.stdout.write("\n".join(lines) + "\n")
        return 0
    if mode == "check":
        _, answers = generate(int(argv[2]), int(argv[3]))
        got = [line.rstrip("\n") for line in sys.stdin if line.strip()]
        bad = 0
        for k in range(max(len(got), len(answers))):
            want = answers[k] if k < len(answers) else "<nothing>"
            have = got[k] if k < len(got) else "<nothing>"
            if want != have:
                bad += 1
                if bad <= 5:
                    sys.stderr.write("line %d\n  want %s\n  have %s\n" % (k + 1, want, have))
        sys.stderr.write("%d lines, %d differ\n" % (len(answers), bad))
        return 1 if bad else 0
    if mode == "repack":
        out = []
        for line in sys.stdin:
            if not line.strip():
                continue
            kind, hexdata = line.split()
            data = bytes.fromhex(hexdata)
            try:
                if kind == "pkg":
                    head, body = unpack_pkg(data)
                    again = pack_pkg(head, head["bCmd"], body)
                    out.append("pkg %s %s" % (again.hex(), dump_pkg(head, body)))
                else:
                    frame, off = unpack("CSFrame", data, 0)
                    if off != len(data):
                        raise ValueError("%d bytes after the frame" % (len(data) - off))
                    out.append("frame %s %s" % (pack("CSFrame", frame).hex(), dump("CSFrame", frame, 0)))
            except (Short, ValueError) as e:
                out.append("error %s" % e)
        sys.stdout.write("\n".join(out) + "\n")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
