#!/usr/bin/env python3
"""The web build in a real browser, for tests: Debian's Chromium, headless
with software WebGL, driven through its DevTools protocol over a pipe, and a
local HTTP server for the site (build-web/site).

As a program it stands in for `kelbo --headless --script -`: it reads the
same automation commands on standard input and answers each with one line
(the dump itself for "dump -"), so the acceptance tests' players can play
the page. Options as the game's: --data-dir DIR keeps the browser profile
(and with it the save in browser storage) in DIR/browser-profile and copies
the page's save files into DIR when it quits; --seed and --epoch go to the
page's address; --resources and --headless are accepted and ignored. The
site is KELBO_WEB_SITE, else build-web/site.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_SITE = os.environ.get("KELBO_WEB_SITE") or os.path.join(ROOT, "build-web", "site")
# A phone held upright, in CSS pixels.
WINDOW = (450, 975)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm",
                                                                                  ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Site:
    """The site folder served on a loopback port: a free one, or `port`.
    Browser storage belongs to the page's origin, port included, so runs
    that share a save use the same port."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class BrowserError(Exception):
    pass


class Browser:
    """Chromium with one page, spoken to over --remote-debugging-pipe."""

    def __init__(self, profile, window=WINDOW, scale=1):
        self.messages = []  # console messages and exceptions, as (level, text)
        self.next_id = 0
        self.events = []
        to_browser_r, self._write_fd = os.pipe()
        self._read_fd, from_browser_w = os.pipe()
        chromium = shutil.which("chromium") or "/usr/bin/chromium"
        args = [chromium, "--headless=new", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--no-sandbox",
                "--disable-dev-shm-usage", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                "--mute-audio", "--window-size=%d,%d" % window, "--force-device-scale-factor=%g" % scale,
                "about:blank"]

        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=child_fds, pass_fds=(3, 4),
                                        close_fds=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        for domain in ("Runtime.enable", "Page.enable", "Log.enable"):
            self.page(domain)
        self.page("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                  deviceScaleFactor=scale, mobile=False)

    # ------------------------------------------------------------ protocol
    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            n = os.write(self._write_fd, data)
            data = data[n:]

    def _receive(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._read_fd, 1 << 20)
            if not chunk:
                raise BrowserError("the browser went away")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def _note(self, message):
        method = message.get("method", "")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.messages.append((params.get("type", "log"), text))
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            text = d.get("exception", {}).get("description") or d.get("text", "exception")
            self.messages.append(("exception", text))
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            self.messages.append(("browser-" + e.get("level", "info"), e.get("text", "")))
        else:
            self.events.append(message)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            reply = self._receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            self._note(reply)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression, await_promise=True):
        result = self.page("Runtime.evaluate", expression=expression, awaitPromise=await_promise,
                           returnByValue=True)
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise BrowserError("page: " + (d.get("exception", {}).get("description") or d.get("text", "")))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, seconds=60, poll=0.05):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(poll)
        raise BrowserError("timed out waiting for " + expression)

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def reload(self):
        self.page("Page.reload", ignoreCache=True)

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def touch(self, x, y):
        """A one-finger tap."""
        self.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def resize(self, width, height, scale=1):
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=False)

    def key(self, key, code, keycode):
        for kind in ("rawKeyDown", "keyUp"):
            self.page("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)

    def errors(self):
        """Console errors, uncaught exceptions and the browser's own errors so far."""
        return [(level, text) for level, text in self.messages
                if level in ("error", "assert", "exception", "browser-error")]

    def close(self):
        try:
            self.call("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._write_fd)
        os.close(self._read_fd)


class Game:
    """The page with the game, started and driven through window.kelbo."""

    def __init__(self, browser, site_url, query=""):
        self.browser = browser
        self.url = site_url + ("?" + query if query else "")

    def open(self, seconds=120):
        self.browser.navigate(self.url)
        self.browser.wait_for("window.kelbo !== undefined", seconds)
        self.browser.wait_for("kelbo.ready.then(() => true)", seconds)

    def command(self, line):
        return self.browser.evaluate("kelbo.command(%s)" % json.dumps(line))

    def dump(self):
        return json.loads(self.command("dump -"))

    def read_file(self, path):
        return base64.b64decode(self.browser.evaluate("kelbo.readFile(%s)" % json.dumps(path)))

    def save_files(self):
        names = self.browser.evaluate("Module.FS.readdir('/save').filter(n => n !== '.' && n !== '..')")
        return {n: self.read_file("/save/" + n) for n in names}


def bridge(argv):
    """Stands in for `kelbo --headless --script -` (see the module's comment)."""
    site, data_dir, query = DEFAULT_SITE, None, ["automation=1"]
    i = 0
    while i < len(argv):
        a = argv[i]
        if a in ("--site", "--data-dir", "--seed", "--epoch", "--resources"):
            value = argv[i + 1]
            i += 2
            if a == "--site":
                site = value
            elif a == "--data-dir":
                data_dir = value
            elif a in ("--seed", "--epoch"):
                query.append("%s=%s" % (a[2:], value))
            continue
        if a == "--play":
            query.append("play=%s,%s" % (argv[i + 1], argv[i + 2]))
            i += 3
            continue
        if a == "--script" and i + 1 < len(argv):
            i += 2
            continue
        i += 1  # --headless and anything else
    temp = None
    if data_dir is None:
        temp = data_dir = tempfile.mkdtemp(prefix="kelbo-web-")
    os.makedirs(data_dir, exist_ok=True)
    # The first run in a data folder picks the port; later ones keep it, and
    # with it the page's origin and its browser storage.
    port_file = os.path.join(data_dir, "browser-port")
    port = int(open(port_file).read()) if os.path.exists(port_file) else 0
    server = Site(site, port)
    with open(port_file, "w") as f:
        f.write(str(server.port))
    browser = Browser(os.path.join(data_dir, "browser-profile"))
    game = Game(browser, server.url, "&".join(query))
    code = 0
    try:
        game.open()
        for line in sys.stdin:
            line = line.rstrip("\n")
            words = line.split(None, 1)
            verb = words[0] if words else ""
            if verb in ("screenshot", "dump") and len(words) == 2 and words[1] != "-":
                inner = "/tmp/bridge-" + os.path.basename(words[1])
                answer = game.command(verb + " " + inner)
                if answer == "ok":
                    with open(words[1], "wb") as f:
                        f.write(game.read_file(inner))
            else:
                answer = game.command(line)
            sys.stdout.write(answer + "\n")
            sys.stdout.flush()
            if verb == "quit":
                break
        browser.evaluate("kelbo.save.flush()")
        for name, data in game.save_files().items():
            with open(os.path.join(data_dir, name), "wb") as f:
                f.write(data)
        for level, text in browser.errors():
            sys.stderr.write("page %s: %s\n" % (level, text))
            code = 1
    finally:
        browser.close()
        server.close()
        if temp:
            shutil.rmtree(temp, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(bridge(sys.argv[1:]))
