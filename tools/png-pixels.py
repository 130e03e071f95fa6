#!/usr/bin/env python3
"""Writes an 8-bit RGBA PNG's pixels as a C++ array of premultiplied 0xAARRGGBB words (QImage's
Format_ARGB32_Premultiplied), so the program shows the picture without decoding it or asking Qt's image plugins.
Usage: png-pixels.py PICTURE.png NAME HEADER OUT.cpp (HEADER declares kNAMEWidth, kNAMEHeight and kNAMEPixels)"""
import struct
import sys
import zlib


def read_rgba(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, header, compressed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: only 8-bit RGBA pictures without interlacing are read")
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            elif kind != 0:
                sys.exit(f"{path}: row {y} has an unknown filter {kind}")
        rows.append(row)
        previous = row
    return width, height, rows


def main():
    path, name, header, out = sys.argv[1:5]
    width, height, rows = read_rgba(path)
    words = []
    for row in rows:
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            r, g, b = ((c * a + 127) // 255 for c in (r, g, b))
            words.append(f"0x{a:02x}{r:02x}{g:02x}{b:02x}")
    lines = [", ".join(words[i:i + 8]) for i in range(0, len(words), 8)]
    with open(out, "w") as file:
        file.write(f"// Made from {path.rsplit('/', 1)[-1]} by png-pixels.py at build time; do not edit.\n")
        file.write(f'#include "{header}"\n\n#include <cstdint>\n\nnamespace ostravane {{\n\n')
        file.write(f"extern const int k{name}Width = {width};\nextern const int k{name}Height = {height};\n")
        file.write(f"extern const std::uint32_t k{name}Pixels[] = {{\n" + ",\n".join(lines) + "};\n\n")
        file.write("}  // namespace ostravane\n")


main()
