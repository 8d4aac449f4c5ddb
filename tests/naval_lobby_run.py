#!/usr/bin/python3
"""End-to-end run: start the test lobby on each transport (a mosquitto broker for
mqtt), run `naval --headless --server 127.0.0.1:PORT --transport T`, and check
that the client connected and went through the login road to world chat and the
tutorial scene. A malformed --server is refused with status 2.

Usage: naval_lobby_run.py NAVAL
"""

import os
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(naval, transport, data_dir, fault=False):
    broker = None
    port = 0
    try:
        if transport == "mqtt":
            port = free_port()
            conf = os.path.join(data_dir, "mosquitto.conf")
            with open(conf, "w") as fh:
                fh.write("listener %d 127.0.0.1\nallow_anonymous true\npersistence false\nlog_dest none\n" % port)
            broker = subprocess.Popen(["/usr/sbin/mosquitto", "-c", conf])
            for _ in range(200):
                try:
                    socket.create_connection(("127.0.0.1", port), 0.1).close()
                    break
                except OSError:
                    time.sleep(0.01)
        extra = ["--bad-length-after-select", "0.5"] if fault else []
        lobby = subprocess.Popen([os.path.join(HERE, "peers", "lobby_server.py"),
                                  "--transport", transport, "--port", str(port)] + extra,
                                 stdout=subprocess.PIPE, text=True)
        try:
            line = lobby.stdout.readline()
            assert line.startswith("READY "), line
            port = int(line.split()[1])
            out = subprocess.run([naval, "--headless", "--verbose", "--frames", "900" if fault else "300", "--data-dir", data_dir,
                                  "--data", os.path.join(HERE, os.pardir, "data"),
                                  "--server", "127.0.0.1:%d" % port, "--transport", transport],
                                 capture_output=True, text=True, timeout=60)
            text = out.stdout + out.stderr
            assert out.returncode == 0, text
            assert "Connect to server success" in text, text
            # The lobby commands carry on by themselves: log in, create and select a
            # role, join world chat, and send a new role to the tutorial scene.
            for step in ("Request:naval.lobby.LoginReq", "Request:naval.lobby.CreateRoleReq", "login success:",
                         "成功加入聊天房间", 'Scene "NoviceGuide" loaded'):
                assert step in text, "missing %r in:\n%s" % (step, text)
            if fault:
                # The refused frame closes the connection; the client connects and logs in again.
                marker = "frame length 2147483647 outside" if transport == "tcp" else "WebSocketError"
                assert marker in text, text
                after = text[text.index(marker):]
                for step in ("Connect to server success", "Request:naval.lobby.LoginReq", "login success:"):
                    assert step in after, "missing %r after the refused frame in:\n%s" % (step, text)
        finally:
            lobby.terminate()
            lobby.wait()
    finally:
        if broker:
            broker.terminate()
            broker.wait()


def main():
    naval = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        for transport in ("tcp", "ws", "mqtt"):
            run(naval, transport, tmp)
        for transport in ("tcp", "ws"):
            run(naval, transport, tmp, fault=True)
        bad = subprocess.run([naval, "--headless", "--frames", "1", "--data-dir", tmp, "--server", "127.0.0.1:99999"],
                             capture_output=True, text=True)
        assert bad.returncode == 2, bad.stderr
    print("naval connected to the test lobby over tcp, ws and mqtt")


if __name__ == "__main__":
    main()
