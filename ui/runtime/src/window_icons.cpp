/*
 * Looks up the icon by the picture's address and loads its pixmaps only on the first request.
 */
#include "window_icons.h"

#include <QDirIterator>
#include <QPixmap>

namespace tarvelo::ui {

const QIcon& WindowIcons::iconOf(const Picture& picture) {
    // Map nodes never move, so references returned earlier survive later insertions.
    auto [entry, isNew] = icons_.try_emplace(&picture);
    if (isNew) {
        entry->second.addPixmap(QPixmap(picture.image32));
        entry->second.addPixmap(QPixmap(picture.image16));
        if (picture.largerSizes != nullptr) {
            QDirIterator files(QString::fromUtf8(picture.largerSizes), {QStringLiteral("*.png")},
                               QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                // An unreadable file gives a null pixmap, which QIcon ignores.
                entry->second.addPixmap(QPixmap(files.next()));
            }
        }
    }
    return entry->second;
}

}  // namespace tarvelo::ui
