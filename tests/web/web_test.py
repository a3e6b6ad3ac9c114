#!/usr/bin/env python3
"""Checks of the web build in Debian's Chromium (headless, software WebGL)
that the acceptance road through the browser bridge does not make: the page
played by hand (real mouse clicks and keys, real time), the canvas layout,
sound after the first tap, the page being hidden and shown, a reload that
keeps the save, the map's text in English and Thai, and no JavaScript error.
Prints the figures of the run (download size, start-up times, frame times).

usage: web_test.py [--site build-web/site] [--native build/kelbo]
"""
import argparse
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kelbo_web  # noqa: E402

DESIGN_HEIGHT = 1385.0
FIGURES = {}


# ---------------------------------------------------------------- small helpers
def flatten(node, out, parent=None):
    if not node or node.get("visible") is False:
        return out
    entry = dict(node, parent=parent)
    entry.pop("children", None)
    out.append(entry)
    for child in node.get("children", []):
        flatten(child, out, entry)
    return out


def seen(dump):
    return flatten(dump.get("scene"), [])


def classes(dump):
    return {n.get("class") for n in seen(dump)}


def find(dump, **want):
    for n in seen(dump):
        if n.get("opacity", 255) > 0 and all(n.get(k) == v for k, v in want.items()):
            return n
    return None


def find_frame_prefix(dump, prefix):
    for n in seen(dump):
        if n.get("opacity", 255) > 0 and n.get("frame", "").startswith(prefix):
            return n
    return None


def read_png(path):
    """RGBA rows of an 8-bit RGB or RGBA PNG (what Chromium and the game write)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, chunks, idat = 8, {}, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        pos += 12 + length
    width, height, depth, color = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and color in (2, 6), "unexpected PNG format"
    channels = 4 if color == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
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
        rows.append(bytes(line) if channels == 4 else bytes(
            sum(([line[i], line[i + 1], line[i + 2], 255] for i in range(0, stride, 3)), [])))
        prev = line
    return width, height, rows


# ---------------------------------------------------------------- the checks
class Checks:
    def __init__(self, site):
        self.site = site
        self.passed = self.failed = 0
        self.temp = tempfile.mkdtemp(prefix="kelbo-web-test-")
        self.server = kelbo_web.Site(site)

    def check(self, ok, what):
        if ok:
            self.passed += 1
            print("  ok   " + what)
        else:
            self.failed += 1
            print("  FAIL " + what)
        return ok

    def browser(self, name, window=kelbo_web.WINDOW, scale=1):
        return kelbo_web.Browser(os.path.join(self.temp, name), window, scale)

    def no_errors(self, browser, what):
        errors = browser.errors()
        for level, text in errors:
            print("       %s: %s" % (level, text[:300]))
        self.check(not errors, "no JavaScript error on the console (%s)" % what)

    # Design point -> CSS pixel of the page, the canvas being centred.
    @staticmethod
    def page_point(browser, x, y):
        r = browser.evaluate("(() => { const b = Module.canvas.getBoundingClientRect();"
                             " return [b.left, b.top, b.width, b.height]; })()")
        scale = r[3] / DESIGN_HEIGHT
        return r[0] + x * scale, r[1] + r[3] - y * scale

    def wait_dump(self, game, test, seconds=60):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            d = game.dump()
            if test(d):
                return d
            time.sleep(0.05)
        return None

    # -------------------------------------------------------- played by hand
    def played_by_hand(self):
        print("web: the page played by hand (real time, mouse and keys)")
        b = self.browser("by-hand")
        try:
            game = kelbo_web.Game(b, self.server.url)
            start = time.monotonic()
            game.open()
            welcome = self.wait_dump(game, lambda d: "WelcomeScene" in classes(d) and d["frame"] > 0 and
                                     find(d, frame="close_btn.png"))
            FIGURES["welcome_s"] = time.monotonic() - start
            self.check(welcome is not None, "the welcome screen shows with the first-run settings")
            if not welcome:
                return
            # The settings slide in; taps count once they are in.
            time.sleep(1)
            welcome = game.dump()
            frames = welcome["frame"]
            time.sleep(0.5)
            later = game.dump()
            self.check(later["frame"] > frames + 10, "animation frames step the game (%d frames in 0.5 s)" %
                       (later["frame"] - frames))
            self.check(b.evaluate("kelbo.audio().context") == "none", "no sound before the first tap")
            self.check(b.evaluate("kelbo.marks.firstResources < kelbo.marks.started && !kelbo.resources.done ||"
                                  " kelbo.marks.allResources > kelbo.marks.started"),
                       "the game started before the last resources arrived")

            # The canvas: the page's full height, portrait, pixel ratio 1 here.
            size = b.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight,"
                              " Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]")
            self.check(size[1] == size[5] and size[0] <= size[4] and size[0] < size[1],
                       "the canvas fills the page's height, upright (%s)" % size)

            # A finger closes the settings, a mouse click starts (both in CSS pixels).
            close = find(welcome, frame="close_btn.png")
            b.touch(*self.page_point(b, close["x"], close["y"]))
            closed = self.wait_dump(game, lambda d: "SettingSoundLayer" not in classes(d), 10)
            self.check(closed is not None, "a touch on the close button closes the settings")
            audio = b.wait_for("kelbo.audio().context === 'running' && kelbo.audio()", 10)
            self.check(audio and audio["context"] == "running", "the first tap starts the sound")
            start_button = find_frame_prefix(closed or welcome, "tap_to_star")
            clicked = time.monotonic()
            b.click(*self.page_point(b, start_button["x"], start_button["y"]))
            on_map = self.wait_dump(game, lambda d: "LevelScene" in classes(d) and "LoadingScene" not in classes(d) and
                                    not d["missingResources"], 60)
            FIGURES["map_s"] = time.monotonic() - start
            FIGURES["map_after_start_tap_s"] = time.monotonic() - clicked
            self.check(on_map is not None, "a click on start leads through loading to the map")
            self.check(b.evaluate("kelbo.resources.done && document.getElementById('progress').classList.contains('done')"
                                  " && document.getElementById('progress-bar').style.width === '100%'"),
                       "every resource arrived in the background, the progress bar full, then gone")
            if not on_map:
                return
            music = b.wait_for("kelbo.audio().musicSounding && kelbo.audio()", 10)
            self.check(bool(music) and music["musicPath"].endswith("backgroundMusic.mp3"),
                       "the map's music plays through Web Audio")

            # Hidden page: the game stops and the music pauses; shown: on again.
            hide = ("(hidden => { Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});"
                    " Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible',"
                    " configurable: true}); document.dispatchEvent(new Event('visibilitychange')); })")
            b.evaluate(hide + "(true)")
            hidden_at = game.dump()["frame"]
            time.sleep(0.5)
            still = game.dump()["frame"]
            self.check(still == hidden_at, "a hidden page stops the game (frame %d, then %d)" % (hidden_at, still))
            self.check(b.evaluate("kelbo.audio().musicPaused"), "a hidden page pauses the music")
            b.evaluate(hide + "(false)")
            time.sleep(0.5)
            self.check(game.dump()["frame"] > still + 10, "shown again, the game goes on")
            self.check(b.wait_for("kelbo.audio().musicSounding", 5), "shown again, the music goes on")

            # Frame time on the map, played in real time.
            samples = b.evaluate("new Promise(done => { const out = []; const step = () => { out.push(kelbo.frameMs());"
                                 " if (out.length < 120) requestAnimationFrame(step); else done(out); };"
                                 " requestAnimationFrame(step); })")
            samples = sorted(samples)
            FIGURES["web_map_frame_cpu_ms_median_real_time"] = samples[len(samples) // 2]

            # Escape is the back key: the map goes back to the welcome screen.
            b.key("Escape", "Escape", 27)
            back = self.wait_dump(game, lambda d: "WelcomeScene" in classes(d), 10)
            self.check(back is not None, "Escape on the map goes back to the welcome screen")

            # A reload keeps the save: the first-run settings do not open again.
            b.evaluate("kelbo.save.flush()")
            b.reload()
            b.wait_for("window.kelbo !== undefined && kelbo.marks.started !== undefined", 60)
            again = self.wait_dump(game, lambda d: "WelcomeScene" in classes(d) and d["frame"] > 30, 30)
            self.check(again is not None and "SettingSoundLayer" not in classes(again),
                       "after a reload the save is there: no first-run settings")
            self.no_errors(b, "played by hand")
        finally:
            b.close()

    # -------------------------------------------------------- canvas layout
    def canvas_layout(self):
        print("web: the canvas on a wide page with two pixels per CSS pixel, and resized")
        b = self.browser("layout", window=(1000, 700), scale=2)
        try:
            game = kelbo_web.Game(b, self.server.url, "automation=1")
            game.open()
            size = "[Module.canvas.clientWidth, Module.canvas.clientHeight, Module.canvas.width, Module.canvas.height," \
                   " Module.canvas.getBoundingClientRect().left]"
            w, h, pw, ph, left = b.evaluate(size)
            self.check(h == 700 and w == round(700 * 640 / 1385) and abs(left - (1000 - w) / 2) <= 1,
                       "on a wide page the canvas is upright, full height, centred (%d x %d at %d)" % (w, h, left))
            self.check((pw, ph) == (2 * w, 2 * h), "its drawing buffer has the pixel ratio's pixels (%d x %d)" %
                       (pw, ph))
            b.resize(360, 800, 3)
            time.sleep(0.3)
            game.command("wait 0.1")
            w, h, pw, ph, left = b.evaluate(size)
            self.check((w, h, pw, ph) == (360, 800, 1080, 2400),
                       "resized to a narrow phone, it follows (%d x %d, buffer %d x %d)" % (w, h, pw, ph))
            shot = os.path.join(self.temp, "narrow.png")
            game.command("screenshot /tmp/narrow.png")
            with open(shot, "wb") as f:
                f.write(game.read_file("/tmp/narrow.png"))
            sw, sh, _ = read_png(shot)
            self.check((sw, sh) == (1080, 2400), "frames are drawn at the new size (%d x %d)" % (sw, sh))
            self.no_errors(b, "layout")
        finally:
            b.close()

    # -------------------------------------------------------- the map's text
    def map_in(self, language, name, no_text=False):
        """Automated road to the map with the first-run settings' language;
        returns the game's own screenshot and the dump."""
        b = self.browser(name)
        try:
            if no_text:
                # Labels drawn without their text: the page's text object
                # draws nothing (set before the page's scripts run).
                b.page("Page.addScriptToEvaluateOnNewDocument", source=(
                    "Object.defineProperty(window, 'KelboText', {configurable: true,"
                    " set(v) { v.render = () => null; this._kelboText = v; },"
                    " get() { return this._kelboText; }});"))
            game = kelbo_web.Game(b, self.server.url, "automation=1&seed=5")
            game.open()
            game.command("wait 1")
            d = game.dump()
            button = find(d, frame="language_icon_%d.png" % language)
            if button is None:
                return None, None
            # The new language asks for a restart: OK ends the game, and
            # the page is opened again.
            game.command("tap %f %f" % (button["x"], button["y"]))
            game.command("wait 0.5")
            ok = find(game.dump(), frame="setting_tip_ok.png")
            if ok is None:
                return None, None
            game.command("tap %f %f" % (ok["x"], ok["y"]))
            b.evaluate("kelbo.save.flush()")
            game.open()
            game.command("wait 1")
            start = find_frame_prefix(game.dump(), "tap_to_star")
            game.command("tap %f %f" % (start["x"], start["y"]))
            for _ in range(100):
                game.command("wait 0.2")
                d = game.dump()
                if "LevelScene" in classes(d) and "LoadingScene" not in classes(d):
                    break
            game.command("wait 2")
            shot = os.path.join(self.temp, name + ".png")
            game.command("screenshot /tmp/map.png")
            with open(shot, "wb") as f:
                f.write(game.read_file("/tmp/map.png"))
            d = game.dump()
            self.no_errors(b, "the map in " + name + (" without text" if no_text else ""))
            return shot, d
        finally:
            b.close()

    def map_text(self):
        print("web: the map in English and in Thai")
        results = {}
        # The settings' language buttons by language index.
        for language, name in ((0, "en"), (22, "th")):
            shot, dump = self.map_in(language, name)
            bare, _ = self.map_in(language, name + "-bare", no_text=True)
            if not self.check(shot and bare, "the map shows in %s" % name):
                continue
            w, h, rows = read_png(shot)
            _, _, bare_rows = read_png(bare)
            colours = {rows[y][x * 4:x * 4 + 3] for y in range(0, h, 7) for x in range(0, w, 7)}
            self.check(len(colours) > 200, "the %s map is not blank (%d colours)" % (name, len(colours)))
            # Where each label is, the picture differs from the one drawn
            # without text; away from every label it is the same.
            scale = h / DESIGN_HEIGHT
            design_w = w / scale
            labels = [n for n in seen(dump) if n.get("class") == "Label" and n.get("text", "").strip() and
                      n.get("opacity", 255) > 0 and n["w"] * scale >= 4 and n["h"] * scale >= 4 and
                      0 <= n["x"] <= design_w and 0 <= n["y"] <= DESIGN_HEIGHT]
            inside = [False] * (w * h)
            with_text = 0
            # Numbers may be bitmap-font labels, which the page's text does
            # not draw; every label with a word in it is canvas text.
            worded = [n for n in labels if not all(c.isdigit() or c in "/:+-., " for c in n["text"])]
            worded_with_text = 0
            for n in labels:
                x0 = max(0, int((n["x"] - n["w"] / 2) * scale) - 2)
                x1 = min(w, int((n["x"] + n["w"] / 2) * scale) + 3)
                y0 = max(0, int(h - (n["y"] + n["h"] / 2) * scale) - 2)
                y1 = min(h, int(h - (n["y"] - n["h"] / 2) * scale) + 3)
                changed = 0
                for y in range(y0, y1):
                    for x in range(x0, x1):
                        inside[y * w + x] = True
                        a, b = rows[y][x * 4:x * 4 + 3], bare_rows[y][x * 4:x * 4 + 3]
                        if max(abs(a[i] - b[i]) for i in range(3)) > 40:
                            changed += 1
                with_text += changed >= 6
                worded_with_text += changed >= 6 and n in worded
                if changed < 6:
                    print("       no text drawn for label %r at %.0f,%.0f (%.0f x %.0f)" % (
                        n["text"], n["x"], n["y"], n["w"], n["h"]))
            outside = sum(1 for y in range(h) for x in range(0, w) if not inside[y * w + x] and
                          max(abs(rows[y][x * 4 + i] - bare_rows[y][x * 4 + i]) for i in range(3)) > 40)
            results[name] = [n["text"] for n in labels]
            self.check(worded and worded_with_text == len(worded) and with_text >= 3,
                       "%s: text is drawn in each of the %d labels with words and in %d of the %d labels on the map"
                       % (name, len(worded), with_text, len(labels)))
            self.check(outside < 0.002 * w * h, "%s: no text away from the labels (%d pixels differ)" % (name, outside))
        if "en" in results and "th" in results:
            thai = sum(any("\u0e00" <= c <= "\u0e7f" for c in t) for t in results["th"])
            self.check(results["en"] != results["th"] and thai > 0,
                       "the Thai map's labels are Thai (%d of %d)" % (thai, len(results["th"])))

    # -------------------------------------------------------- a shift paused by the page
    def shift_pauses(self):
        print("web: a running shift and the page being hidden")
        b = self.browser("shift")
        try:
            game = kelbo_web.Game(b, self.server.url, "play=1,1")
            game.open()
            shift = self.wait_dump(game, lambda d: "InGameScene" in classes(d) and d["time"] > 3, 60)
            if not self.check(shift is not None, "a shift runs in real time"):
                return
            hide = ("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                    "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                    "document.dispatchEvent(new Event('visibilitychange'));")
            b.evaluate(hide)
            t = game.dump()["time"]
            time.sleep(0.5)
            self.check(game.dump()["time"] == t, "the page hidden, the shift's time stands still")
            self.no_errors(b, "a shift")
        finally:
            b.close()

    def close(self):
        self.server.close()
        shutil.rmtree(self.temp, ignore_errors=True)


# ---------------------------------------------------------------- figures
def download_size(site):
    manifest = json.load(open(os.path.join(site, "resources.json")))
    parts = {"program (wasm)": ["kelbo.wasm"], "scripts and page": [], "resources": []}
    for name in os.listdir(site):
        if name.endswith((".js", ".html", ".css", ".json")):
            parts["scripts and page"].append(name)
    for group in ("first", "later"):
        parts["resources"] += ["resources/" + p for p, _ in manifest[group]]
    out = {}
    for part, files in parts.items():
        raw = packed = 0
        for f in files:
            data = open(os.path.join(site, f), "rb").read()
            raw += len(data)
            packed += len(gzip.compress(data, 6))
        out[part] = (raw, packed)
    first = sum(len(gzip.compress(open(os.path.join(site, "resources", p), "rb").read(), 6))
                for p, _ in manifest["first"])
    return out, first


def frame_times(game_command, play):
    """Milliseconds a frame (step and draw) over 5 s of game time, on the map
    after the road from the welcome screen, and in a busy shift."""
    out = {}
    t = time.monotonic()
    game_command("wait 5")
    out["map"] = (time.monotonic() - t) * 1000 / 300
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=kelbo_web.DEFAULT_SITE)
    args = parser.parse_args()
    checks = Checks(args.site)
    started = time.monotonic()
    try:
        checks.played_by_hand()
        checks.canvas_layout()
        checks.map_text()
        checks.shift_pauses()
    finally:
        checks.close()
    sizes, first = download_size(args.site)
    print("web: figures")
    for part, (raw, packed) in sizes.items():
        print("  download %-17s %8.1f kB, %8.1f kB gzipped" % (part, raw / 1e3, packed / 1e3))
    print("  download before the first screen: %.1f kB gzipped of resources" % (first / 1e3))
    for k, v in FIGURES.items():
        print("  %s: %.3f" % (k, v))
    print("  checks took %.0f s" % (time.monotonic() - started))
    print("web: %d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
