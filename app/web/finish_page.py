#!/usr/bin/env python3
"""Puts the browser game together from what the link made: the page (with every theme's menu
colours for its cover), its manifest and icons, the program's files, and a service worker whose
cache is named from the content of them all; then a gzip twin of each file for the server.

Usage: finish_page.py LINK_DIR PAGE_DIR ICON_SVG THEMES_JSON OUTPUT_DIR"""

import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import uuid

PROGRAM = ("powerhoop.js", "powerhoop.wasm", "powerhoop.data")
ICON_SIZES = (192, 512)
# Images are compressed already.
UNZIPPED = (".png",)


def theme_colours(themes_path):
    """Each theme's menu colours, light and dark."""
    with open(themes_path, encoding="utf-8") as themes:
        listed = json.load(themes)["Themes"]
    return [
        {
            mode: {
                "background": theme[variant]["Colors"]["BackgroundColor"],
                "text": theme[variant]["Colors"]["TextColor"],
                "accent": theme[variant]["Colors"]["AccentColor"],
                "track": theme[variant]["BrakeLine"]["Color"],
            }
            for mode, variant in (("light", "WithoutFlashlight"), ("dark", "WithFlashlight"))
        }
        for theme in listed
    ]


def menu_colours(themes):
    """The default theme's light colours, which a first start's menu opens in."""
    return {f"@{name.upper()}@": value for name, value in themes[0]["light"].items()}


def filled(template, values):
    text = template
    for key, value in values.items():
        text = text.replace(key, value)
    left = re.search(r"@[A-Z_]+@", text)
    if left:
        raise SystemExit(f"finish_page: nothing fills {left.group(0)}")
    return text


def read(path):
    with open(path, "rb") as file:
        return file.read()


def same_script_every_build(script, data):
    """Emscripten names the data package with a random identifier; one from its content keeps
    two builds of the same sources byte for byte the same."""
    named = uuid.UUID(bytes=hashlib.sha256(data).digest()[:16])
    text, count = re.subn(rb'"package_uuid":"[0-9a-f-]+"', f'"package_uuid":"{named}"'.encode(), script)
    if count != 1:
        raise SystemExit("finish_page: no package identifier found in powerhoop.js")
    return text


def icons(svg_path):
    files = {"icon.svg": read(svg_path)}
    for size in ICON_SIZES:
        files[f"icon-{size}.png"] = subprocess.run(
            ["rsvg-convert", "--width", str(size), "--height", str(size), svg_path],
            check=True,
            capture_output=True,
        ).stdout
    return files


def page_files(link_dir, page_dir, svg_path, themes_path):
    themes = theme_colours(themes_path)
    colours = menu_colours(themes)
    files = {name: read(os.path.join(link_dir, name)) for name in PROGRAM}
    files["powerhoop.js"] = same_script_every_build(files["powerhoop.js"], files["powerhoop.data"])
    files.update(icons(svg_path))
    manifest = read(os.path.join(page_dir, "manifest.webmanifest")).decode()
    files["manifest.webmanifest"] = filled(manifest, colours).encode()
    downloads = json.dumps({name: len(files[name]) for name in PROGRAM})
    page = read(os.path.join(page_dir, "index.html")).decode()
    files["index.html"] = filled(
        page, {**colours, "@DOWNLOADS@": downloads, "@THEME_COLOURS@": json.dumps(themes)}
    ).encode()
    content = hashlib.sha256()
    for name in sorted(files):
        content.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    worker = read(os.path.join(page_dir, "service_worker.js")).decode()
    files["service_worker.js"] = filled(
        worker,
        {"@CACHE@": "powerhoop-" + content.hexdigest()[:16], "@FILES@": json.dumps(sorted(files))},
    ).encode()
    return files


def write(path, content):
    """Replaced whole: a server never sends half a file."""
    with open(path + ".part", "wb") as file:
        file.write(content)
    os.replace(path + ".part", path)


def main():
    link_dir, page_dir, svg_path, themes_path, output_dir = sys.argv[1:6]
    os.makedirs(output_dir, exist_ok=True)
    files = page_files(link_dir, page_dir, svg_path, themes_path)
    for name, content in sorted(files.items()):
        path = os.path.join(output_dir, name)
        write(path, content)
        if not name.endswith(UNZIPPED):
            write(path + ".gz", gzip.compress(content, compresslevel=9, mtime=0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
