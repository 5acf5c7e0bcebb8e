"""Reads an 8-bit RGB or RGBA PNG (what chromium's screenshots are) into rows of pixels."""

import struct
import zlib


class PngImage:
    def __init__(self, width, height, channels, rows):
        self.width = width
        self.height = height
        self._channels = channels
        self._rows = rows

    # (r, g, b) of the pixel x, y counted from the top-left.
    def pixel(self, x, y):
        at = x * self._channels
        row = self._rows[y]
        return row[at], row[at + 1], row[at + 2]

    @staticmethod
    def read(path):
        with open(path, "rb") as file:
            data = file.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG")
        at = 8
        packed = b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at : at + 8])
            body = data[at + 8 : at + 8 + length]
            if kind == b"IHDR":
                width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace != 0:
                    raise ValueError(f"{path}: only 8-bit RGB(A), non-interlaced PNGs are read")
            elif kind == b"IDAT":
                packed += body
            at += 12 + length
        channels = 3 if colour == 2 else 4
        return PngImage(width, height, channels, _unfilter(zlib.decompress(packed), width, height, channels))


def _unfilter(raw, width, height, channels):
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                a, b, c = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if a <= b and a <= c else (up if b <= c else corner)
                row[i] = (row[i] + nearest) & 0xFF
        rows.append(row)
        previous = row
    return rows
