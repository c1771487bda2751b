"""Pictures of the X screen for the Wine scenarios: grabbed with python3-xlib, saved as PNG
(written here with zlib, no imaging library needed) and measured: the median brightness of an
area, and how far apart its brightest and darkest pixels are."""
import statistics
import struct
import zlib
from dataclasses import dataclass

from Xlib import X


@dataclass
class Image:
    width: int
    height: int
    pixels: list  # rows of (red, green, blue)

    def luminance(self, x, y):
        red, green, blue = self.pixels[y][x]
        return (0.2126 * red + 0.7152 * green + 0.0722 * blue) / 255


def grab(screen, box):
    """The screen's pixels in the Box."""
    reply = screen.root.get_image(box.left, box.top, box.width, box.height, X.ZPixmap,
                                  0xFFFFFFFF)
    data = reply.data
    stride = len(data) // box.height
    rows = []
    for y in range(box.height):
        row = data[y * stride:y * stride + 4 * box.width]
        # 24-bit depth in 32-bit pixels: blue, green, red, unused.
        rows.append([(row[4 * x + 2], row[4 * x + 1], row[4 * x]) for x in range(box.width)])
    return Image(box.width, box.height, rows)


def save(screen, box, path):
    image = grab(screen, box)
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel)
                   for row in image.pixels)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" +
                     chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2,
                                                0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def median_luminance(image):
    return statistics.median(image.luminance(x, y) for y in range(image.height)
                             for x in range(image.width))


def contrast(image):
    """The difference between the brightest and the darkest pixel, 0 for a blank area, and how far apart its brightest and darkest pixels are."""
    values = [image.luminance(x, y) for y in range(image.height) for x in range(image.width)]
    return max(values) - min(values)
