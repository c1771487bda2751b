// Build-time tool: writes the program icon, the rulers picture that the windows compile in, as
// the two PNG files of the desktop icon theme and as a Windows .ico holding both sizes, each at
// 16 colours like the window icons. The larger renderings of the scalable icon named after them
// join the .ico in full colour with alpha, for Explorer's large views and scaled task bars; one of
// 256 pixels is stored as the PNG it is, as Windows Vista and later read it.
//
//   tarvelo_icon_writer PNG16 PNG32 ICO [RENDERED.png ...]
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "rulers.xpm"

namespace {

using Bytes = std::vector<std::uint8_t>;

// `width` bytes, at most 4.
void appendLittleEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int byte = 0; byte < width; ++byte) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
}

// The sixteen colours of a 16-colour icon, in the order of the Windows standard palette; every
// opaque pixel of the pictures is one of them.
constexpr std::array<QRgb, 16> palette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr std::uint32_t bitsPerPixel = 4;

// The palette index of an opaque pixel's colour, or -1 where the palette lacks it.
int paletteIndex(QRgb pixel) {
    for (std::size_t index = 0; index < palette.size(); ++index) {
        if (palette[index] == (pixel & 0xFFFFFFU)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Bytes of one row of `bits`-bit pixels, padded to whole 32-bit words as bitmaps are.
std::uint32_t rowBytes(std::uint32_t width, std::uint32_t bits) {
    return (width * bits + 31) / 32 * 4;
}

// The AND mask every icon bitmap ends with: one bit a pixel from the bottom row up, set where the
// pixel is wholly transparent, each row padded to four bytes.
void appendTransparencyMask(Bytes& bytes, const QImage& image) {
    const std::uint32_t maskRowBytes = rowBytes(static_cast<std::uint32_t>(image.width()), 1);
    for (int row = image.height() - 1; row >= 0; --row) {
        Bytes mask(maskRowBytes, 0);
        for (int column = 0; column < image.width(); ++column) {
            if (qAlpha(image.pixel(column, row)) == 0) {
                const auto bit = static_cast<std::size_t>(column);
                mask[bit / 8] = static_cast<std::uint8_t>(mask[bit / 8] | (0x80U >> (bit % 8)));
            }
        }
        bytes.insert(bytes.end(), mask.begin(), mask.end());
    }
}

// One icon image as the .ico format stores it: a BITMAPINFOHEADER of twice the height (colour
// rows, then the mask rows), the 16-colour palette, 4-bit palette indexes from the bottom row up
// (the left pixel of each pair in the high half of its byte), then the 1-bit AND mask, set where
// a pixel is transparent, whose colour index is 0 so that the screen shows through unchanged.
// Empty where a pixel's colour is not in the palette.
Bytes iconBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t colourRowBytes = rowBytes(width, bitsPerPixel);
    const std::uint32_t maskRowBytes = rowBytes(width, 1);

    Bytes bytes;
    appendLittleEndian(bytes, 40, 4);          // header size
    appendLittleEndian(bytes, width, 4);       // width
    appendLittleEndian(bytes, 2 * height, 4);  // colour and mask rows
    appendLittleEndian(bytes, 1, 2);           // planes
    appendLittleEndian(bytes, bitsPerPixel, 2);
    appendLittleEndian(bytes, 0, 4);  // uncompressed
    appendLittleEndian(bytes, (colourRowBytes + maskRowBytes) * height, 4);
    appendLittleEndian(bytes, 0, 4);  // horizontal resolution: unused
    appendLittleEndian(bytes, 0, 4);  // vertical resolution: unused
    appendLittleEndian(bytes, static_cast<std::uint32_t>(palette.size()), 4);  // colours used
    appendLittleEndian(bytes, 0, 4);                                           // all important
    for (const QRgb colour : palette) {
        // RGBQUAD: blue, green, red, reserved.
        bytes.push_back(static_cast<std::uint8_t>(qBlue(colour)));
        bytes.push_back(static_cast<std::uint8_t>(qGreen(colour)));
        bytes.push_back(static_cast<std::uint8_t>(qRed(colour)));
        bytes.push_back(0);
    }

    for (int row = image.height() - 1; row >= 0; --row) {
        Bytes colours(colourRowBytes, 0);
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            const int index = qAlpha(pixel) == 0 ? 0 : paletteIndex(pixel);
            if (index < 0) {
                std::fprintf(stderr, "tarvelo_icon_writer: colour #%06X is not one of the 16\n",
                             pixel & 0xFFFFFFU);
                return {};
            }
            const auto at = static_cast<std::size_t>(column);
            const unsigned shift = at % 2 == 0 ? 4 : 0;
            colours[at / 2] = static_cast<std::uint8_t>(colours[at / 2] | (index << shift));
        }
        bytes.insert(bytes.end(), colours.begin(), colours.end());
    }
    appendTransparencyMask(bytes, image);
    return bytes;
}

// A full-colour icon image: a BITMAPINFOHEADER of twice the height, 32-bit blue, green, red and
// alpha from the bottom row up, then the AND mask, set where a pixel is wholly transparent (for
// readers that ignore the alpha).
Bytes fullColourBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t maskRowBytes = rowBytes(width, 1);

    Bytes bytes;
    appendLittleEndian(bytes, 40, 4);
    appendLittleEndian(bytes, width, 4);
    appendLittleEndian(bytes, 2 * height, 4);
    appendLittleEndian(bytes, 1, 2);   // planes
    appendLittleEndian(bytes, 32, 2);  // bits per pixel
    appendLittleEndian(bytes, 0, 4);   // uncompressed
    appendLittleEndian(bytes, (4 * width + maskRowBytes) * height, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, 0, 4);  // no palette
    appendLittleEndian(bytes, 0, 4);
    for (int row = image.height() - 1; row >= 0; --row) {
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            bytes.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qRed(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qAlpha(pixel)));
        }
    }
    appendTransparencyMask(bytes, image);
    return bytes;
}

// One image of an .ico file as its directory entry describes it.
struct IconImage {
    int size;                  // width and height
    std::uint8_t colourCount;  // 0: more than 256
    std::uint16_t bitCount;
    Bytes data;
};

// The largest size the directory can name; it is written as 0.
constexpr int pngSize = 256;

// A rendering of the scalable icon: full colour, or at 256 pixels the PNG file's own bytes.
// Empty data where the file is not a square picture of a size the format can hold.
IconImage renderedImage(const QByteArray& file) {
    const QImage image = QImage::fromData(file, "PNG");
    if (image.isNull() || image.width() != image.height() || image.width() > pngSize) {
        return {.size = 0, .colourCount = 0, .bitCount = 32, .data = {}};
    }
    if (image.width() == pngSize) {
        return {.size = pngSize,
                .colourCount = 0,
                .bitCount = 32,
                .data = Bytes(file.begin(), file.end())};
    }
    return {
        .size = image.width(), .colourCount = 0, .bitCount = 32, .data = fullColourBitmap(image)};
}

// An .ico file: the directory of its images, then the images.
Bytes iconFile(std::span<const IconImage> images) {
    const auto count = static_cast<std::uint32_t>(images.size());
    Bytes bytes;
    appendLittleEndian(bytes, 0, 2);  // reserved
    appendLittleEndian(bytes, 1, 2);  // an icon, not a cursor
    appendLittleEndian(bytes, count, 2);
    std::uint32_t offset = 6 + 16 * count;
    for (const IconImage& image : images) {
        const auto size = static_cast<std::uint32_t>(image.data.size());
        const auto side = static_cast<std::uint8_t>(image.size == pngSize ? 0 : image.size);
        bytes.push_back(side);  // width
        bytes.push_back(side);  // height
        bytes.push_back(image.colourCount);
        bytes.push_back(0);               // reserved
        appendLittleEndian(bytes, 1, 2);  // planes
        appendLittleEndian(bytes, image.bitCount, 2);
        appendLittleEndian(bytes, size, 4);
        appendLittleEndian(bytes, offset, 4);
        offset += size;
    }
    for (const IconImage& image : images) {
        bytes.insert(bytes.end(), image.data.begin(), image.data.end());
    }
    return bytes;
}

bool writeFile(const char* path, const Bytes& bytes) {
    QFile file(QString::fromLocal8Bit(path));
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fputs("usage: tarvelo_icon_writer PNG16 PNG32 ICO [RENDERED.png ...]\n", stderr);
        return 2;
    }
    const std::array<QImage, 2> pictures{QImage(rulers16), QImage(rulers32)};
    std::vector<IconImage> images;
    for (const QImage& picture : pictures) {
        if (picture.isNull()) {
            std::fputs("tarvelo_icon_writer: the rulers picture does not read as XPM\n", stderr);
            return 1;
        }
        images.push_back({.size = picture.width(),
                          .colourCount = static_cast<std::uint8_t>(palette.size()),
                          .bitCount = static_cast<std::uint16_t>(bitsPerPixel),
                          .data = iconBitmap(picture)});
        if (images.back().data.empty()) {
            return 1;
        }
    }
    for (int argument = 4; argument < argc; ++argument) {
        QFile file(QString::fromLocal8Bit(argv[argument]));
        images.push_back(file.open(QIODevice::ReadOnly) ? renderedImage(file.readAll())
                                                        : IconImage{});
        if (images.back().data.empty()) {
            std::fprintf(stderr, "tarvelo_icon_writer: %s is no square PNG of 256 pixels or less\n",
                         argv[argument]);
            return 1;
        }
    }
    const Bytes icon = iconFile(images);
    if (!pictures[0].save(QString::fromLocal8Bit(argv[1]), "PNG") ||
        !pictures[1].save(QString::fromLocal8Bit(argv[2]), "PNG") || !writeFile(argv[3], icon)) {
        std::fprintf(stderr, "tarvelo_icon_writer: cannot write the icon files\n");
        return 1;
    }
    return 0;
}
