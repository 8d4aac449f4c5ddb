#!/usr/bin/python3
"""A hostile MQTT broker for the naval client's MQTT transport: speaks just enough
MQTT (3.1.1 and 5, whichever the client's CONNECT asks for) to accept one client,
and misbehaves on the first --faulty connections; the later ones are served well.

    tests/peers/hostile_broker.py --fault KIND [--faulty N] [--seed S] [--bytes N]

Prints "READY <port>" once it listens on 127.0.0.1 (a free port). Faults, each
sent once the client's reply topic is subscribed, after which the connection is
closed:
  property   a PUBLISH on the reply topic in MQTT 5's layout whose property
             section holds the unknown property id 0x7F
  random     --bytes random bytes (seeded by --seed)
  cut        a PUBLISH that announces 100 bytes more than are sent
  cutlength  a PUBLISH header whose remaining length stops mid-varint
  huge       a PUBLISH announcing the largest remaining length (268,435,455)
  badtype    a packet of the reserved type 0 and one of type 15
  connack    a CONNACK of one byte instead of the connect's answer (sent at once)
  connectrandom  --bytes random bytes instead of the connect's answer
  none       no fault
A well served connection answers each request published on MSGID/... with a
reply frame (int32 message id 0, int32 sequence id = the request id, int32 error
length 0; little-endian) on the client's subscribed topic.

Byte layout from the MQTT 3.1.1 and 5.0 standards: fixed header (type << 4 |
flags), remaining length as a base-128 varint, then the variable header and
payload; strings are a big-endian uint16 length and UTF-8 bytes.
"""

import argparse
import random
import socket
import struct
import sys
import threading


def varint(n):
    out = bytearray()
    while True:
        byte = n % 128
        n //= 128
        if n:
            byte |= 0x80
        out.append(byte)
        if not n:
            return bytes(out)


def string(text):
    data = text.encode()
    return struct.pack(">H", len(data)) + data


def packet(first, body):
    return bytes([first]) + varint(len(body)) + body


class Conn:
    def __init__(self, sock):
        self.sock = sock
        self.buf = b""

    def read(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError
            self.buf += chunk
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def packet(self):
        first = self.read(1)[0]
        length, shift = 0, 0
        while True:
            b = self.read(1)[0]
            length |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                break
        return first, self.read(length)


def read_string(body, at):
    (n,) = struct.unpack_from(">H", body, at)
    return body[at + 2:at + 2 + n].decode(errors="replace"), at + 2 + n


def skip_properties(body, at):
    length, shift = 0, 0
    while True:
        b = body[at]
        at += 1
        length |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            break
    return at + length


def fault_bytes(kind, v5, topic, args):
    if kind == "property":
        # Property length 2: id 0x7F and one byte, then a payload.
        return packet(0x30, string(topic) + b"\x02\x7f\x00" + b"\x00" * 12)
    if kind == "random":
        return random.Random(args.seed).randbytes(args.bytes)
    if kind == "cut":
        body = string(topic) + (b"\x00" if v5 else b"") + b"\x00" * 12
        return bytes([0x30]) + varint(len(body) + 100) + body
    if kind == "cutlength":
        return b"\x30\xff\xff"
    if kind == "huge":
        return b"\x30" + varint(268_435_455) + string(topic)
    if kind == "badtype":
        return b"\x00\x00" + b"\xf0\x00"
    return b""


def serve(sock, faulty, args):
    conn = Conn(sock)
    try:
        first, body = conn.packet()
        if first >> 4 != 1:
            return
        _, at = read_string(body, 0)
        level = body[at]
        v5 = level == 5
        if faulty and args.fault == "connack":
            sock.sendall(b"\x20\x01\x00")
            return
        if faulty and args.fault == "connectrandom":
            sock.sendall(fault_bytes("random", v5, "", args))
            return
        sock.sendall(packet(0x20, b"\x00\x00" + (b"\x00" if v5 else b"")))
        topic = None
        while True:
            first, body = conn.packet()
            kind = first >> 4
            if kind == 8:  # SUBSCRIBE
                (pid,) = struct.unpack_from(">H", body, 0)
                at = skip_properties(body, 2) if v5 else 2
                topic, at = read_string(body, at)
                sock.sendall(packet(0x90, struct.pack(">H", pid) + (b"\x00" if v5 else b"") + b"\x00"))
                if faulty and args.fault != "none":
                    sock.sendall(fault_bytes(args.fault, v5, topic, args))
                    return
            elif kind == 3 and topic is not None:  # PUBLISH (the client's requests are QoS 0)
                name, at = read_string(body, 0)
                parts = name.split("/")
                if len(parts) >= 3 and parts[0] == "MSGID":
                    frame = struct.pack("<iii", 0, int(parts[2]), 0)
                    sock.sendall(packet(0x30, string(topic) + (b"\x00" if v5 else b"") + frame))
            elif kind == 12:  # PINGREQ
                sock.sendall(b"\xd0\x00")
            elif kind == 14:  # DISCONNECT
                return
    except (EOFError, OSError, IndexError, struct.error, ValueError):
        pass
    finally:
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        sock.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fault", default="none",
                        choices=["none", "property", "random", "cut", "cutlength", "huge", "badtype", "connack",
                                 "connectrandom"])
    parser.add_argument("--faulty", type=int, default=1, help="connections that get the fault")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bytes", type=int, default=4096)
    args = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("READY %d" % listener.getsockname()[1], flush=True)
    served = 0
    while True:
        sock, _ = listener.accept()
        faulty = served < args.faulty
        served += 1
        threading.Thread(target=serve, args=(sock, faulty, args), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
