"""app/web/game_text.py on a small source tree: every literal's characters with its escapes
decoded, none from comments or digit separators, the data files' strings at any depth, and the
digits. Run: python3 -m unittest tests/web/test_game_text.py"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app", "web"))
import game_text  # noqa: E402

CODE = r"""
// Isn't "Q" here: a comment's quotes hold no text.
/* Nor "Z" in 'this' one. */
constexpr int kMillion = 1'000'000;
const std::string star = "\u2605 " + std::to_string(kMillion);
label.SetText(u8"A\x41\101\U0001F3C0");
const char tab = '\t', quote = '\'', mark = '!';
const char* path = "c:\\d \"e\"";
constexpr auto shader = R"glsl(void main() { gl_FragColor = vec4(1.0); })glsl";
"""
DATA = {"Themes": [{"Name": "Night \u266a", "Colors": {"Text": "#abc"}, "Count": 3}]}


class GameTextTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        root = self.work.name
        for folder in ("game/ui", "assets", "tests"):
            os.makedirs(os.path.join(root, folder))
        with open(os.path.join(root, "game/ui/menu.cpp"), "w", encoding="utf-8") as code:
            code.write(CODE)
        with open(os.path.join(root, "tests/menu_test.cpp"), "w", encoding="utf-8") as code:
            code.write('auto never = "\\u2603";')
        with open(os.path.join(root, "assets/themes.json"), "w", encoding="utf-8") as data:
            json.dump(DATA, data)

    def tearDown(self):
        self.work.cleanup()

    def test_the_characters_of_every_text_and_no_other(self):
        expected = set(
            "\u2605 A\U0001F3C0'!c:\\d\"e\"" + "void main() { gl_FragColor = vec4(1.0); }"
            + "Night \u266a#abc" + game_text.DIGITS
        )
        self.assertEqual(set(game_text.game_characters(self.work.name)), expected)

    def test_the_text_files_shown_whole_bring_their_characters(self):
        shown = os.path.join(self.work.name, "licence.txt")
        with open(shown, "w", encoding="utf-8") as text:
            text.write("Copyright \u00a9 J\u00f6rg\n")
        self.assertEqual(set(game_text.game_characters(self.work.name, [shown])),
                         set(game_text.game_characters(self.work.name))
                         | set("Copyright \u00a9 J\u00f6rg"))

    def test_escapes_decode_as_the_compiler_reads_them(self):
        cases = [
            (r'"\u25B6"', "\u25b6"),
            (r'"\x41\102\n"', "AB\n"),
            (r'u8"\U0001F3C0 x"', "\U0001f3c0 x"),
            (r"'\\'", "\\"),
            (r'R"(\u2605)"', r"\u2605"),
        ]
        for code, text in cases:
            with self.subTest(code=code):
                self.assertEqual(list(game_text.code_literals(code)), [text])


if __name__ == "__main__":
    unittest.main()
