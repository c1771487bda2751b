#!/usr/bin/env python3
"""Reads the generated Windows .ico from its bytes, apart from the tool that writes it, and holds
each image against the XPM picture it was made from: the directory lists the 16 x 16 and 32 x 32
images at 16 colours and 4 bits per pixel, each bitmap carries the same in its header with the
16-colour palette, every pixel's palette colour is the picture's colour, and the AND mask is set
exactly where the picture is transparent.

    icon_file_test.py ICO_FILE XPM_SOURCE
"""
import re
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver.checks import report  # noqa: E402


def xpm_pictures(source):
    """Each XPM array of the C source by name: {name: (width, height, rows of colours)}, a colour
    being 0xRRGGBB or None for a transparent pixel."""
    pictures = {}
    for name, body in re.findall(r"(\w+)\[\]\s*=\s*\{(.*?)\};", source, re.S):
        lines = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
        width, height, colour_count, chars = (int(field) for field in lines[0].split()[:4])
        colours = {}
        for line in lines[1 : 1 + colour_count]:
            key, value = line[:chars], line[chars:].split()
            colour = value[value.index("c") + 1]
            colours[key] = None if colour.lower() == "none" else int(colour.lstrip("#"), 16)
        rows = [
            [colours[row[column : column + chars]] for column in range(0, width * chars, chars)]
            for row in lines[1 + colour_count : 1 + colour_count + height]
        ]
        pictures[name] = (width, height, rows)
    return pictures


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def check_image(data, entry, picture, failures):
    width, height, colour_count, _, planes, bit_count, size, offset = entry
    label = f"{width} x {height}"
    if (colour_count, planes, bit_count) != (16, 1, 4):
        failures.append(f"{label}: directory says {colour_count} colours, {planes} planes, "
                        f"{bit_count} bits per pixel")
    (header_size, bitmap_width, bitmap_height, bitmap_planes, bits, compression, image_size,
     _, _, colours_used, _) = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if (header_size, bitmap_width, bitmap_height) != (40, width, 2 * height):
        failures.append(f"{label}: BITMAPINFOHEADER size {header_size}, "
                        f"{bitmap_width} x {bitmap_height}")
    if (bitmap_planes, bits, compression, colours_used) != (1, 4, 0, 16):
        failures.append(f"{label}: bitmap has {bitmap_planes} planes, {bits} bits per pixel, "
                        f"compression {compression}, {colours_used} colours used")
        return
    colour_row, mask_row = row_bytes(width, 4), row_bytes(width, 1)
    if size != 40 + 16 * 4 + (colour_row + mask_row) * height or image_size != (
            colour_row + mask_row) * height:
        failures.append(f"{label}: sizes {size} and {image_size} do not fit a 4-bit bitmap")
        return
    palette_at = offset + 40
    palette = [
        (red << 16) | (green << 8) | blue
        for blue, green, red, _ in struct.iter_unpack("<BBBB", data[palette_at : palette_at + 64])
    ]
    colours_at = palette_at + 64
    mask_at = colours_at + colour_row * height
    picture_width, picture_height, rows = picture
    if (picture_width, picture_height) != (width, height):
        failures.append(f"{label}: the picture is {picture_width} x {picture_height}")
        return
    for row in range(height):
        # Rows are stored from the bottom up.
        stored = height - 1 - row
        for column in range(width):
            byte = data[colours_at + stored * colour_row + column // 2]
            index = byte >> 4 if column % 2 == 0 else byte & 0x0F
            transparent = data[mask_at + stored * mask_row + column // 8] >> (7 - column % 8) & 1
            expected = rows[row][column]
            if expected is None:
                if not transparent or index != 0:
                    failures.append(f"{label}: pixel ({column}, {row}) should be transparent")
            elif transparent or palette[index] != expected:
                failures.append(f"{label}: pixel ({column}, {row}) is #{palette[index]:06X}"
                                f"{' masked' if transparent else ''}, the picture #{expected:06X}")


def main():
    ico_file, xpm_source = sys.argv[1:3]
    with open(ico_file, "rb") as file:
        data = file.read()
    with open(xpm_source, encoding="utf-8") as file:
        pictures = xpm_pictures(file.read())
    failures = []
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 2):
        failures.append(f"ICONDIR: reserved {reserved}, type {kind}, {count} images")
    entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * index) for index in range(count)]
    by_size = {entry[0]: entry for entry in entries}
    for width, name in ((16, "rulers16"), (32, "rulers32")):
        if width not in by_size:
            failures.append(f"no {width} x {width} image")
            continue
        check_image(data, by_size[width], pictures[name], failures)
    return report(failures, "the .ico holds the rulers picture at 16 x 16 and 32 x 32, 16 colours, "
                  "4 bits per pixel", shown=20)


if __name__ == "__main__":
    sys.exit(main())
