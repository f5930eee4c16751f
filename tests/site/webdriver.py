"""A small client of chromedriver over the WebDriver HTTP protocol, on
Python's standard library only: start chromedriver on a free port, open a
headless Chromium session, load pages, run scripts, read the browser log,
and stop everything again."""

import json
import os
import signal
import socket
import subprocess
import time
import urllib.error
import urllib.request


class WebDriverError(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ChromeDriver:
    """chromedriver in a process group of its own, so that stopping it also
    ends the browsers it started."""

    def __init__(self, chromedriver, chromium):
        self.chromium = chromium
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.process = subprocess.Popen([chromedriver, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + 20
        while True:
            try:
                if request(self.base, "GET", "/status").get("ready"):
                    return
            except (OSError, WebDriverError):
                pass
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise WebDriverError(f"chromedriver did not start on port {self.port}")
            time.sleep(0.1)

    def session(self):
        return Session(self)

    def stop(self):
        if self.process.poll() is None:
            try:
                request(self.base, "GET", "/shutdown", timeout=5)
            except (OSError, WebDriverError):
                pass
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        # What is left of the group: browsers chromedriver did not end.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                break
            time.sleep(0.5)
        if self.process.poll() is None:
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def request(base, method, path, body=None, timeout=120):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(base + path, data=data, method=method,
                                 headers={"Content-Type": "application/json; charset=utf-8"})
    try:
        with urllib.request.urlopen(req, timeout=timeout) as reply:
            answer = json.load(reply)
    except urllib.error.HTTPError as e:
        try:
            value = json.load(e).get("value", {})
            message = f"{value.get('error')}: {value.get('message', '').splitlines()[0]}"
        except (ValueError, AttributeError, IndexError):
            message = e.reason
        raise WebDriverError(f"{method} {path}: HTTP {e.code} {message}") from None
    return answer.get("value")


class Session:
    """One headless Chromium window."""

    def __init__(self, driver):
        self.driver = driver
        options = {
            "binary": driver.chromium,
            # No sandbox: the pages are our own, and the sandbox needs what
            # containers and root often lack.
            "args": ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--hide-scrollbars", "--force-device-scale-factor=1", "--autoplay-policy=no-user-gesture-required"],
        }
        value = request(driver.base, "POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": options,
            "goog:loggingPrefs": {"browser": "ALL"},
            "timeouts": {"pageLoad": 30000, "script": 30000},
        }}})
        self.id = value["sessionId"]
        self.browser_version = value["capabilities"].get("browserVersion", "?")
        self.base = f"{driver.base}/session/{self.id}"
        self.log_path = None

    def call(self, method, path, body=None):
        return request(self.base, method, path, body)

    def set_viewport(self, width, height):
        """Sizes the window so that the page gets width x height CSS pixels;
        returns what it got. The page learns its new size a moment after the
        window has it, and a busy machine makes that moment longer: each
        step measures the window as it is and waits for the page to follow."""
        want = (width, height)
        inner = self.inner_size()
        for _ in range(8):
            if inner == want:
                break
            rect = self.call("GET", "/window/rect")
            self.call("POST", "/window/rect", {"width": rect["width"] + width - inner[0],
                                               "height": rect["height"] + height - inner[1]})
            inner = self.settled_inner_size(inner)
        return inner

    def inner_size(self):
        return tuple(self.run("return [window.innerWidth, window.innerHeight]"))

    def settled_inner_size(self, before, patience=3.0):
        """The page's size once it has moved from before and held still for
        a moment, or what it is after patience seconds."""
        deadline = time.monotonic() + patience
        last = self.inner_size()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.inner_size()
            if now == last and now != before:
                return now
            last = now
        return last

    def open(self, url):
        self.call("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)})

    def browser_log(self):
        """The browser log since the last call: [{level, message, ...}].
        chromedriver answers the log request at /se/log; older ones at /log."""
        if self.log_path is None:
            for path in ("/se/log", "/log"):
                try:
                    entries = self.call("POST", path, {"type": "browser"})
                except WebDriverError:
                    continue
                self.log_path = path
                return entries
            raise WebDriverError("this chromedriver offers no browser log")
        return self.call("POST", self.log_path, {"type": "browser"})

    def close(self):
        try:
            self.call("DELETE", "")
        except (OSError, WebDriverError):
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
