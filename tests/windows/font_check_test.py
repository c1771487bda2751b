#!/usr/bin/python3
"""font_check.py on pictures of known faces: a caption drawn in Wine's Tahoma, light and dark, at
the sizes of 96 and 144 dpi passes; the same caption in a serif face, in another sans face, or
with a letter not drawn is refused."""
import sys
import unittest
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))

import font_check  # noqa: E402

CAPTION = "Inches and Centimeters"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LIGHT = (240, 240, 240), (0, 0, 0)
DARK = (32, 32, 32), (255, 255, 255)


def picture(font_file, dpi, text, colours, blank_first_glyph=False):
    """Luminance rows of `text` in 8.25 point type drawn as Wine and Qt draw the dialog font at
    `dpi` (96: two-tone at whole-pixel advances; 144: anti-aliased at fractional ones) on a
    control-sized background; optionally with its first glyph left undrawn."""
    background, ink = colours
    smooth = dpi != 96
    layout = ImageFont.Layout.RAQM if smooth else ImageFont.Layout.BASIC
    font = ImageFont.truetype(font_file, 8.25 * dpi / 72, layout_engine=layout)
    left, top, right, bottom = font.getbbox(text)
    image = Image.new("RGB", (right - left + 30, bottom - top + 12), background)
    draw = ImageDraw.Draw(image)
    draw.fontmode = "L" if smooth else "1"
    draw.text((20 - left, 6 - top), text, font=font, fill=ink)
    if blank_first_glyph:
        first = font.getbbox(text[0])
        draw.rectangle((20, 0, 20 + first[2] - first[0] - 1, image.height), fill=background)
    return [[(0.2126 * r + 0.7152 * g + 0.0722 * b) / 255
             for r, g, b in (image.getpixel((x, y)) for x in range(image.width))]
            for y in range(image.height)]


# name: (font file, dpi, colours, first glyph undrawn, refused)
CASES = {
    "Tahoma at 96 dpi": (font_check.TAHOMA, 96, LIGHT, False, False),
    "Tahoma at 144 dpi": (font_check.TAHOMA, 144, LIGHT, False, False),
    "Tahoma in dark mode": (font_check.TAHOMA, 96, DARK, False, False),
    "Tahoma in dark mode at 144 dpi": (font_check.TAHOMA, 144, DARK, False, False),
    "a serif face": (font_check.SERIF, 96, LIGHT, False, True),
    "a serif face at 144 dpi": (font_check.SERIF, 144, LIGHT, False, True),
    "another sans face": (SANS, 96, LIGHT, False, True),
    "another sans face at 144 dpi": (SANS, 144, LIGHT, False, True),
    "Tahoma without its capital I": (font_check.TAHOMA, 96, LIGHT, True, True),
    "Tahoma at 144 dpi without its I": (font_check.TAHOMA, 144, LIGHT, True, True),
}


class FontCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, (font_file, dpi, colours, blank, refused) in CASES.items():
            with self.subTest(name):
                sample = font_check.caption_ink(picture(font_file, dpi, CAPTION, colours,
                                                        blank))
                verdict, summary = font_check.judge(sample, CAPTION)
                print(f"{name}: {verdict or 'passed'} [{summary}]")
                self.assertEqual(verdict is not None, refused, summary)

    def test_a_blank_picture_is_refused(self):
        with self.assertRaises(ValueError):
            font_check.caption_ink([[0.9] * 40 for _ in range(12)])


if __name__ == "__main__":
    unittest.main()
