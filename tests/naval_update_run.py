#!/usr/bin/python3
"""End-to-end run: pack a small asset tree, serve it with the asset server peer,
run `naval --headless --frames 120` against it on a fresh data folder, and
check that the update downloaded and verified every archive and reached
"Main Scene" with exit status 0.

Usage: naval_update_run.py NAVAL PACKER
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    naval, packer = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in")
        for rel, text in {
            "common/Tex/Sea.txt": "sea",
            "ships/Model/Sloop.txt": "sloop",
            "ships/.deps": "common\n",
            "NoticeData.xml": "<NoticeData><EnableAssetBundleUpdate>true</EnableAssetBundleUpdate>"
            "<EnableServerConnect>true</EnableServerConnect>"
            "<NoticeContent>Fair winds</NoticeContent></NoticeData>",
        }.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        srv = os.path.join(tmp, "srv")
        subprocess.run([packer, src, srv], check=True, stdout=subprocess.DEVNULL)
        archives = sorted(n for n in os.listdir(os.path.join(srv, "Android")) if n.endswith(".Android"))
        peer = subprocess.Popen(
            [os.path.join(HERE, "peers", "asset_server.py"), srv],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            port = int(peer.stdout.readline().split()[1])
            data_dir = os.path.join(tmp, "data")
            run = subprocess.run(
                [naval, "--headless", "--verbose", "--frames", "120", "--data-dir", data_dir,
                 "--asset-server", "http://127.0.0.1:%d/" % port],
                capture_output=True, text=True, timeout=120)
        finally:
            peer.stdin.close()
            peer.wait(timeout=10)
        log = run.stdout + run.stderr
        sys.stdout.write(log)
        local = os.path.join(data_dir, "AssetBundles", "Android")
        problems = []
        if run.returncode != 0:
            problems.append("exit status %d" % run.returncode)
        for needle in ["Fair winds", "Downloaded and verified 2/2", 'Scene "Main Scene" loaded']:
            if needle not in log:
                problems.append("log lacks %r" % needle)
        for name in archives + ["Android", "Android.manifest", "PathData.txt"]:
            if not os.path.isfile(os.path.join(local, name)):
                problems.append("missing local file " + name)
        if problems:
            print("FAILED: " + "; ".join(problems))
            return 1
        print("OK")
        return 0


if __name__ == "__main__":
    sys.exit(main())
