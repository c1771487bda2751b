#!/usr/bin/env python3
"""Reads the generated Windows .ico from its bytes, apart from the tool that writes it, and holds
each image against the picture it was made from: the directory lists the 16 x 16 and 32 x 32
images at 16 colours and 4 bits per pixel, each bitmap carries the same in its header with the
16-colour palette, every pixel's palette colour is the picture's colour, and the AND mask is set
exactly where the picture is transparent. The 48 x 48 image is the rendering of the scalable icon
in 32-bit colour with alpha, pixel for pixel, masked where it is wholly transparent; the
256 x 256 image is that rendering's PNG file itself, its size written as 0.

    icon_file_test.py ICO_FILE XPM_SOURCE PNG48 PNG256
"""
import re
import struct
import sys
import zlib
from dataclasses import dataclass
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


def png_pixels(data):
    """An 8-bit RGBA, non-interlaced PNG as (width, height, rows of (red, green, blue, alpha))."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    at, chunks, header = 8, b"", None
    while at < len(data):
        (length,), kind = struct.unpack_from(">I", data, at), data[at + 4 : at + 8]
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), f"PNG kind {header} not read here"
    raw, stride, rows, previous = zlib.decompress(chunks), 4 * width, [], bytes(4 * width)
    for row in range(height):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1 :][:stride])
        for index in range(stride):
            left = line[index - 4] if index >= 4 else 0
            up, corner = previous[index], previous[index - 4] if index >= 4 else 0
            if kind == 1:
                line[index] = (line[index] + left) & 0xFF
            elif kind == 2:
                line[index] = (line[index] + up) & 0xFF
            elif kind == 3:
                line[index] = (line[index] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                line[index] = (line[index] + near) & 0xFF
        previous = bytes(line)
        rows.append([tuple(line[column : column + 4]) for column in range(0, stride, 4)])
    return width, height, rows


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


@dataclass(frozen=True)
class Bitmap:
    """One image of the .ico where its directory entry and BITMAPINFOHEADER place it: the palette
    (if any), then the colour rows and the AND mask's rows, both stored from the bottom up."""
    data: bytes
    label: str
    width: int
    height: int
    bits: int
    palette_at: int
    colours_at: int

    def palette(self):
        """The palette's colours as 0xRRGGBB."""
        return [(red << 16) | (green << 8) | blue for blue, green, red, _ in
                struct.iter_unpack("<BBBB", self.data[self.palette_at : self.colours_at])]

    def pixels(self):
        """(column, row, stored value, masked) for every pixel from the top-left corner, the
        value being a palette index at 4 bits per pixel and (red, green, blue, alpha) at 32."""
        colour_row, mask_row = row_bytes(self.width, self.bits), row_bytes(self.width, 1)
        mask_at = self.colours_at + colour_row * self.height
        for row in range(self.height):
            stored = self.height - 1 - row
            at = self.colours_at + stored * colour_row
            for column in range(self.width):
                if self.bits == 4:
                    byte = self.data[at + column // 2]
                    value = byte >> 4 if column % 2 == 0 else byte & 0x0F
                else:
                    blue, green, red, alpha = self.data[at + 4 * column :][:4]
                    value = (red, green, blue, alpha)
                masked = self.data[mask_at + stored * mask_row + column // 8] >> (7 - column % 8)
                yield column, row, value, masked & 1


def bitmap(data, entry, palette_size, bits, failures):
    """The image of a directory entry, after checking that the entry and the BITMAPINFOHEADER
    both describe a bitmap of `bits` bits per pixel with `palette_size` palette colours (0: none),
    one plane, uncompressed, of twice the entry's height (the colour rows, then the mask's), and
    sizes that fit it; None where the header does not."""
    width, height, colour_count, _, planes, bit_count, size, offset = entry
    label = f"{width} x {height}"
    if (colour_count, planes, bit_count) != (palette_size, 1, bits):
        failures.append(f"{label}: directory says {colour_count} colours, {planes} planes, "
                        f"{bit_count} bits per pixel")
    (header_size, bitmap_width, bitmap_height, bitmap_planes, bitmap_bits, compression, image_size,
     _, _, colours_used, _) = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if (header_size, bitmap_width, bitmap_height) != (40, width, 2 * height):
        failures.append(f"{label}: BITMAPINFOHEADER size {header_size}, "
                        f"{bitmap_width} x {bitmap_height}")
        return None
    if (bitmap_planes, bitmap_bits, compression, colours_used) != (1, bits, 0, palette_size):
        failures.append(f"{label}: bitmap has {bitmap_planes} planes, {bitmap_bits} bits per "
                        f"pixel, compression {compression}, {colours_used} colours used")
        return None
    pixels = (row_bytes(width, bits) + row_bytes(width, 1)) * height
    if size != 40 + 4 * palette_size + pixels or image_size != pixels:
        failures.append(f"{label}: sizes {size} and {image_size} do not fit a {bits}-bit bitmap")
        return None
    return Bitmap(data, label, width, height, bits, offset + 40, offset + 40 + 4 * palette_size)


def check_full_colour(data, entry, png, failures):
    image = bitmap(data, entry, 0, 32, failures)
    if image is None:
        return
    png_width, png_height, rows = png_pixels(png)
    if (png_width, png_height) != (image.width, image.height):
        failures.append(f"{image.label}: the rendering is {png_width} x {png_height}")
        return
    for column, row, colour, masked in image.pixels():
        expected = rows[row][column]
        if colour != expected or masked != (expected[3] == 0):
            failures.append(f"{image.label}: pixel ({column}, {row}) is {colour}"
                            f"{' masked' if masked else ''}, the rendering {expected}")


def check_image(data, entry, picture, failures):
    image = bitmap(data, entry, 16, 4, failures)
    if image is None:
        return
    picture_width, picture_height, rows = picture
    if (picture_width, picture_height) != (image.width, image.height):
        failures.append(f"{image.label}: the picture is {picture_width} x {picture_height}")
        return
    palette = image.palette()
    for column, row, index, masked in image.pixels():
        expected = rows[row][column]
        if expected is None:
            if not masked or index != 0:
                failures.append(f"{image.label}: pixel ({column}, {row}) should be transparent")
        elif masked or palette[index] != expected:
            failures.append(f"{image.label}: pixel ({column}, {row}) is #{palette[index]:06X}"
                            f"{' masked' if masked else ''}, the picture #{expected:06X}")


def main():
    ico_file, xpm_source, png48, png256 = sys.argv[1:5]
    with open(ico_file, "rb") as file:
        data = file.read()
    with open(xpm_source, encoding="utf-8") as file:
        pictures = xpm_pictures(file.read())
    renderings = {}
    for width, path in ((48, png48), (256, png256)):
        with open(path, "rb") as file:
            renderings[width] = file.read()
    failures = []
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 4):
        failures.append(f"ICONDIR: reserved {reserved}, type {kind}, {count} images")
    entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * index) for index in range(count)]
    by_size = {entry[0] or 256: entry for entry in entries}
    for width, name in ((16, "rulers16"), (32, "rulers32")):
        if width not in by_size:
            failures.append(f"no {width} x {width} image")
            continue
        check_image(data, by_size[width], pictures[name], failures)
    if 48 not in by_size:
        failures.append("no 48 x 48 image")
    else:
        check_full_colour(data, by_size[48], renderings[48], failures)
    if 256 not in by_size:
        failures.append("no 256 x 256 image")
    else:
        width, height, colour_count, _, planes, bit_count, size, offset = by_size[256]
        if (width, height, colour_count, planes, bit_count) != (0, 0, 0, 1, 32):
            failures.append(f"256 x 256: directory says {width} x {height}, {colour_count} "
                            f"colours, {planes} planes, {bit_count} bits per pixel")
        if data[offset : offset + size] != renderings[256]:
            failures.append("256 x 256: the image is not the rendering's PNG file")
    return report(failures, "the .ico holds the rulers picture at 16 x 16 and 32 x 32, 16 colours, "
                  "4 bits per pixel, and the scalable icon's renderings at 48 x 48 (32 bits) and "
                  "256 x 256 (PNG)", shown=20)


if __name__ == "__main__":
    sys.exit(main())
