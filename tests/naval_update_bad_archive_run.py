#!/usr/bin/python3
"""End-to-end run: a server whose new archive hashes to its name but does not open.

Packs a small asset tree and brings a fresh data folder up to date with it through
`naval --headless`; then serves a next version whose "ships" archive is replaced by
hostile bytes, named by their own SHA-256 as an honest archive is, with the manifest
and the path map pointing at them:
  bomb      1 GiB of zeros (RLE blocks, 32 KiB on the wire) behind an index claiming them
  badindex  an index whose entry "Sloop" points past the data that follows
Each is run twice: the client must exit 0, say the archive cannot be opened, keep
its old manifest and path map, leave neither the archive nor a temporary file, and
ask for the archive again at the next start. Written from the archive layout (an
8-byte magic, then one zstd frame of: u32 count, per entry u16 name length, name,
u8 extension length, extension, u64 offset, u64 size; then the data).

Usage: naval_update_bad_archive_run.py NAVAL PACKER
"""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAGIC = b"NAVALAB1"
BLOCK = 128 << 10


def zstd_frame(data, zeros=0):
    """A zstd frame without a content size: `data` in raw blocks, then `zeros` in RLE blocks."""
    out = bytearray(struct.pack("<I", 0xFD2FB528))
    out += bytes([0x00, 7 << 3])  # no single segment, no checksum; window 128 KiB
    blocks = []
    for i in range(0, len(data), BLOCK):
        chunk = data[i:i + BLOCK]
        blocks.append((0, len(chunk), chunk))
    left = zeros
    while left > 0:
        n = min(left, BLOCK)
        blocks.append((1, n, b"\0"))
        left -= n
    if not blocks:
        blocks.append((0, 0, b""))
    for k, (kind, size, body) in enumerate(blocks):
        last = 1 if k == len(blocks) - 1 else 0
        header = last | (kind << 1) | (size << 3)
        out += struct.pack("<I", header)[:3] + body
    return bytes(out)


def index(entries):
    """The archive index for (name, extension, offset, size) entries."""
    out = bytearray(struct.pack("<I", len(entries)))
    for name, ext, offset, size in entries:
        n, e = name.encode(), ext.encode()
        out += struct.pack("<H", len(n)) + n + struct.pack("<B", len(e)) + e + struct.pack("<QQ", offset, size)
    return bytes(out)


def archive(entries_with_data):
    offset, entries, data = 0, [], b""
    for name, ext, body in entries_with_data:
        entries.append((name, ext, offset, len(body)))
        offset += len(body)
        data += body
    return MAGIC + zstd_frame(index(entries) + data)


HOSTILE = {
    "bomb": MAGIC + zstd_frame(index([("Sloop", "txt", 0, 1 << 30)]), zeros=1 << 30),
    "badindex": MAGIC + zstd_frame(index([("Sloop", "txt", 0, 1000)]) + b"sloop"),
}


def plant(srv, out, old_file, bad):
    """`srv` copied to `out` with the archive `old_file` replaced by `bad` everywhere."""
    shutil.copytree(srv, out)
    d = os.path.join(out, "Android")
    new_file = hashlib.sha256(bad).hexdigest() + ".Android"
    with open(os.path.join(d, new_file), "wb") as fh:
        fh.write(bad)
    names = sorted(n for n in os.listdir(d) if n.endswith(".Android") and n != new_file and n != old_file)
    # ships depends on common; the manifest lists each archive with what it needs first.
    common = names[0]
    manifest = {"archives": [{"name": common, "dependencies": []},
                             {"name": new_file, "dependencies": [common]}]}
    with open(os.path.join(d, "Android"), "wb") as fh:
        fh.write(archive([("AssetBundleManifest", "json", json.dumps(manifest).encode())]))
    with open(os.path.join(d, "Android.manifest"), "w", encoding="utf-8") as fh:
        fh.write(json.dumps(manifest, indent=1))
    with open(os.path.join(d, "PathData.txt"), encoding="utf-8") as fh:
        paths = json.load(fh)
    for e in paths:
        if e["Hash"] + ".Android" == old_file:
            e["Hash"] = new_file[:-len(".Android")]
    with open(os.path.join(d, "PathData.txt"), "w", encoding="utf-8") as fh:
        json.dump(paths, fh)
    return new_file


def run_naval(naval, srv, data_dir, peer_log):
    peer = subprocess.Popen(
        [os.path.join(HERE, "peers", "asset_server.py"), srv, "--log", peer_log],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        port = int(peer.stdout.readline().split()[1])
        run = subprocess.run(
            [naval, "--headless", "--verbose", "--frames", "120", "--data-dir", data_dir,
             "--asset-server", "http://127.0.0.1:%d/" % port],
            capture_output=True, text=True, timeout=300)
    finally:
        peer.stdin.close()
        peer.wait(timeout=10)
    return run.returncode, run.stdout + run.stderr


def read(path):
    with open(path, "rb") as fh:
        return fh.read()


def main():
    naval, packer = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in")
        for rel, text in {
            "common/Tex/Sea.txt": "sea",
            "ships/Model/Sloop.txt": "sloop",
            "ships/.deps": "common\n",
        }.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        srv = os.path.join(tmp, "srv")
        subprocess.run([packer, src, srv], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(srv, "Android", "PathData.txt"), encoding="utf-8") as fh:
            ships = next(e["Hash"] for e in json.load(fh) if e["Path"] == "Model/Sloop") + ".Android"
        for kind, bad in HOSTILE.items():
            data_dir = os.path.join(tmp, "data-" + kind)
            local = os.path.join(data_dir, "AssetBundles", "Android")
            rc, log = run_naval(naval, srv, data_dir, os.path.join(tmp, kind + "-first.log"))
            if rc != 0 or "Downloaded and verified 2/2" not in log:
                problems.append("%s: the first update failed (exit %d)" % (kind, rc))
                sys.stdout.write(log)
                continue
            old_manifest = read(os.path.join(local, "Android"))
            old_map = read(os.path.join(local, "PathData.txt"))
            hostile = os.path.join(tmp, "srv-" + kind)
            planted = plant(srv, hostile, ships, bad)
            for start in (1, 2):
                peer_log = os.path.join(tmp, "%s-%d.log" % (kind, start))
                rc, log = run_naval(naval, hostile, data_dir, peer_log)
                what = "%s, start %d" % (kind, start)
                if rc != 0:
                    problems.append("%s: exit status %d" % (what, rc))
                if "cannot be opened as an archive" not in log:
                    problems.append("%s: the log does not say the archive cannot be opened" % what)
                if 'Scene "Main Scene" loaded' not in log:
                    problems.append("%s: the main scene was not reached" % what)
                with open(peer_log, encoding="utf-8") as fh:
                    if "/Android/" + planted not in fh.read().split("\n"):
                        problems.append("%s: the archive was not asked for again" % what)
                if read(os.path.join(local, "Android")) != old_manifest:
                    problems.append("%s: the local manifest changed" % what)
                if read(os.path.join(local, "PathData.txt")) != old_map:
                    problems.append("%s: the local path map changed" % what)
                left = [n for n in os.listdir(local) if n == planted or n.endswith(".part")]
                if left:
                    problems.append("%s: left behind %s" % (what, left))
                if problems:
                    sys.stdout.write(log)
    if problems:
        print("FAILED: " + "; ".join(problems))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
