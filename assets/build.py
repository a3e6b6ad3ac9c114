#!/usr/bin/env python3
"""Generates every packaged resource of the game into one folder.

Each sub-folder of assets/ that has a build.py is one generator; they run in
parallel, each with `--out DIR`. A generator is skipped when neither its own
files nor the content data changed since its last successful run (a hash of
its inputs is kept in DIR/.stamps/).
"""
import argparse
import hashlib
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def tree_hash(paths):
    h = hashlib.sha256()
    for base in paths:
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames if d != "__pycache__")
            for name in sorted(filenames):
                if name.endswith(".pyc"):
                    continue
                p = os.path.join(dirpath, name)
                h.update(os.path.relpath(p, ROOT).encode())
                with open(p, "rb") as f:
                    h.update(f.read())
    return h.hexdigest()


def run_generator(name, out, shared_hash, force):
    gen_dir = os.path.join(HERE, name)
    stamp_dir = os.path.join(out, ".stamps")
    os.makedirs(stamp_dir, exist_ok=True)
    stamp = os.path.join(stamp_dir, name)
    digest = tree_hash([gen_dir]) + shared_hash
    if not force and os.path.exists(stamp) and open(stamp).read() == digest:
        return name, 0, "up to date", 0.0
    start = time.time()
    proc = subprocess.run([sys.executable, os.path.join(gen_dir, "build.py"), "--out", out],
                          cwd=ROOT, capture_output=True, text=True)
    took = time.time() - start
    if proc.returncode == 0:
        with open(stamp, "w") as f:
            f.write(digest)
    elif os.path.exists(stamp):
        os.remove(stamp)
    return name, proc.returncode, (proc.stdout + proc.stderr).strip(), took


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--force", action="store_true")
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    shared_hash = tree_hash([os.path.join(ROOT, "content"), os.path.join(HERE, "common")])
    names = sorted(d for d in os.listdir(HERE)
                   if os.path.isfile(os.path.join(HERE, d, "build.py")))
    if args.only:
        names = [n for n in names if n in args.only]
    failed = False
    workers = max(1, min(len(names), os.cpu_count() or 2))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for name, rc, log, took in pool.map(lambda n: run_generator(n, out, shared_hash, args.force), names):
            status = "ok" if rc == 0 else "FAILED"
            print(f"assets/{name}: {status} ({took:.1f} s)")
            if rc != 0:
                failed = True
                print(log)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
