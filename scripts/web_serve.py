#!/usr/bin/env python3
"""Serves the browser game (build/web) over HTTP on this machine. A file goes out as its
precompressed FILE.gz twin when the browser takes gzip, with the type of the file it stands
for; every answer is revalidated (no-cache with an ETag), so a new build is never mixed with a
cached one; nothing outside the folder is reachable, through '..' or a link alike.

Usage: web_serve.py [--bind ADDRESS] [--port PORT] [FOLDER]
Only this machine can connect unless --bind names another address (e.g. 0.0.0.0 for a phone on
the same network). Port 0 takes a free one; the first line printed names the address."""

import argparse
import email.utils
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}


def accepts_gzip(header):
    """Whether an Accept-Encoding value allows gzip (not refused with q=0)."""
    for item in header.split(","):
        name, _, parameters = item.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = parameters.strip().lower()
        if quality.startswith("q="):
            try:
                return float(quality[2:]) > 0
            except ValueError:
                return False
        return True
    return False


class GameFileHandler(http.server.BaseHTTPRequestHandler):
    root = ""  # the served folder, real and absolute
    server_version = "powerhoop-web"

    def do_GET(self):
        self._answer(with_body=True)

    def do_HEAD(self):
        self._answer(with_body=False)

    def _answer(self, with_body):
        path = self._file_for(self.path)
        if path is None:
            self.send_error(404, "Not found")
            return
        sent, encoded = path, False
        if accepts_gzip(self.headers.get("Accept-Encoding", "")) and self._inside(path + ".gz"):
            sent, encoded = path + ".gz", True
        status = os.stat(sent)
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gz" if encoded else ""}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self._common_headers(tag, status)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(posixpath.splitext(path)[1], "application/octet-stream"))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(status.st_size))
        self._common_headers(tag, status)
        self.end_headers()
        if with_body:
            with open(sent, "rb") as source:
                while chunk := source.read(1 << 16):
                    self.wfile.write(chunk)

    def _common_headers(self, tag, status):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(status.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")

    def _file_for(self, address):
        """The real path of the regular file an address names inside the folder, or None."""
        try:
            path = urllib.parse.unquote(urllib.parse.urlsplit(address).path, errors="strict")
        except (UnicodeDecodeError, ValueError):
            return None
        if "\0" in path or "\\" in path or not path.startswith("/"):
            return None
        if ".." in path.split("/"):
            return None
        if path.endswith("/"):
            path += "index.html"
        candidate = os.path.join(self.root, path.lstrip("/"))
        return os.path.realpath(candidate) if self._inside(candidate) else None

    def _inside(self, candidate):
        """Whether a path, links followed, is a regular file within the folder."""
        real = os.path.realpath(candidate)
        return os.path.commonpath([real, self.root]) == self.root and os.path.isfile(real)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser game on this machine.")
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default: 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="port (default: 8000; 0 takes a free one)")
    arguments = parser.parse_args()
    root = os.path.realpath(arguments.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"web_serve: no index.html in {root}; build it with: bash scripts/web.sh", file=sys.stderr)
        return 1
    GameFileHandler.root = root
    server = http.server.ThreadingHTTPServer((arguments.bind, arguments.port), GameFileHandler)
    host, port = server.server_address[:2]
    print(f"serving {root} at http://{'localhost' if host == '127.0.0.1' else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
