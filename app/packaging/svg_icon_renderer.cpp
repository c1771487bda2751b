// Build-time tool: renders the scalable program icon as the square PNG files of the desktop icon
// theme, one per size.
//
//   tarvelo_svg_icon_renderer ICON.svg SIZE FILE.png [SIZE FILE.png ...]
//   tarvelo_svg_icon_renderer org.tarvelo.tarvelo.svg 64 64x64/org.tarvelo.tarvelo.png
//     → a 64 × 64 PNG of the whole drawing, status 0; status 1 with a message on any failure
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
        if (!isNumber || size <= 0 || !renderIcon(renderer, size, file)) {
            std::fprintf(stderr, "tarvelo_svg_icon_renderer: cannot write %s at size %s\n",
                         argv[argument + 1], argv[argument]);
            return 1;
        }
    }
    return 0;
}
