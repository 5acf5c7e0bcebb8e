#!/usr/bin/env python3
"""Every character the game can put on screen, from its own sources: the string and character
literals of the C++ code under app/, game/ and engine/ (escapes decoded), the strings of the
data files under assets/, the digits numbers are written with, and the text files it shows
whole (the licences). The browser's fonts carry only these glyphs.
Usage: game_text.py SOURCE_DIR OUTPUT_FILE [TEXT_FILE...] (the characters, UTF-8)."""

import json
import os
import re
import sys

CODE_FOLDERS = ("app", "game", "engine")
CODE_SUFFIXES = (".cpp", ".h")
DIGITS = "0123456789"

SIMPLE_ESCAPES = {
    "n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
    "\\": "\\", "'": "'", '"': '"', "?": "?",
}
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)", re.S)
# A literal with its encoding prefix, or a comment, which may hold quotes of its own.
TOKEN = re.compile(
    r"""//[^\n]*|/\*.*?\*/"""
    r"""|(?<![\w'])(?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delimiter)\""""
    r"""|(?<![\w'])(?:u8|u|U|L)?"(?P<string>(?:[^"\\\n]|\\.)*)\""""
    r"""|(?<![\w'])(?:u8|u|U|L)?'(?P<char>(?:[^'\\\n]|\\.)+)'""",
    re.S,
)


def decode_escapes(body):
    def replace(match):
        escape = match.group(1)
        if escape[0] in "uU":
            return chr(int(escape[1:], 16))
        if escape[0] == "x":
            return chr(int(escape[1:], 16))
        if escape[0] in "01234567":
            return chr(int(escape, 8))
        return SIMPLE_ESCAPES.get(escape, escape)

    return ESCAPE.sub(replace, body)


def code_literals(text):
    """The contents of the string and character literals of C++ source text."""
    for match in TOKEN.finditer(text):
        if match.group("raw") is not None:
            yield match.group("raw")
        elif match.group("string") is not None:
            yield decode_escapes(match.group("string"))
        elif match.group("char") is not None:
            yield decode_escapes(match.group("char"))


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)


def files_under(folder, suffixes):
    for directory, subfolders, names in os.walk(folder):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(directory, name)


def game_texts(source_dir, text_files=()):
    """Every text of the game's code and data, and of the text files, one string at a time."""
    for folder in CODE_FOLDERS:
        for path in files_under(os.path.join(source_dir, folder), CODE_SUFFIXES):
            with open(path, encoding="utf-8") as source:
                yield from code_literals(source.read())
    for path in files_under(os.path.join(source_dir, "assets"), (".json",)):
        with open(path, encoding="utf-8") as data:
            yield from json_strings(json.load(data))
    for path in text_files:
        with open(path, encoding="utf-8", errors="replace") as shown:
            yield shown.read()
    yield DIGITS


def game_characters(source_dir, text_files=()):
    """The printable characters of the game's texts, sorted."""
    characters = {c for text in game_texts(source_dir, text_files) for c in text}
    return sorted(c for c in characters if c.isprintable())


def main():
    source_dir, output, text_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(output, "w", encoding="utf-8") as text:
        text.write("".join(game_characters(source_dir, text_files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
