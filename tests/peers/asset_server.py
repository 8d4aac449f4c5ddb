#!/usr/bin/python3
"""Asset server test peer: a plain HTTP file server over a folder, with faults.

Usage: asset_server.py ROOT [--fault PATH=KIND ...] [--log FILE] [--tls CERT KEY]

KIND is one of
  404        answer 404 Not Found
  truncate   announce the full length, send half the body, close
  badhash    send the body with its first byte changed (so its SHA-256 no
             longer matches an archive's name)
  slow:S     wait S seconds before answering

Prints "PORT <n>" on stdout once listening on 127.0.0.1 (port chosen by the
system), and one requested path per line into the log file. With --tls it
speaks HTTPS with the given certificate (test-tls.crt beside this file is a
self-signed one for 127.0.0.1). Stops when stdin
closes or on SIGTERM.
"""

import argparse
import http.server
import os
import sys
import threading
import time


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
            full = os.path.normpath(os.path.join(root, path.lstrip("/")))
            if not full.startswith(root + os.sep) or not os.path.isfile(full):
                return self.send_error(404)
            with open(full, "rb") as fh:
                body = fh.read()
            if kind == "badhash" and body:
                body = bytes([body[0] ^ 0xFF]) + body[1:]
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
