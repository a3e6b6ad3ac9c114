#!/usr/bin/env python3
"""Frame times of the web build in headless Chromium (software WebGL) next
to the native desktop build under the same X display (Mesa's software GL),
both automated through the same commands on a window of the same size: the
map after the road from the welcome screen, and a busy shift (a late level's
third stage, its counter full of guests). Each figure is the wall time of
"wait 5" (300 frames, each stepped and drawn) and a screenshot (which waits
for the drawing to finish), per frame; the median of three.

usage: frame_times.py [--native build/kelbo] [--resources build/resources] [--site build-web/site]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kelbo_web  # noqa: E402

ROOT = kelbo_web.ROOT
BUSY = ("60", "3")  # --play opens it whatever the save says
SECONDS = 5


def nodes(dump):
    out = []

    def walk(n):
        if not n or n.get("visible") is False:
            return
        out.append(n)
        for c in n.get("children", []):
            walk(c)
    walk(dump.get("scene"))
    return out


def frame(dump, prefix):
    return next((n for n in nodes(dump) if n.get("frame", "").startswith(prefix) and n.get("opacity", 255) > 0), None)


def to_map(command):
    command("wait 1.5")
    d = json.loads(command("dump -"))
    close = frame(d, "close_btn.png")
    if close:
        command("tap %f %f" % (close["x"], close["y"]))
        command("wait 0.5")
        d = json.loads(command("dump -"))
    start = frame(d, "tap_to_star")
    command("tap %f %f" % (start["x"], start["y"]))
    for _ in range(100):
        command("wait 0.25")
        names = {n.get("class") for n in nodes(json.loads(command("dump -")))}
        if "LevelScene" in names and "LoadingScene" not in names:
            break
    command("wait 2")


def timed(command, shot):
    # Drawing still queued from before (the browser draws on its own
    # process) is finished first.
    command("screenshot " + shot)
    runs = []
    for _ in range(3):
        t = time.monotonic()
        command("wait %d" % SECONDS)
        command("screenshot " + shot)
        runs.append((time.monotonic() - t) * 1000 / (SECONDS * 60))
    return sorted(runs)[1]


class Native:
    def __init__(self, exe, resources, data, extra):
        args = [exe, "--script", "-", "--seed", "5", "--data-dir", data, "--resources", resources,
                "--window", "%dx%d" % kelbo_web.WINDOW] + extra
        self.p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def command(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().rstrip("\n")

    def close(self):
        self.command("quit")
        self.p.wait(timeout=30)


def measure_native(exe, resources, temp):
    out = {}
    g = Native(exe, resources, os.path.join(temp, "native-map"), [])
    to_map(g.command)
    out["map"] = timed(g.command, os.path.join(temp, "n.png"))
    g.close()
    g = Native(exe, resources, os.path.join(temp, "native-shift"), ["--play"] + list(BUSY))
    g.command("wait 15")
    out["shift"] = timed(g.command, os.path.join(temp, "n.png"))
    g.close()
    return out


def measure_web(site, temp):
    out = {}
    server = kelbo_web.Site(site)
    try:
        for name, query in (("map", "automation=1&seed=5"), ("shift", "automation=1&seed=5&play=%s,%s" % BUSY)):
            b = kelbo_web.Browser(os.path.join(temp, "web-" + name))
            try:
                g = kelbo_web.Game(b, server.url, query)
                g.open()
                if name == "map":
                    to_map(g.command)
                else:
                    g.command("wait 15")
                out[name] = timed(g.command, "/tmp/w.png")
                errors = b.errors()
                if errors:
                    print("page errors:", errors)
            finally:
                b.close()
    finally:
        server.close()
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "kelbo"))
    parser.add_argument("--resources", default=os.path.join(ROOT, "build", "resources"))
    parser.add_argument("--site", default=kelbo_web.DEFAULT_SITE)
    args = parser.parse_args()
    temp = tempfile.mkdtemp(prefix="kelbo-frames-")
    try:
        native = measure_native(args.native, args.resources, temp) if os.environ.get("DISPLAY") else {}
        web = measure_web(args.site, temp)
    finally:
        shutil.rmtree(temp, ignore_errors=True)
    for name in ("map", "shift"):
        line = "%-6s web %6.2f ms a frame" % (name, web[name])
        if name in native:
            line += ", native %6.2f ms, web / native %.2f" % (native[name], web[name] / native[name])
        print(line)


if __name__ == "__main__":
    main()
