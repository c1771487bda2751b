#include "window_icons.h"

#include <QPixmap>

namespace tarvelo::ui {

const QIcon& WindowIcons::iconOf(const Picture& picture) {
    auto [entry, isNew] = icons_.try_emplace(&picture);
    if (isNew) {
        entry->second.addPixmap(QPixmap(picture.image32));
        entry->second.addPixmap(QPixmap(picture.image16));
    }
    return entry->second;
}

}  // namespace tarvelo::ui
