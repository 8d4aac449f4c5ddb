#!/usr/bin/python3
"""Reads a replay file from its byte layout alone and prints what it holds.

Layout (little-endian): u16 header length, the header (Protocol Buffers:
1 RoomId, 2 AllPlayerId repeated, 3/4 team member lists, 5 WarLevel, absent
in older files), then frame records
to the end: u32 frame number, u8 input count, per input u8 state byte count b,
the b bytes and, when b > 0, u8 event count and per event u8 byte count m and
the m bytes when m > 2. A final cut frame is left out.

Output: "room R players P1 P2 ...", "war_level L" (or "war_level none" for a file
that does not record it), "frames N", then per frame its number and
per input " " + state bytes in hex ("-" when none), each event as "+" + hex.
"""

import struct
import sys


def varint(buf, pos):
    value = shift = 0
    while True:
        b = buf[pos]
        pos += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return value, pos


def header(buf):
    room, players, level, pos = 0, [], None, 0
    while pos < len(buf):
        tag, pos = varint(buf, pos)
        field, wire = tag >> 3, tag & 7
        if wire == 0:
            value, pos = varint(buf, pos)
            if field == 1:
                room = value
            elif field == 2:
                players.append(value)
            elif field == 5:
                level = value
        elif wire == 2:
            length, pos = varint(buf, pos)
            body = buf[pos:pos + length]
            pos += length
            if field == 2:
                p = 0
                while p < len(body):
                    value, p = varint(body, p)
                    players.append(value)
        elif wire == 5:
            pos += 4
        elif wire == 1:
            pos += 8
        else:
            raise ValueError("wire type %d" % wire)
    return room, players, level


def frames(buf, pos):
    out = []
    while len(buf) - pos >= 5:
        number, count = struct.unpack_from("<IB", buf, pos)
        p = pos + 5
        inputs = []
        try:
            for _ in range(count):
                b = buf[p]
                p += 1
                if b == 0:
                    inputs.append("-")
                    continue
                if p + b > len(buf):
                    raise IndexError
                text = buf[p:p + b].hex()
                p += b
                events = buf[p]
                p += 1
                for _ in range(events):
                    m = buf[p]
                    p += 1
                    body = b""
                    if m > 2:
                        if p + m > len(buf):
                            raise IndexError
                        body = buf[p:p + m]
                        p += m
                    text += "+" + body.hex()
                inputs.append(text)
        except IndexError:
            break
        out.append((number, inputs))
        pos = p
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    (length,) = struct.unpack_from("<H", data, 0)
    room, players, level = header(data[2:2 + length])
    print("room %d players %s" % (room, " ".join(str(p) for p in players)))
    print("war_level %s" % ("none" if not level else level))
    records = frames(data, 2 + length)
    print("frames %d" % len(records))
    for number, inputs in records:
        print(" ".join([str(number)] + inputs))


if __name__ == "__main__":
    main()
