// Build-time tool: renders the scalable program icon as the square PNG files of the desktop icon
// theme, one per size, and beside each the same pixels ready to use, for the window icon.
//
//   tarvelo_svg_icon_renderer ICON.svg SIZE FILE.png [SIZE FILE.png ...]
//   tarvelo_svg_icon_renderer org.tarvelo.tarvelo.svg 64 64x64/org.tarvelo.tarvelo.png
//     → a 64 × 64 PNG of the whole drawing and 64x64/org.tarvelo.tarvelo.argb32, status 0;
//       status 1 with a message on any failure
//
// An .argb32 file holds the PNG's pixels as Qt reads them (QImage::Format_ARGB32: rows top to
// bottom, one 32-bit 0xAARRGGBB word per pixel in the machine's byte order), so that the program
// takes them without decoding a PNG at start.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool renderIcon(QSvgRenderer& renderer, int size, const QString& file) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG");
}

// The PNG's pixels read back as the program read them before it took them ready-made.
bool writePixels(const QString& pngFile) {
    const QImage image = QImage(pngFile).convertToFormat(QImage::Format_ARGB32);
    QString pixelsFile = pngFile;
    pixelsFile.replace(QStringLiteral(".png"), QStringLiteral(".argb32"));
    QFile pixels(pixelsFile);
    if (image.isNull() || pixelsFile == pngFile || !pixels.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const char*>(image.constScanLine(row));
        const qint64 length = qint64{image.width()} * 4;
        if (pixels.write(line, length) != length) {
            return false;
        }
    }
    return pixels.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    // No application object: the drawing holds no text, and painting into a QImage needs no
    // window system, so the tool runs on build machines without one.
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("usage: tarvelo_svg_icon_renderer ICON.svg SIZE FILE.png [SIZE FILE.png ...]\n",
                   stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tarvelo_svg_icon_renderer: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int argument = 2; argument + 1 < argc; argument += 2) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[argument]).toInt(&isNumber);
        const QString file = QString::fromLocal8Bit(argv[argument + 1]);
        if (!isNumber || size <= 0 || !renderIcon(renderer, size, file) || !writePixels(file)) {
            std::fprintf(stderr, "tarvelo_svg_icon_renderer: cannot write %s at size %s\n",
                         argv[argument + 1], argv[argument]);
            return 1;
        }
    }
    return 0;
}
