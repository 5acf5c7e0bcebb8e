"""The fonts the browser game ships, read out of its powerhoop.data as the program reads them:
each has a glyph for every character of every text the game can show (app/web/game_text.py),
the arrows, stars and digits among them, and of the licences packed beside them. Usage: check_fonts.py BUILD_DIR SOURCE_DIR; exits 1
naming the missing characters."""

import io
import json
import os
import re
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app", "web"))
import game_text  # noqa: E402


def packed_files(build_dir):
    """The files of powerhoop.data by the names the program opens them with."""
    with open(os.path.join(build_dir, "powerhoop.js"), encoding="utf-8") as script:
        text = script.read()
    start = re.search(r'loadPackage\((?=\{"files")', text)
    if not start:
        raise SystemExit("fonts: powerhoop.js lists no packed files")
    listing, _ = json.JSONDecoder().raw_decode(text, start.end())
    with open(os.path.join(build_dir, "powerhoop.data"), "rb") as data:
        packed = data.read()
    return {f["filename"]: packed[f["start"] : f["end"]] for f in listing["files"]}


def main():
    build_dir, source_dir = sys.argv[1], sys.argv[2]
    packed = packed_files(build_dir)
    shown = {c for name, content in packed.items() if name.startswith("/licences/")
             for c in content.decode("utf-8", errors="replace") if c.isprintable()}
    if not shown:
        print("fonts: powerhoop.data holds no licence", file=sys.stderr)
        return 1
    characters = sorted(set(game_text.game_characters(source_dir)) | shown)
    fonts = {name: content for name, content in packed.items() if name.endswith(".ttf")}
    if not fonts:
        print("fonts: no font in powerhoop.data", file=sys.stderr)
        return 1
    failed = False
    for name, content in sorted(fonts.items()):
        mapped = TTFont(io.BytesIO(content)).getBestCmap()
        missing = [c for c in characters if ord(c) not in mapped]
        if missing:
            failed = True
            listed = " ".join(f"U+{ord(c):04X} {c}" for c in missing)
            print(f"fonts: {name} has no glyph for {listed}", file=sys.stderr)
        else:
            print(f"fonts: {os.path.basename(name)}: {len(content)} bytes, a glyph for each of "
                  f"the {len(characters)} characters of the game's texts")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
