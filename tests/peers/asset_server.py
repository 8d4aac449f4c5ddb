#!/usr/bin/python3
"""Asset server test peer: a plain HTTP file server over a folder, with faults.

Usage: asset_server.py ROOT [--fault PATH=KIND ...] [--log FILE] [--tls CERT KEY]

KIND is one of
  404        answer 404 Not Found
  truncate   announce the full length, send half the body, close
  badhash    send the body with its first byte changed (so its SHA-256 no
             longer matches an archive's name)
  slow:S     wait S seconds before answering
  trickle:S  announce the full length, then send one byte every S seconds
  hugelength announce a Content-Length of 2 GiB, send 64 KiB of zeros, close
  bomb       send a 28-byte asset archive whose zstd frame header claims
             512 MiB of content (a decompression bomb)
  redirect:U answer 302 with Location U followed by the requested path

Prints "PORT <n>" on stdout once listening on 127.0.0.1 (port chosen by the
system), and one requested path per line into the log file. With --tls it
speaks HTTPS with the given certificate (test-tls.crt beside this file is a
self-signed one for 127.0.0.1). Stops when stdin
closes or on SIGTERM.
"""

import argparse
import http.server
import struct
import os
import sys
import threading
import time


# "NAVALAB1", then a zstd frame: magic, a header with a single segment and a
# 4-byte content size of 512 MiB, and one last raw block of 8 bytes.
BOMB = (b"NAVALAB1" + struct.pack("<I", 0xFD2FB528) + bytes([0xA0]) + struct.pack("<I", 512 << 20)
        + bytes([(8 << 3) | 1, 0, 0]) + b"\0" * 8)
assert len(BOMB) == 28


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("--fault", action="append", default=[])
    ap.add_argument("--log")
    ap.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    faults = {}
    for f in args.fault:
        path, _, kind = f.partition("=")
        faults[path] = kind
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if args.log:
                with log_lock, open(args.log, "a", encoding="utf-8") as lf:
                    lf.write(path + "\n")
            kind = faults.get(path, "")
            if kind.startswith("slow:"):
                time.sleep(float(kind[5:]))
            if kind == "404":
                return self.send_error(404)
            if kind.startswith("redirect:"):
                self.send_response(302)
                self.send_header("Location", kind[len("redirect:"):] + path)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if kind == "hugelength":
                self.send_response(200)
                self.send_header("Content-Length", str(2 << 30))
                self.send_header("Connection", "close")
                self.end_headers()
                try:
                    self.wfile.write(b"\0" * 65536)
                    self.wfile.flush()
                except OSError:
                    pass
                self.close_connection = True
                return
            full = os.path.normpath(os.path.join(root, path.lstrip("/")))
            if not full.startswith(root + os.sep) or not os.path.isfile(full):
                return self.send_error(404)
            with open(full, "rb") as fh:
                body = fh.read()
            if kind == "badhash" and body:
                body = bytes([body[0] ^ 0xFF]) + body[1:]
            if kind == "bomb":
                body = BOMB
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            if kind == "truncate":
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.end_headers()
            if kind.startswith("trickle:"):
                try:
                    for i in range(len(body)):
                        self.wfile.write(body[i:i + 1])
                        self.wfile.flush()
                        time.sleep(float(kind[8:]))
                except OSError:  # the client gave up
                    self.close_connection = True
                return
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.tls:
        import ssl
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass
    server.shutdown()


if __name__ == "__main__":
    main()
