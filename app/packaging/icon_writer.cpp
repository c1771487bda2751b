// Build-time tool: writes the program icon, the rulers picture that the windows compile in, as
// the two PNG files of the desktop icon theme and as a Windows .ico holding both sizes.
//
//   tarvelo_icon_writer PNG16 PNG32 ICO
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

// One icon image as the .ico format stores it: a BITMAPINFOHEADER of twice the height (colour
// rows, then the mask rows), 32-bit BGRA rows from the bottom up, then a 1-bit AND mask (set
// where a pixel is transparent) for readers that ignore the alpha channel.
Bytes iconBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t maskRowBytes = (width + 31) / 32 * 4;

    Bytes bytes;
    appendLittleEndian(bytes, 40, 4);          // header size
    appendLittleEndian(bytes, width, 4);       // width
    appendLittleEndian(bytes, 2 * height, 4);  // colour and mask rows
    appendLittleEndian(bytes, 1, 2);           // planes
    appendLittleEndian(bytes, 32, 2);          // bits per pixel
    appendLittleEndian(bytes, 0, 4);           // uncompressed
    appendLittleEndian(bytes, width * height * 4 + maskRowBytes * height, 4);
    // Resolution and palette: unused.
    for (int unused = 0; unused < 4; ++unused) {
        appendLittleEndian(bytes, 0, 4);
    }

    for (int row = image.height() - 1; row >= 0; --row) {
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            bytes.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qRed(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qAlpha(pixel)));
        }
    }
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
    return bytes;
}

// An .ico file: the directory of its images, then the images.
Bytes iconFile(std::span<const QImage> pictures) {
    std::vector<Bytes> bitmaps;
    for (const QImage& picture : pictures) {
        bitmaps.push_back(iconBitmap(picture));
    }
    const auto count = static_cast<std::uint32_t>(pictures.size());
    Bytes bytes;
    appendLittleEndian(bytes, 0, 2);  // reserved
    appendLittleEndian(bytes, 1, 2);  // an icon, not a cursor
    appendLittleEndian(bytes, count, 2);
    std::uint32_t offset = 6 + 16 * count;
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const auto size = static_cast<std::uint32_t>(bitmaps[index].size());
        // A width or height of 256 is written as 0; these pictures are far smaller.
        bytes.push_back(static_cast<std::uint8_t>(pictures[index].width()));
        bytes.push_back(static_cast<std::uint8_t>(pictures[index].height()));
        bytes.push_back(0);               // no palette
        bytes.push_back(0);               // reserved
        appendLittleEndian(bytes, 1, 2);  // planes
        appendLittleEndian(bytes, 32, 2);
        appendLittleEndian(bytes, size, 4);
        appendLittleEndian(bytes, offset, 4);
        offset += size;
    }
    for (const Bytes& bitmap : bitmaps) {
        bytes.insert(bytes.end(), bitmap.begin(), bitmap.end());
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
    if (argc != 4) {
        std::fputs("usage: tarvelo_icon_writer PNG16 PNG32 ICO\n", stderr);
        return 2;
    }
    const std::array<QImage, 2> pictures{QImage(rulers16), QImage(rulers32)};
    for (const QImage& picture : pictures) {
        if (picture.isNull()) {
            std::fputs("tarvelo_icon_writer: the rulers picture does not read as XPM\n", stderr);
            return 1;
        }
    }
    if (!pictures[0].save(QString::fromLocal8Bit(argv[1]), "PNG") ||
        !pictures[1].save(QString::fromLocal8Bit(argv[2]), "PNG") ||
        !writeFile(argv[3], iconFile(pictures))) {
        std::fprintf(stderr, "tarvelo_icon_writer: cannot write the icon files\n");
        return 1;
    }
    return 0;
}
