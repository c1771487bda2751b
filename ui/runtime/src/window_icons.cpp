#include "window_icons.h"

#include <cmath>
#include <cstring>

#include <QDirIterator>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace tarvelo::ui {

namespace {

// A square picture from an .argb32 file of the build (QImage::Format_ARGB32 pixels, row after
// row); null if the file holds no square.
QImage squarePixels(const QString& file) {
    const QResource resource(file);
    const QByteArray bytes =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    const auto side =
        static_cast<int>(std::lround(std::sqrt(static_cast<double>(bytes.size()) / 4)));
    if (side <= 0 || qsizetype{side} * side * 4 != bytes.size()) {
        return {};
    }
    // Copied rather than wrapped: the resource's bytes need not be aligned as QImage wants.
    QImage image(side, side, QImage::Format_ARGB32);
    std::memcpy(image.bits(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return image;
}

}  // namespace

const QIcon& WindowIcons::iconOf(const Picture& picture) {
    auto [entry, isNew] = icons_.try_emplace(&picture);
    if (isNew) {
        entry->second.addPixmap(QPixmap(picture.image32));
        entry->second.addPixmap(QPixmap(picture.image16));
        if (picture.largerSizes != nullptr) {
            // The suffix is checked here: a name filter would compile a regular expression.
            QDirIterator files(QString::fromUtf8(picture.largerSizes), QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = files.next();
                if (!file.endsWith(QLatin1String(".argb32"))) {
                    continue;
                }
                const QImage pixels = squarePixels(file);
                if (!pixels.isNull()) {
                    entry->second.addPixmap(QPixmap::fromImage(pixels));
                }
            }
        }
    }
    return entry->second;
}

}  // namespace tarvelo::ui
