"""Plays the browser build in headless chromium as a phone (390 x 844 points, two pixels a
point), served as the README says (scripts/web_serve.py):

- a first visit over a 1.6 Mbit/s line shows the cover in the menu's colours with one bar that
  moves while the wasm arrives, then the menu;
- the manifest is valid and its icons exist, the page installs its service worker, which keeps
  every file of the build, and chromium finds the app installable;
- a new build served replaces the kept one on the next start, and its old cache goes;
- the first tap takes the full screen; dark mode switched on is written to IndexedDB; with the
  server gone, a reload comes up dark (its cover too) from the kept files, a tap on Play
  resumes a saved game kept there, and a throw plays (it vibrates through the browser's
  vibration API);
- the game's log lines reach the console at their level, none of them an error;
- a phone held sideways is asked to turn; a browser without WebGL2 gets a message instead.

Usage: check_page.py BUILD_DIR SCREENSHOT_DIR. Prints the time to the first frame and the
page's frame time; exits 1 with a reason on any failure."""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from browser_session import BrowserError, BrowserSession
from png_image import PngImage

WIDTH, HEIGHT, PIXEL_RATIO = 390, 844, 2
SETTINGS_FILE = "/data/powerhoop/settings.json"
SAVE_FILE = "/data/powerhoop/Save/GameSave.txt"
# A game in progress, as the desktop game saved it: five numbered baskets in three stacks.
SAVED_GAME = (
    '{"BasketsInStacks":[[16,8],[8,4],[8]],"Score":228,"Progress":3,"BallNumber":2,'
    '"NextBallNumber":16}'
)
# The menu's dark mode toggle, in points, on a page of this size.
DARK_MODE_TOGGLE = (0.382 * WIDTH, 0.875 * HEIGHT)
# A throw in a game: from the ball up the middle.
THROW = ((0.5 * WIDTH, 0.85 * HEIGHT), (0.5 * WIDTH, 0.55 * HEIGHT))
FIRST_FRAME = "performance.getEntriesByName('first-frame').length > 0"
# 1.6 Mbit/s, in bytes a second.
SLOW_LINE = 200_000
SERVE = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "web_serve.py")
# Records what the game asks the vibration API for.
VIBRATION_PROBE = """
window.vibrations = [];
Object.defineProperty(Navigator.prototype, 'vibrate', {
  configurable: true,
  value: function (pattern) { window.vibrations.push(pattern); return true; },
});
"""


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def is_orange(rgb):
    """Classic's accent, a deep orange (#b43c0b) that white text reads on."""
    r, g, b = rgb
    return r > 150 and 35 < g < 95 and b < 50


def orange_in(image, top, bottom, left=0.0, right=1.0):
    """The orange pixels of a box (fractions of the size), every fourth one."""
    return [
        (x, y)
        for y in range(int(top * image.height), int(bottom * image.height), 4)
        for x in range(int(left * image.width), int(right * image.width), 4)
        if is_orange(image.pixel(x, y))
    ]


def is_basket_number(rgb):
    """Classic's basket numbers, its accent turned towards red (#b40b22)."""
    r, g, b = rgb
    return r > 140 and g < 60 and b < 80


def colour(text):
    return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))


def near(rgb, expected, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, expected))


def check_menu(image):
    """The menu as the desktop screenshot test sees its scene: drawn at the page's pixel size,
    not blank, light background in the top corners, the orange title on top, Play below."""
    check(
        (image.width, image.height) == (WIDTH * PIXEL_RATIO, HEIGHT * PIXEL_RATIO),
        f"the canvas does not fill the page at its pixel ratio: {image.width} x {image.height}",
    )
    colours = {image.pixel(x, y) for y in range(0, image.height, 37) for x in range(0, image.width, 29)}
    check(len(colours) > 20, "the menu looks blank")
    for x in (3, image.width - 4):
        check(min(image.pixel(x, 3)) > 150, f"a top corner is dark: {image.pixel(x, 3)}")
    check(len(orange_in(image, 0.08, 0.18)) > 300, "no orange title in the top band")
    play = orange_in(image, 0.6, 0.85)
    check(len(play) > 300, "no orange Play button in the lower part")
    x = sum(p[0] for p in play) / len(play)
    y = sum(p[1] for p in play) / len(play)
    return x / PIXEL_RATIO, y / PIXEL_RATIO


class Server:
    """scripts/web_serve.py on a free port of this machine, serving a folder."""

    def __init__(self, folder):
        self._process = subprocess.Popen(
            [sys.executable, SERVE, "--port", "0", folder],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        line = self._process.stdout.readline()
        check(line.startswith("serving "), f"the serve script did not start: {line!r}")
        self.address = line.split()[-1] + "index.html"

    def stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)
        self._process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *details):
        self.stop()


def frame_time_ms(browser, seconds=3):
    """Milliseconds of script (the game's frame) per animation frame, over a few seconds."""
    browser.evaluate(
        "window.framesSeen = 0; (function count() { framesSeen++; requestAnimationFrame(count); })()"
    )
    before = metrics(browser)
    time.sleep(seconds)
    after = metrics(browser)
    frames = browser.evaluate("framesSeen")
    return 1000 * (after["ScriptDuration"] - before["ScriptDuration"]) / max(frames, 1), frames / seconds


def metrics(browser):
    return {m["name"]: m["value"] for m in browser.call("Performance.getMetrics")["metrics"]}


def read_settings(browser):
    return browser.evaluate(
        f"FS.analyzePath('{SETTINGS_FILE}').exists ? FS.readFile('{SETTINGS_FILE}', {{encoding: 'utf8'}}) : ''"
    )


def open_game(browser, address, shots, name):
    browser.open(address)
    browser.wait_for(FIRST_FRAME, 60, "first frame")
    # The menu's entrance settles.
    time.sleep(1.0)
    browser.screenshot(os.path.join(shots, name))
    return PngImage.read(os.path.join(shots, name))


def menu_colours(build_dir):
    with open(os.path.join(build_dir, "manifest.webmanifest")) as manifest:
        background = json.load(manifest)["background_color"]
    with open(os.path.join(build_dir, "index.html")) as page:
        accent = re.search(r"--accent: (#[0-9a-fA-F]{6})", page.read()).group(1)
    return colour(background), colour(accent)


def first_visit(build_dir, shots):
    """A first visit over a slow line: the cover in the menu's colours, its bar moving through
    the wasm's download, then the menu. Returns the seconds to the first frame."""
    background, accent = menu_colours(build_dir)
    with Server(build_dir) as server, BrowserSession(WIDTH, HEIGHT, PIXEL_RATIO) as browser:
        browser.call("Network.enable")
        browser.call(
            "Network.emulateNetworkConditions",
            offline=False,
            latency=40,
            downloadThroughput=SLOW_LINE,
            uploadThroughput=SLOW_LINE,
        )
        browser.open(server.address)
        shown = []
        cover = None
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            try:
                if browser.evaluate(FIRST_FRAME):
                    break
                shown.append(float(browser.evaluate("document.getElementById('fill').style.width || '0'").rstrip("%")))
            except BrowserError:
                pass
            if cover is None and shown and 20 < shown[-1] < 80:
                cover = os.path.join(shots, "cover.png")
                browser.screenshot(cover)
            time.sleep(0.1)
        check(browser.evaluate(FIRST_FRAME), "no first frame within 90 s over a 1.6 Mbit/s line")
        seconds = browser.evaluate("performance.getEntriesByName('first-frame')[0].startTime") / 1000
        check(shown == sorted(shown), f"the loading bar went back: {shown}")
        check(cover is not None, f"the loading bar stood still through the download: {shown}")
        image = PngImage.read(cover)
        for x, y in ((3, 3), (image.width // 2, image.height - 4)):
            check(near(image.pixel(x, y), background), f"the cover is not the menu's colour: {image.pixel(x, y)}")
        bar = [image.pixel(x, y) for y in range(image.height // 2, int(0.6 * image.height), 2) for x in range(0, image.width, 2)]
        check(any(near(p, accent, 8) for p in bar), "no filled loading bar on the cover")
        time.sleep(1.0)
        browser.screenshot(os.path.join(shots, "menu-first-visit.png"))
        check_menu(PngImage.read(os.path.join(shots, "menu-first-visit.png")))
    return seconds


def png_size(path):
    with open(path, "rb") as image:
        head = image.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_manifest(browser, build_dir):
    """The manifest as chromium reads it, and its members and icons as an install needs them."""
    answer = browser.call("Page.getAppManifest")
    check(not answer.get("errors"), f"chromium finds faults in the manifest: {answer.get('errors')}")
    manifest = json.loads(answer["data"])
    for member in ("name", "short_name", "start_url", "display", "orientation", "theme_color",
                   "background_color", "icons"):
        check(manifest.get(member), f"the manifest has no {member}")
    check(manifest["display"] in ("fullscreen", "standalone"), f"display is {manifest['display']}")
    check(manifest["orientation"] == "portrait", f"orientation is {manifest['orientation']}")
    for member in ("theme_color", "background_color"):
        check(re.fullmatch(r"#[0-9a-fA-F]{6}", manifest[member]), f"{member} is {manifest[member]}")
    sizes = set()
    for icon in manifest["icons"]:
        path = os.path.join(build_dir, icon["src"])
        check(os.path.isfile(path), f"the manifest's icon {icon['src']} is not in the build")
        if icon["type"] == "image/png":
            width, height = png_size(path)
            check(icon["sizes"] == f"{width}x{height}", f"{icon['src']} is {width}x{height}, not {icon['sizes']}")
            sizes.add(icon["sizes"])
    check({"192x192", "512x512"} <= sizes, f"the manifest's PNG icons are {sorted(sizes)}")


def kept_files(browser):
    """The cache names and, for each, the paths of the files kept in it."""
    return browser.evaluate(
        "caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
        ".then(cache => cache.keys()).then(requests => [name, requests.map(r => new URL(r.url).pathname)]))))"
    )


def worker_cache(folder):
    with open(os.path.join(folder, "service_worker.js")) as worker:
        text = worker.read()
    return re.search(r"var CACHE = '([^']+)'", text).group(1), json.loads(re.search(r"var FILES = (\[[^\]]*\])", text).group(1))


def check_installed(browser, folder):
    browser.wait_for("navigator.serviceWorker.controller !== null", 30, "service worker controlling the page")
    cache, files = worker_cache(folder)
    kept = dict(kept_files(browser))
    check(list(kept) == [cache], f"the caches are {list(kept)}, not the build's {cache}")
    missing = [name for name in files if "/" + name not in kept[cache]]
    check(not missing, f"the service worker keeps no copy of {missing}")
    errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, f"chromium cannot install the page: {errors}")


def serve_new_build(folder):
    """The same program under a new build: another page and so another cache name."""
    page = os.path.join(folder, "index.html")
    with open(page) as text:
        html = text.read().replace("<title>", '<meta name="build" content="next"><title>')
    with open(page, "w") as text:
        text.write(html)
    worker = os.path.join(folder, "service_worker.js")
    cache, _ = worker_cache(folder)
    with open(worker) as text:
        script = text.read().replace(cache, "powerhoop-next")
    with open(worker, "w") as text:
        text.write(script)
    for name in ("index.html.gz", "service_worker.js.gz"):
        os.remove(os.path.join(folder, name))


def check_update(browser, address, folder):
    serve_new_build(folder)
    browser.open(address)
    browser.wait_for(FIRST_FRAME, 60, "first frame with a new build served")
    browser.wait_for(
        "caches.keys().then(names => names.length === 1 && names[0] === 'powerhoop-next')", 30,
        "new build's cache in place of the old one",
    )
    browser.open(address)
    browser.wait_for(FIRST_FRAME, 60, "first frame of the new build")
    check(browser.evaluate("document.querySelector('meta[name=build]') !== null"),
          "the page after the update is still the old build's")


def check_console(browser):
    errors = [text for level, text in browser.console if level == "error"]
    check(not errors, f"the console shows errors: {errors}")
    levels = {text: level for level, text in browser.console}
    resumed = [text for text in levels if text.startswith("Resuming the saved game")]
    check(resumed, f"no line of the game in the console: {browser.console[:10]}")
    check(levels[resumed[0]] == "info", f"'{resumed[0]}' is at level {levels[resumed[0]]}")
    saves = {levels[text] for text in levels if text == "SAVE"}
    check(saves <= {"info"}, f"SAVE is at level {saves}")


def phone(build_dir, shots):
    """The phone's visits: install, update, and play with the network cut."""
    folder = os.path.join(tempfile.mkdtemp(prefix="powerhoop-web-"), "web")
    shutil.copytree(build_dir, folder)
    try:
        server = Server(folder)
        with BrowserSession(WIDTH, HEIGHT, PIXEL_RATIO) as browser:
            browser.add_script_to_documents(VIBRATION_PROBE)
            browser.call("Performance.enable")
            menu = open_game(browser, server.address, shots, "menu.png")
            play_x, play_y = check_menu(menu)
            menu_ms, menu_rate = frame_time_ms(browser)
            check(browser.evaluate("getComputedStyle(document.getElementById('turn')).display") == "none",
                  "a phone held upright is asked to turn")
            check_manifest(browser, folder)
            check_installed(browser, folder)
            check_update(browser, server.address, folder)

            settings = read_settings(browser)
            browser.tap(*DARK_MODE_TOGGLE)
            deadline = time.monotonic() + 10
            while read_settings(browser) == settings and time.monotonic() < deadline:
                time.sleep(0.1)
            switched = read_settings(browser)
            check(switched != settings, "the dark mode toggle wrote no settings")
            check(browser.evaluate("document.fullscreenElement === document.documentElement"),
                  "the first tap did not take the full screen")
            browser.wait_for("!Module.storageSyncing()", 10, "end of the copy to IndexedDB")
            # A saved game left by an earlier visit, for the reload to resume.
            browser.evaluate(
                f"FS.mkdirTree('{SAVE_FILE.rsplit('/', 1)[0]}'); "
                f"FS.writeFile('{SAVE_FILE}', {json.dumps(SAVED_GAME)}); Module.syncStorage()"
            )
            browser.wait_for("!Module.storageSyncing()", 10, "end of the copy to IndexedDB")

            server.stop()
            dark = open_game(browser, server.address, shots, "menu-dark-offline.png")
            check(read_settings(browser) == switched, "the settings read back after a reload differ")
            check(max(dark.pixel(3, 3)) < 110, f"the reloaded menu is not dark: {dark.pixel(3, 3)}")
            cover = browser.evaluate("getComputedStyle(document.getElementById('cover')).backgroundColor")
            check(max(int(c) for c in re.findall(r"\d+", cover)) < 110,
                  f"the cover before a dark menu is not dark: {cover}")

            browser.tap(play_x, play_y)
            time.sleep(1.5)
            browser.screenshot(os.path.join(shots, "game-offline.png"))
            game = PngImage.read(os.path.join(shots, "game-offline.png"))
            # The menu's vibration toggle, lit orange, goes with the menu: Play itself is no sign,
            # the ball waiting to be thrown sits about where it was.
            box = (0.85, 0.9, 0.6, 1.0)
            check(len(orange_in(dark, *box)) > 100, "no lit vibration toggle in the menu")
            check(len(orange_in(game, *box)) < 50, "the menu is still there after the tap")
            numbers = [
                (x, y)
                for y in range(int(0.4 * game.height), int(0.65 * game.height), 4)
                for x in range(0, game.width, 4)
                if is_basket_number(game.pixel(x, y))
            ]
            check(len(numbers) > 100, "the saved game's numbered baskets are not there after the reload")
            game_ms, game_rate = frame_time_ms(browser)
            browser.drag(*THROW)
            time.sleep(1.0)
            browser.screenshot(os.path.join(shots, "throw-offline.png"))
            vibrations = browser.evaluate("window.vibrations")
            check(vibrations, "a throw asked the vibration API for nothing")
            check_console(browser)
        return menu_ms, menu_rate, game_ms, game_rate, vibrations
    finally:
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def sideways_and_without_webgl(build_dir, shots):
    with Server(build_dir) as server:
        with BrowserSession(HEIGHT, WIDTH, PIXEL_RATIO) as browser:
            browser.open(server.address)
            browser.wait_for(FIRST_FRAME, 60, "first frame held sideways")
            time.sleep(1.0)
            browser.screenshot(os.path.join(shots, "sideways.png"))
            check(browser.evaluate("getComputedStyle(document.getElementById('turn')).display") == "flex",
                  "a phone held sideways is not asked to turn")

        with BrowserSession(WIDTH, HEIGHT, PIXEL_RATIO, flags=["--disable-webgl"]) as browser:
            browser.open(server.address)
            browser.wait_for("document.getElementById('cover').classList.contains('failed')", 30,
                             "message for a browser without WebGL2")
            message = browser.evaluate("document.getElementById('message').textContent")
            check("WebGL2" in message, f"the message without WebGL2 does not name it: {message}")
            check(browser.evaluate("typeof Module.calledRun") == "undefined",
                  "the game was loaded without WebGL2")


def main():
    build_dir, shots = sys.argv[1], sys.argv[2]
    try:
        first_frame = first_visit(build_dir, shots)
        menu_ms, menu_rate, game_ms, game_rate, vibrations = phone(build_dir, shots)
        sideways_and_without_webgl(build_dir, shots)
    except (CheckFailed, BrowserError) as failure:
        print(f"page: {failure} (screenshots in {shots})", file=sys.stderr)
        return 1
    print(
        f"page: first frame {first_frame:.2f} s after navigation at 1.6 Mbit/s; script per frame "
        f"{menu_ms:.2f} ms in the menu ({menu_rate:.0f} frames/s), {game_ms:.2f} ms in a game "
        f"({game_rate:.0f} frames/s); a throw vibrated {vibrations}"
    )
    print("page: cover in the menu's colours with one bar over the downloads, manifest valid and "
          "installable, files kept by the service worker and replaced by a new build, the full "
          "screen on the first tap, dark mode (the cover too) and a saved game kept in IndexedDB, with the network cut Play resumes the game and a throw "
          "plays, log lines at their level, a phone held sideways asked to turn, a browser without "
          "WebGL2 told why")
    return 0


if __name__ == "__main__":
    sys.exit(main())
