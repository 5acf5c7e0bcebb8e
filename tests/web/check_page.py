"""Plays the browser build in headless chromium as a phone (390 x 844 points, two pixels a
point): the menu is drawn, dark mode switched on is written to IndexedDB and a reload comes up
dark, a tap on Play resumes a saved game kept there, and a browser without WebGL2 gets a
message instead. Usage: check_page.py BUILD_DIR SCREENSHOT_DIR. Prints the time to the
first frame and the page's frame time; exits 1 with a reason on any failure."""

import functools
import json
import http.server
import os
import sys
import threading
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
FIRST_FRAME = "performance.getEntriesByName('first-frame').length > 0"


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


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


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


def play(build_dir, shots):
    server = serve(build_dir)
    address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with BrowserSession(WIDTH, HEIGHT, PIXEL_RATIO) as browser:
        browser.call("Performance.enable")
        menu = open_game(browser, address, shots, "menu.png")
        first_frame = browser.evaluate("performance.getEntriesByName('first-frame')[0].startTime")
        play_x, play_y = check_menu(menu)
        menu_ms, menu_rate = frame_time_ms(browser)

        settings = read_settings(browser)
        browser.tap(*DARK_MODE_TOGGLE)
        deadline = time.monotonic() + 10
        while read_settings(browser) == settings and time.monotonic() < deadline:
            time.sleep(0.1)
        switched = read_settings(browser)
        check(switched != settings, "the dark mode toggle wrote no settings")
        browser.wait_for("!Module.storageSyncing()", 10, "end of the copy to IndexedDB")
        # A saved game left by an earlier visit, for the reload to resume.
        browser.evaluate(
            f"FS.mkdirTree('{SAVE_FILE.rsplit('/', 1)[0]}'); "
            f"FS.writeFile('{SAVE_FILE}', {json.dumps(SAVED_GAME)}); Module.syncStorage()"
        )
        browser.wait_for("!Module.storageSyncing()", 10, "end of the copy to IndexedDB")

        dark = open_game(browser, address, shots, "menu-dark.png")
        check(read_settings(browser) == switched, "the settings read back after a reload differ")
        check(max(dark.pixel(3, 3)) < 110, f"the reloaded menu is not dark: {dark.pixel(3, 3)}")

        browser.tap(play_x, play_y)
        time.sleep(1.5)
        browser.screenshot(os.path.join(shots, "game.png"))
        game = PngImage.read(os.path.join(shots, "game.png"))
        # Where Play was: a tenth of the page's height and a fifth of its width about its middle.
        box = (play_y / HEIGHT - 0.05, play_y / HEIGHT + 0.05, play_x / WIDTH - 0.1, play_x / WIDTH + 0.1)
        check(len(orange_in(game, *box)) < 50, "the Play button is still there after the tap")
        numbers = [
            (x, y)
            for y in range(int(0.4 * game.height), int(0.65 * game.height), 4)
            for x in range(0, game.width, 4)
            if is_basket_number(game.pixel(x, y))
        ]
        check(len(numbers) > 100, "the saved game's numbered baskets are not there after the reload")
        game_ms, game_rate = frame_time_ms(browser)

    with BrowserSession(WIDTH, HEIGHT, PIXEL_RATIO, flags=["--disable-webgl"]) as browser:
        browser.open(address)
        browser.wait_for("document.getElementById('cover').classList.contains('failed')", 30,
                         "message for a browser without WebGL2")
        message = browser.evaluate("document.getElementById('message').textContent")
        check("WebGL2" in message, f"the message without WebGL2 does not name it: {message}")
        check(browser.evaluate("typeof Module.calledRun") == "undefined",
              "the game was loaded without WebGL2")
    server.shutdown()
    print(
        f"page: first frame {first_frame / 1000:.2f} s after navigation; script per frame "
        f"{menu_ms:.2f} ms in the menu ({menu_rate:.0f} frames/s), {game_ms:.2f} ms in a game "
        f"({game_rate:.0f} frames/s)"
    )


def main():
    build_dir, shots = sys.argv[1], sys.argv[2]
    try:
        play(build_dir, shots)
    except (CheckFailed, BrowserError) as failure:
        print(f"page: {failure} (screenshots in {shots})", file=sys.stderr)
        return 1
    print("page: menu drawn, dark mode and a saved game kept in IndexedDB across a reload, "
          "Play resumes the game, a browser without WebGL2 is told why")
    return 0


if __name__ == "__main__":
    sys.exit(main())
