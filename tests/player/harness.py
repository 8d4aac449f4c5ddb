#!/usr/bin/python3
"""Player-test harness: the real client in a window under Xvfb, driven with real input.

    with Session(naval, data) as s:        # Xvfb, the test lobby and the client
        s.wait_for(lambda r: r.window_open("MainIslandsView"), "the harbour")
        s.click(*s.report().center("PublicFunc/.../Option"))
        shot = s.screenshot("after.png")     # what the X server shows
        assert shot.region_mean(x0, y0, x1, y1) ...

- Xvfb runs on a display it picks itself (-displayfd) and keeps its screen in a file
  (-fbdir), so a screenshot is what the X server shows, read without any X library.
- The test lobby is tests/peers/lobby_server.py on a free port; extra options pass through.
- The client runs with `--ui-report FILE`: on SIGUSR1 it describes its next drawn frame (open
  windows, every drawn interface graphic with its rectangle, text, sprite and clip, the
  harbour's buildings on screen, where the camera looks and where the player's ship is drawn on
  the sea); `report()` asks for one and parses it.
- Input goes through xdotool to the client's window: mouse moves, presses, drags, wheel, keys
  and typed text arrive as the X events a player's devices make.

Standard library only (the system python3 of Debian). Coordinates are window pixels with the
origin at the top left.
"""

import json
import math
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
LOBBY = os.path.join(HERE, os.pardir, "peers", "lobby_server.py")
RELAY = os.path.join(HERE, os.pardir, "peers", "relay_server.py")
DATA = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir, "data"))


class Failure(AssertionError):
    pass


class ClientEnded(Failure):
    """The client's process ended while the test waited on it."""


# ---------------------------------------------------------------------------- images

class Image:
    """RGB pixels, rows from the top."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def crop(self, x0, y0, x1, y1):
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1)), min(self.height, int(y1))
        rows = [self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3] for y in range(y0, y1)]
        return Image(max(0, x1 - x0), max(0, y1 - y0), b"".join(rows))

    def pixels(self):
        rgb = self.rgb
        for i in range(0, len(rgb), 3):
            yield rgb[i], rgb[i + 1], rgb[i + 2]

    def mean(self):
        n = self.width * self.height
        if n == 0:
            return (0.0, 0.0, 0.0)
        return tuple(sum(self.rgb[c::3]) / n for c in range(3))

    def fraction(self, test):
        """Share of pixels for which test((r, g, b)) holds."""
        n = self.width * self.height
        return sum(1 for p in self.pixels() if test(p)) / n if n else 0.0

    def distinct(self, shift=4):
        """Number of distinct colours, each channel cut to its top bits."""
        return len({(r >> shift, g >> shift, b >> shift) for r, g, b in self.pixels()})

    def difference(self, other):
        """Share of pixels differing by more than 48 in some channel (same size required)."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        a, b, diff = self.rgb, other.rgb, 0
        for i in range(0, len(a), 3):
            if abs(a[i] - b[i]) > 48 or abs(a[i + 1] - b[i + 1]) > 48 or abs(a[i + 2] - b[i + 2]) > 48:
                diff += 1
        return diff / (self.width * self.height)

    def save_png(self, path):
        stride = self.width * 3
        raw = b"".join(b"\x00" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" +
                    chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

    @staticmethod
    def load_png(path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("%s: not a PNG file" % path)
        pos, idat, width, height, channels = 8, b"", 0, 0, 0
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("%s: only 8-bit RGB or RGBA" % path)
                channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = width * channels
        out, prev = bytearray(), bytearray(stride)
        for y in range(height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            prev = line
            if channels == 3:
                out += line
            else:
                for i in range(0, stride, 4):
                    out += line[i:i + 3]
        return Image(width, height, bytes(out))


def read_xwd(path):
    """The screen of an Xvfb -fbdir file (32 bits per pixel, TrueColor)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bpp, stride, ncolors = fields[7], fields[11], fields[12], fields[19]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    if bpp != 32:
        raise ValueError("only 32-bit screens (Xvfb -screen 0 WxHx24)")
    start = header_size + 12 * ncolors
    fmt = "<" if byte_order == 0 else ">"

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    if byte_order == 0 and stride == width * 4 and (rs, gs, bs) == (16, 8, 0):
        # The usual layout, blue green red and a spare byte: whole planes at once.
        block = data[start:start + stride * height]
        out = bytearray(width * height * 3)
        out[0::3] = block[2::4]
        out[1::3] = block[1::4]
        out[2::3] = block[0::4]
        return Image(width, height, bytes(out))
    out = bytearray(width * height * 3)
    o = 0
    for y in range(height):
        row = struct.unpack_from(fmt + "%dI" % width, data, start + y * stride)
        for v in row:
            out[o] = (v >> rs) & 255
            out[o + 1] = (v >> gs) & 255
            out[o + 2] = (v >> bs) & 255
            o += 3
    return Image(width, height, bytes(out))


# ---------------------------------------------------------------------------- the report

class Report:
    """One frame as the client describes it (see apps/naval/UiReport.h)."""

    def __init__(self, data):
        self.data = data
        self.seq = data["seq"]
        self.scene = data["scene"]
        self.width, self.height = data["width"], data["height"]
        self.open_windows = data["windows"]["open"]
        self.graphics = data["graphics"]
        self.buildings = data["buildings"]

    def window_open(self, name):
        return name in self.open_windows

    def visible(self):
        """Graphics that draw something: not transparent, not wholly clipped, on screen."""
        for g in self.graphics:
            if g["alpha"] <= 0.01 or "drawn" not in g:
                continue
            x0, y0, x1, y1 = g["drawn"]
            if "clip" in g:
                cx0, cy0, cx1, cy1 = g["clip"]
                if x1 <= cx0 or x0 >= cx1 or y1 <= cy0 or y0 >= cy1:
                    continue
            if x1 <= 0 or y1 <= 0 or x0 >= self.width or y0 >= self.height:
                continue
            if g.get("text") == "":
                continue
            yield g

    def find(self, path, visible_only=True):
        """Graphics whose path ends with `path` (a whole name suffix: "Panel/Back")."""
        pool = self.visible() if visible_only else self.graphics
        return [g for g in pool if g["path"] == path or g["path"].endswith("/" + path)]

    def one(self, path, visible_only=True):
        found = self.find(path, visible_only)
        if not found:
            raise Failure("nothing drawn at %r in scene %s (windows %s)" % (path, self.scene, self.open_windows))
        return found[0]

    def has(self, path):
        return bool(self.find(path))

    def center(self, path):
        x0, y0, x1, y1 = self.one(path)["rect"]
        return (x0 + x1) / 2, (y0 + y1) / 2

    def texts(self):
        return [g["text"] for g in self.visible() if "text" in g]

    def text_of(self, path):
        return self.one(path).get("text")

    def with_text(self, text):
        return [g for g in self.visible() if g.get("text") == text]

    def topmost_at(self, x, y):
        """The last drawn graphic covering the point (the one a player sees there)."""
        top = None
        for g in self.visible():
            x0, y0, x1, y1 = g["drawn"]
            if x0 <= x < x1 and y0 <= y < y1:
                if "clip" in g:
                    cx0, cy0, cx1, cy1 = g["clip"]
                    if not (cx0 <= x < cx1 and cy0 <= y < cy1):
                        continue
                top = g
        return top

    def building(self, name):
        for b in self.buildings:
            if b["name"] == name:
                return b
        raise Failure("no building %r on the islands (%s)" % (name, [b["name"] for b in self.buildings]))


def inside(inner, outer, slack=0.5):
    """Whether rectangle `inner` lies within `outer` (both x0, y0, x1, y1)."""
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# ---------------------------------------------------------------------------- the session

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Session:
    """Xvfb, the test lobby and the client in its window; call close() (or use `with`)."""

    def __init__(self, naval, data=DATA, width=1280, height=720, lobby_args=(), client_args=(),
                 device_id="player-test", work=None, keep=None, timeout=120):
        self.naval, self.data = naval, data
        self.width, self.height = width, height
        self.lobby_args, self.client_args = list(lobby_args), list(client_args)
        self.device_id = device_id
        self.own_work = work is None
        self.work = work or tempfile.mkdtemp(prefix="naval-player-")
        self.keep = keep  # a folder that receives the screenshots and logs of a failed run
        self.deadline = time.monotonic() + timeout
        self.xvfb = self.lobby = self.client = None
        self.display = None
        self.window = None
        self.lobby_port = 0
        self.heard = []  # the lobby's printed lines
        self.report_file = os.path.join(self.work, "ui-report.json")
        self.client_log = os.path.join(self.work, "client.log")
        self.lobby_log = os.path.join(self.work, "lobby.log")
        self.last_seq = 0
        self.shots = 0
        self.failed = False  # set by a test whose checks failed: the run's folder is kept as asked

    # -- start and stop

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close(failed=True)
            raise
        return self

    def __exit__(self, kind, value, tb):
        self.close(failed=kind is not None or self.failed)
        return False

    def start(self):
        self.start_xvfb()
        self.start_lobby()
        self.start_client()

    def start_xvfb(self):
        fbdir = os.path.join(self.work, "fb")
        os.makedirs(fbdir, exist_ok=True)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "%dx%dx24" % (self.width, self.height), "-fbdir", fbdir,
                                      "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as r:
            while not number.endswith(b"\n"):
                c = r.read(1)
                if not c:
                    raise Failure("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()
        self.fb_file = os.path.join(fbdir, "Xvfb_screen0")

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        e["LIBGL_ALWAYS_SOFTWARE"] = "1"
        # The GL driver keeps allocations past unloading; they are not the client's.
        e.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        e.pop("XAUTHORITY", None)
        return e

    def start_lobby(self, port=0):
        """The test lobby on a free port, or on `port` (a restart where the client expects it)."""
        self.lobby_out = open(self.lobby_log, "a")
        self.lobby = subprocess.Popen(["/usr/bin/python3", LOBBY, "--transport", "tcp", "--port", str(port)] +
                                      self.lobby_args, stdout=subprocess.PIPE, stderr=self.lobby_out, text=True)
        line = self.lobby.stdout.readline()
        if not line.startswith("READY "):
            raise Failure("the test lobby did not start: %r" % line)
        self.lobby_port = int(line.split()[1])
        # Read as it comes, so the lobby never blocks on a full pipe and a test can look back.
        threading.Thread(target=self.hear, args=(self.lobby.stdout,), daemon=True).start()

    def hear(self, out):
        for line in out:
            self.heard.append(line)

    def lobby_heard(self):
        """What the test lobby printed after its READY lines (it tells of some requests), in order."""
        return "".join(self.heard)

    def stop_lobby(self):
        """Ends the test lobby: the client's connection breaks as when a server goes away."""
        self.lobby.terminate()
        self.lobby.wait(10)
        self.lobby_out.close()

    def start_client(self):
        # A report left by an earlier client must not pass for this one's.
        if os.path.exists(self.report_file):
            os.remove(self.report_file)
        self.last_seq = 0
        self.client_out = open(self.client_log, "w")
        cmd = [self.naval, "--verbose", "--data", self.data, "--data-dir", os.path.join(self.work, "data"),
               "--server", "127.0.0.1:%d" % self.lobby_port, "--device-id", self.device_id,
               "--ui-report", self.report_file] + self.client_args
        self.client = subprocess.Popen(cmd, env=self.env(), stdout=self.client_out, stderr=subprocess.STDOUT)
        self.window = self.poll(self.find_window, "the client's window", timeout=60)

    def find_window(self):
        if self.client.poll() is not None:
            raise Failure("the client ended early (%s):\n%s" % (self.client.returncode, self.log()[-4000:]))
        out = subprocess.run(["xdotool", "search", "--name", "^naval$"], env=self.env(),
                             capture_output=True, text=True)
        ids = out.stdout.split()
        return ids[0] if ids else None

    def close(self, failed=False):
        if failed and self.keep:
            os.makedirs(self.keep, exist_ok=True)
            for name in os.listdir(self.work):
                if name.endswith((".png", ".log", ".json")):
                    shutil.copy(os.path.join(self.work, name), self.keep)
        for p in (self.client, self.lobby, self.xvfb):
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        for f in ("client_out", "lobby_out"):
            if getattr(self, f, None):
                getattr(self, f).close()
        if failed and os.environ.get("NAVAL_KEEP_PLAYER_RUN"):
            print("player test: the run's folder is kept: %s" % self.work)
        elif self.own_work:
            shutil.rmtree(self.work, ignore_errors=True)

    def log(self):
        with open(self.client_log, encoding="utf-8", errors="replace") as f:
            return f.read()

    # -- waiting

    def poll(self, probe, what, timeout=30, every=0.1):
        """Calls probe() until it gives a true value; fails naming `what` after `timeout` s."""
        end = min(time.monotonic() + timeout, self.deadline)
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() > end:
                raise Failure("timed out waiting for %s" % what)
            time.sleep(every)

    def ended(self):
        return ClientEnded("the client ended (%s):\n%s" % (self.client.returncode, self.log()[-4000:]))

    def report(self, timeout=20):
        """Asks the client for a report of its next frame and returns it; ClientEnded when the
        client's process ends before it answers."""
        if self.client.poll() is not None:
            raise self.ended()
        os.kill(self.client.pid, signal.SIGUSR1)
        end = time.monotonic() + timeout

        def fresh():
            try:
                with open(self.report_file, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError):
                return None
            return data if data["seq"] > self.last_seq else None

        asked = time.monotonic()
        while True:
            data = fresh()
            if data:
                self.last_seq = data["seq"]
                return Report(data)
            if self.client.poll() is not None:
                raise self.ended()
            if time.monotonic() > end:
                raise Failure("the client wrote no interface report in %d s" % timeout)
            # A request the client could not answer (it tells its log) is made again.
            if time.monotonic() > asked + 5:
                os.kill(self.client.pid, signal.SIGUSR1)
                asked = time.monotonic()
            time.sleep(0.05)

    def wait_for(self, test, what, timeout=30):
        """Reports until test(report) is true; returns that report."""
        last = [None]

        def probe():
            last[0] = self.report()
            return last[0] if test(last[0]) else None

        try:
            return self.poll(probe, what, timeout, every=0.15)
        except Failure:
            self.screenshot("timeout.png")
            if last[0] is not None:
                with open(os.path.join(self.work, "timeout-report.json"), "w") as f:
                    json.dump(last[0].data, f, ensure_ascii=False, indent=1)
            raise Failure("timed out waiting for %s; windows open: %s; texts: %s" %
                          (what, last[0] and last[0].open_windows, last[0] and last[0].texts()[:60]))

    def wait_game(self, seconds, timeout=60):
        """Waits until the client's game time has gone on by `seconds` (a scaled run's clock)."""
        start = self.report().data["time"]
        return self.poll(lambda: self.report().data["time"] >= start + seconds,
                         "%.1f s of game time" % seconds, timeout)

    def settle(self, seconds=0.4):
        """Lets tweens and delayed calls run out."""
        time.sleep(seconds)

    # -- input (window pixels, origin top left)

    def xdotool(self, *args):
        out = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env(), capture_output=True, text=True)
        if out.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(map(str, args)), out.stderr))
        return out.stdout

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.window, int(round(x)), int(round(y)))

    def frame(self, may_end=False):
        """Waits until the client has pumped its events in a frame begun after this point: an
        input event sent before it has been seen by then (the second report's frame began after
        the first report was written). With may_end, an input that ends the run may end it
        instead: the client's end is then what the input brought."""
        try:
            self.report()
            self.report()
        except ClientEnded:
            if not may_end:
                raise

    def click(self, x, y, ends_run=False):
        """Moves there, presses and releases the left button, each in a frame of its own, however
        slowly the client draws. With ends_run, the release may end the client's run (a touch that
        closes the program) before it draws another frame."""
        self.press(x, y, ends_run=ends_run)
        if ends_run and self.client.poll() is not None:
            return
        self.release(ends_run=ends_run)

    def click_at(self, path, report=None, ends_run=False):
        """Clicks the centre of the drawn graphic at `path` of a fresh (or the given) report."""
        r = report or self.report()
        x, y = r.center(path)
        self.click(x, y, ends_run=ends_run)
        return x, y

    def press(self, x, y, ends_run=False):
        self.move(x, y)
        self.frame()
        self.xdotool("mousedown", 1)
        self.frame(may_end=ends_run)

    def release(self, x=None, y=None, ends_run=False):
        if x is not None:
            self.move(x, y)
            self.frame()
        self.xdotool("mouseup", 1)
        self.frame(may_end=ends_run)

    def drag(self, x0, y0, x1, y1, steps=12):
        self.press(x0, y0)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            self.frame()
        self.release()

    def wheel(self, x, y, clicks):
        """Turns the wheel over a point: positive clicks scroll up, negative down."""
        self.move(x, y)
        button = 4 if clicks > 0 else 5
        self.frame()
        for _ in range(abs(clicks)):
            self.xdotool("click", button)
            self.frame()

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)
        self.frame()

    def type(self, text):
        self.xdotool("type", "--delay", 30, text)
        self.frame()

    # -- screenshots

    def screenshot(self, name=None):
        """What the X server shows in the client's window; saved under the work folder as `name`."""
        shot = read_xwd(self.fb_file)
        geo = self.xdotool("getwindowgeometry", self.window) if self.window else ""
        x = y = 0
        for line in geo.splitlines():
            line = line.strip()
            if line.startswith("Position:"):
                x, y = (int(v) for v in line.split()[1].split(","))
        shot = shot.crop(x, y, x + self.width, y + self.height)
        if name:
            shot.save_png(os.path.join(self.work, name))
        self.shots += 1
        return shot


def check(condition, message):
    if not condition:
        raise Failure(message)


def centre(g):
    """The centre of a report graphic's rectangle."""
    x0, y0, x1, y1 = g["rect"]
    return (x0 + x1) / 2, (y0 + y1) / 2


# ---------------------------------------------------------------------------- the battle

STICK = "NRightDown/Obj/MoveJoy/Root/BgImg"


def ground(r):
    """Where the battle camera looks on the sea (x, z)."""
    at = r.data.get("cameraGround")
    check(at is not None, "the battle camera does not look at the sea")
    return at


class Helm:
    """A finger on the movement stick that steers the ship toward a sea point, turned as the camera
    follows the ship, and lets go when it is there."""

    def __init__(self, s):
        self.s = s
        self.x, self.y = centre(s.report().one(STICK))
        self.held = False

    def steer(self, r, goal, near=3.0):
        """One turn of the helm from what report r shows; the distance left."""
        gx, gz = ground(r)
        dx, dz = goal[0] - gx, goal[1] - gz
        distance = math.hypot(dx, dz)
        if distance < near:
            self.let_go()
        else:
            if not self.held:
                self.s.press(self.x, self.y)
                self.held = True
            self.s.move(self.x + 70 * dx / distance, self.y - 70 * dz / distance)
        return distance

    def let_go(self):
        if self.held:
            self.s.release()
            self.held = False


def touch_result(s):
    """Touches the result window, whose touch ends the run (and its window); gives the run's log."""
    x0, y0, x1, y1 = s.report().one("BattleFinish/MaskBtn", False)["rect"]
    s.click((x0 + x1) / 2, (y0 + y1) / 2, ends_run=True)
    try:
        s.client.wait(30)
    except Exception:
        raise Failure("the run goes on after the result window's touch")
    return s.log()


# ---------------------------------------------------------------------------- the road

class Road:
    """Runs legs in order and stops at the first that fails: later legs stand on earlier ones."""

    def __init__(self, session, shots):
        self.s, self.shots = session, shots
        self.passed, self.failed = [], []

    def leg(self, name, fn):
        start = time.monotonic()
        try:
            fn()
        except Failure as e:
            self.shot(name + "-failed")
            self.failed.append(name)
            print("FAIL %s: %s" % (name, e))
            return False
        self.shot(name)
        self.passed.append(name)
        print("ok   %s (%.1f s)" % (name, time.monotonic() - start))
        return True

    def shot(self, name):
        image = self.s.screenshot(name + ".png")
        if self.shots:
            image.save_png(os.path.join(self.shots, name + ".png"))

    def walk(self, legs):
        """Each (name, fn(session)) in turn until one fails; True when all passed."""
        for name, fn in legs:
            if not self.leg(name, lambda fn=fn: fn(self.s)):
                return False
        return True

    def summary(self):
        """Prints the tally (and the client log's tail after a failure); the exit code."""
        print("%d passed, %d failed" % (len(self.passed), len(self.failed)))
        if self.failed:
            self.s.failed = True
            print("client log tail:\n" + self.s.log()[-3000:])
        return 1 if self.failed else 0


# ---------------------------------------------------------------------------- common legs

COUNTER = "PublicFunc/Gold/Num"


def coins(r):
    """The harbour's coin counter."""
    return int(r.text_of(COUNTER))


def log_in(s, timeout=120):
    """A veteran role logs in by itself; the harbour's windows and the notice come up. The notice
    opens with the connection and shows the statement when its reply is in: waits for both."""
    return s.wait_for(lambda r: r.window_open("MainIslands") and r.has("Notice/Mask/CloseBtn") and
                      any("Welcome" in t for t in r.texts()), "the harbour with the notice's statement",
                      timeout=timeout)


def close_notice(s):
    s.click_at("Notice/Mask/CloseBtn")
    r = s.wait_for(lambda r: not r.window_open("Notice"), "the notice to close")
    check(not r.has("Notice/Mask"), "the notice is still drawn")
    # The role's record: its name and the 500 coins of a new role.
    return s.wait_for(lambda r: r.has("NormalModeObj/Role/UserName") and coins(r) == 500, "the role on the islands")


def queue_quick_match(s):
    """From the islands through the match hall into a 1V1 quick match, up to the battle's HUD."""
    b = s.report().building("对战大厅")
    s.click(b["x"], b["y"])
    s.wait_for(lambda r: r.window_open("Match") and r.has("Match/Toggle/Mode1V1Btn"), "the match hall")
    s.click_at("Match/Toggle/Mode1V1Btn")
    r = s.wait_for(lambda r: r.window_open("NRightDown") and not r.window_open("LoadingWindow") and
                   r.has("NRightDown/Obj/USParent/Slot0/Btn"), "the battle with its HUD", timeout=240)
    check(not r.window_open("Match"), "the match hall stays open over the battle")
    check(r.has("LeftUp/GoldImage/Image"), "no store button on the battle screen")
    return r


class TestRelay:
    """The test relay (tests/peers/relay_server.py) for rooms of `quorum` logged-in seats, the other
    seats being the battle's robots, with more of its options in `args`; `center` is its center
    server's port for --center-port. Started when made (Failure when it does not come up); `with`
    stops it."""

    def __init__(self, quorum=1, args=()):
        self.process = subprocess.Popen(["/usr/bin/python3", RELAY, "--quorum", str(quorum)] + list(args),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("READY "):
            self.stop()
            raise Failure("the test relay did not start: %r" % line)
        self.center = line.split()[1].split("=")[1]

    def period(self, ms):
        """Every room's frame period from its next frame on (and the later rooms'), in milliseconds."""
        self.process.stdin.write("period %g\n" % ms)
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        self.stop()
        return False


def main_wrapper(run):
    """Runs `run(naval, keep_dir)` and prints one closing line; exit 1 on a failed check."""
    naval = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    try:
        run(naval, keep)
    except Failure as e:
        print("player test failed: %s" % e)
        return 1
    return 0
