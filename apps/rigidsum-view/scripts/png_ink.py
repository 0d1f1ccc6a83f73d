#!/usr/bin/env python3
"""Decodes a PNG screenshot (8-bit RGB or RGBA, not interlaced, as headless
Chromium writes them) with zlib alone and counts its pixels: prints
"size W H", "ink N" for the pixels that are not near white, and for each
colour given as #rrggbb a line "colour #rrggbb N" for the pixels within 40
of it on every channel (antialiased strokes of that colour).

    png_ink.py FILE.png [#rrggbb ...]
"""
import struct
import sys
import zlib


def decode(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("PNG of depth %d, colour type %d, interlace %d" % (depth, colour, interlace))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    width, height, channels, rows = decode(sys.argv[1])
    wanted = [(c, tuple(int(c[k:k + 2], 16) for k in (1, 3, 5))) for c in sys.argv[2:]]
    ink, counts = 0, [0] * len(wanted)
    for line in rows:
        for x in range(0, width * channels, channels):
            r, g, b = line[x], line[x + 1], line[x + 2]
            if min(r, g, b) < 235:
                ink += 1
            for k, (_, rgb) in enumerate(wanted):
                if abs(r - rgb[0]) <= 40 and abs(g - rgb[1]) <= 40 and abs(b - rgb[2]) <= 40:
                    counts[k] += 1
    print("size %d %d" % (width, height))
    print("ink %d" % ink)
    for (name, _), count in zip(wanted, counts):
        print("colour %s %d" % (name, count))


if __name__ == "__main__":
    try:
        main()
    except Exception as error:
        print("png_ink.py: " + str(error), file=sys.stderr)
        sys.exit(1)
