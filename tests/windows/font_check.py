"""Which face a caption on the screen is drawn in, and whether every letter of it is there:
its ink, cut from a screenshot, against renderings of the same text with the font files
themselves (python3-pil), Wine's Tahoma stand-in and a serif face.

The ink is the pixels far from the background (dark ones, or light ones in dark mode). At 96 dpi
Wine draws the dialog font two-tone, glyph by glyph at whole-pixel advances (as PIL's basic
layout does); at 144 dpi Qt scales the layout and the glyphs are anti-aliased at fractional
advances (as PIL's Raqm layout places them), so both ways are tried at the sizes near the
caption's own, in half pixels. Two measures:
  - the likeness: the inked pixels the caption shares with a rendering, laid on each other, over
    all inked pixels. Serifs, stroke widths and letter widths make another face differ; a letter
    not drawn (a font mapping once lost every capital "I") shifts every letter after it;
  - the glyphs, for two-tone text: runs of inked columns between blank ones, one per letter but
    where letters touch; the caption must have as many as Tahoma's rendering.
"""
import statistics
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

TAHOMA = "/usr/share/wine/fonts/tahoma.ttf"
SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
FACES = {"Tahoma": TAHOMA, "a serif face": SERIF}

# How far from the background a pixel must be to count as ink (luminance, 0 to 1).
INK_CONTRAST = 0.5
# The caption must share this much of its ink with Tahoma's rendering, and more than with the
# serif's by this much. Measured: the same rendering 1; Wine's 96 dpi caption 1, its 144 dpi one
# about 0.6; another face or a letter missing at most 0.3.
LEAST_LIKENESS = 0.5
LEAD_OVER_SERIF = 0.2


@dataclass
class Ink:
    """A two-tone picture: rows of booleans, True where there is ink."""
    rows: list

    @property
    def width(self):
        return len(self.rows[0]) if self.rows else 0

    def column_counts(self):
        return [sum(row[x] for row in self.rows) for x in range(self.width)]

    def runs(self):
        """(first, end) of each run of inked columns."""
        found, start = [], None
        for x, count in enumerate(self.column_counts() + [0]):
            if count and start is None:
                start = x
            elif not count and start is not None:
                found.append((start, x))
                start = None
        return found

    def cut(self, left, right):
        """Columns left to right, and only the rows with ink in them."""
        rows = [row[left:right] for row in self.rows]
        inked = [y for y, row in enumerate(rows) if any(row)]
        return Ink(rows[inked[0]:inked[-1] + 1] if inked else [])


def ink_of(luminance_rows):
    """Ink where a pixel is far from the picture's median (its background)."""
    background = statistics.median(value for row in luminance_rows for value in row)
    return Ink([[abs(value - background) > INK_CONTRAST for value in row]
                for row in luminance_rows])


def caption_ink(luminance_rows):
    """The caption's ink in a control's picture: its text is drawn in full contrast, an option
    button's round mark (grey in the vista style) and a frame's line are not."""
    ink = ink_of(luminance_rows)
    runs = ink.runs()
    if not runs:
        raise ValueError("no ink in the control's picture")
    return ink.cut(runs[0][0], runs[-1][1])


# How PIL lays the glyphs out: at whole-pixel advances, or at fractional ones.
LAYOUTS = (ImageFont.Layout.BASIC, ImageFont.Layout.RAQM)


def rendering(font_file, pixels, text, layout, smooth):
    """The text's ink as FreeType draws the font at `pixels` per em, anti-aliased when
    `smooth`."""
    font = ImageFont.truetype(font_file, pixels, layout_engine=layout)
    left, top, right, bottom = font.getbbox(text)
    picture = Image.new("L", (int(right - left) + 6, int(bottom - top) + 6), 255)
    draw = ImageDraw.Draw(picture)
    draw.fontmode = "L" if smooth else "1"
    draw.text((3 - left, 3 - top), text, font=font, fill=0)
    rows = [[picture.getpixel((x, y)) / 255 for x in range(picture.width)]
            for y in range(picture.height)]
    ink = ink_of(rows)
    runs = ink.runs()
    return ink.cut(runs[0][0], runs[-1][1])


def ink_width(font_file, pixels, text, layout):
    left, _, right, _ = ImageFont.truetype(font_file, pixels,
                                           layout_engine=layout).getbbox(text)
    return right - left


def likeness(sample, reference):
    """How much of the ink the two pictures share, laid on each other at their top-left corners:
    the shared inked pixels over all inked pixels, 1 for the same picture."""
    shared = everywhere = 0
    for y in range(max(len(sample.rows), len(reference.rows))):
        ours = sample.rows[y] if y < len(sample.rows) else []
        theirs = reference.rows[y] if y < len(reference.rows) else []
        for x in range(max(len(ours), len(theirs))):
            a = x < len(ours) and ours[x]
            b = x < len(theirs) and theirs[x]
            shared += a and b
            everywhere += a or b
    return shared / everywhere if everywhere else 0.0


@dataclass
class Match:
    face: str
    pixels: float
    smooth: bool
    likeness: float
    glyphs: int


def best_match(sample, face, font_file, text):
    """The rendering of `text` in the face most like the sample, among both layouts, two-tone
    and anti-aliased, at the size whose width is nearest the sample's and its neighbours."""
    sizes = [half / 2 for half in range(12, 128)]
    matches = []
    for layout in LAYOUTS:
        nearest = min(range(len(sizes)), key=lambda index: abs(
            ink_width(font_file, sizes[index], text, layout) - sample.width))
        for size in sizes[max(nearest - 2, 0):nearest + 3]:
            for smooth in (False, True):
                reference = rendering(font_file, size, text, layout, smooth)
                matches.append(Match(face, size, smooth, likeness(sample, reference),
                                     len(reference.runs())))
    return max(matches, key=lambda match: match.likeness)


def judge(sample, text):
    """None when the sample is `text` in Tahoma with every letter drawn, else what is wrong; and
    the matches found, for the report."""
    matches = {face: best_match(sample, face, font_file, text)
               for face, font_file in FACES.items()}
    tahoma, serif = matches["Tahoma"], matches["a serif face"]
    glyphs = len(sample.runs())
    summary = (f"{glyphs} glyph runs; Tahoma {tahoma.pixels:g} px"
               f"{' anti-aliased' if tahoma.smooth else ''}: likeness {tahoma.likeness:.2f}, "
               f"{tahoma.glyphs} glyph runs; serif {serif.pixels:g} px: likeness "
               f"{serif.likeness:.2f}")
    if tahoma.likeness < LEAST_LIKENESS or tahoma.likeness < serif.likeness + LEAD_OVER_SERIF:
        return f"the caption's shape is not Tahoma's ({summary})", summary
    if not tahoma.smooth and glyphs != tahoma.glyphs:
        return f"{glyphs} glyphs drawn where Tahoma draws {tahoma.glyphs} ({summary})", summary
    return None, summary
