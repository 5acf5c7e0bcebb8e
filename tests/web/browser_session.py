"""A page in Debian's headless chromium, driven through its DevTools protocol: load, wait, tap,
drag, read values, take screenshots and collect what the page logs, as a phone of a given size
and pixel ratio would show them."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class BrowserError(RuntimeError):
    pass


class BrowserSession:
    def __init__(self, width, height, pixel_ratio, flags=()):
        self._profile = tempfile.mkdtemp(prefix="powerhoop-chromium-")
        self._browser = subprocess.Popen(
            [
                "chromium",
                "--headless=new",
                "--no-sandbox",
                "--no-first-run",
                "--disable-gpu-sandbox",
                # WebGL2 on the CPU: there is no GPU on a CI machine.
                "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required",
                "--remote-debugging-port=0",
                f"--user-data-dir={self._profile}",
                *flags,
                "about:blank",
            ],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._next_id = 0
        # (level, text) of each console message, in order.
        self.console = []
        self._socket = websocket.create_connection(self._page_socket(), timeout=60)
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call(
            "Emulation.setDeviceMetricsOverride",
            width=width,
            height=height,
            deviceScaleFactor=pixel_ratio,
            mobile=True,
        )
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def close(self):
        try:
            self._socket.close()
        finally:
            self._browser.terminate()
            try:
                self._browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._browser.kill()
            shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *details):
        self.close()

    # Chromium names its port in the profile once it listens.
    def _page_socket(self):
        port_file = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self._browser.poll() is not None or time.monotonic() > deadline:
                raise BrowserError("chromium did not open its DevTools port")
            time.sleep(0.1)
        with open(port_file) as lines:
            port = int(lines.readline())
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
            targets = json.load(answer)
        return next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")

    def call(self, method, **params):
        self._next_id += 1
        call_id = self._next_id
        self._socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self._keep_console(message["params"])
            if message.get("id") == call_id:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error']['message']}")
                return message["result"]

    def _keep_console(self, params):
        text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
        self.console.append((params["type"], text))

    # An expression's value; a promise is waited for.
    def evaluate(self, expression):
        result = self.call(
            "Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True
        )
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']['text']}")
        return result["result"].get("value")

    def open(self, address):
        self.call("Page.navigate", url=address)

    def wait_for(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            # While the page loads, what the expression reads may not be there yet.
            try:
                if self.evaluate(expression):
                    return
            except BrowserError:
                pass
            time.sleep(0.05)
        raise BrowserError(f"no {what} within {seconds} s")

    def tap(self, x, y):
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, end, steps=10, seconds=0.3):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(x=start[0], y=start[1])])
        for step in range(1, steps + 1):
            time.sleep(seconds / steps)
            x = start[0] + (end[0] - start[0]) * step / steps
            y = start[1] + (end[1] - start[1]) * step / steps
            self.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[dict(x=x, y=y)])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    # Runs in every document the page opens from now on, before its own scripts.
    def add_script_to_documents(self, source):
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as image:
            image.write(base64.b64decode(data))

