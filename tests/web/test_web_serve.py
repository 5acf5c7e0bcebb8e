"""scripts/web_serve.py on a small folder: the gzip twin with the original's type when gzip is
taken, the plain file otherwise, revalidation by ETag, and nothing outside the folder however
the address is spelled. Run: python3 -m unittest tests/web/test_web_serve.py"""

import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "web_serve.py")
WASM = bytes(range(256)) * 64


class WebServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.folder = os.path.join(cls.work.name, "web")
        os.mkdir(cls.folder)
        os.mkdir(os.path.join(cls.folder, "icons"))
        cls.write("index.html", b"<!doctype html><title>game</title>")
        cls.write("game.wasm", WASM)
        cls.write("game.wasm.gz", gzip.compress(WASM, mtime=0))
        cls.write("manifest.webmanifest", b"{}")
        with open(os.path.join(cls.work.name, "secret.txt"), "w") as secret:
            secret.write("outside")
        os.symlink(os.path.join(cls.work.name, "secret.txt"), os.path.join(cls.folder, "link.txt"))
        cls.server = subprocess.Popen(
            [sys.executable, SERVE, "--port", "0", cls.folder],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        first_line = cls.server.stdout.readline()
        cls.port = int(first_line.rstrip().rstrip("/").rsplit(":", 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        cls.server.stdout.close()
        cls.work.cleanup()

    @classmethod
    def write(cls, name, content):
        with open(os.path.join(cls.folder, name), "wb") as file:
            file.write(content)

    def request(self, path, method="GET", **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.putrequest(method, path, skip_accept_encoding=True)
        for name, value in headers.items():
            connection.putheader(name.replace("_", "-"), value)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_gzip_twin_goes_out_with_the_type_of_its_original(self):
        response, body = self.request("/game.wasm", Accept_Encoding="deflate, gzip")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "application/wasm")
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), WASM)
        self.assertEqual(int(response.getheader("Content-Length")), len(body))

    def test_without_gzip_the_plain_file_goes_out(self):
        for accepted in ("", "identity", "gzip;q=0", "br"):
            with self.subTest(accepted=accepted):
                response, body = self.request("/game.wasm", Accept_Encoding=accepted)
                self.assertEqual(response.status, 200)
                self.assertIsNone(response.getheader("Content-Encoding"))
                self.assertEqual(body, WASM)

    def test_types_and_the_folder_index(self):
        cases = [
            ("/", "text/html; charset=utf-8"),
            ("/index.html?debug", "text/html; charset=utf-8"),
            ("/manifest.webmanifest", "application/manifest+json"),
        ]
        for path, content_type in cases:
            with self.subTest(path=path):
                response, _ = self.request(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), content_type)
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")

    def test_an_unchanged_file_is_revalidated_by_its_tag(self):
        response, _ = self.request("/game.wasm", Accept_Encoding="gzip")
        tag = response.getheader("ETag")
        again, body = self.request("/game.wasm", Accept_Encoding="gzip", If_None_Match=tag)
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        plain, _ = self.request("/game.wasm", If_None_Match=tag)
        self.assertEqual(plain.status, 200, "the plain file has a tag of its own")

    def test_head_sends_no_body(self):
        response, body = self.request("/index.html", method="HEAD")
        self.assertEqual(response.status, 200)
        self.assertEqual(body, b"")

    def test_nothing_outside_the_folder_is_reachable(self):
        for path in (
            "/../secret.txt",
            "/%2e%2e/secret.txt",
            "/icons/..%2f..%2fsecret.txt",
            "/icons/%2e%2e/%2e%2e/secret.txt",
            "//secret.txt",
            "/link.txt",
            "/icons",
            "/missing.js",
            "/%ff.html",
            "/index.html%00.js",
            "secret.txt",
        ):
            with self.subTest(path=path):
                response, body = self.request(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"outside", body)


if __name__ == "__main__":
    unittest.main()
