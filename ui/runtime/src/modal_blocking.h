// Only the newest modal window takes input. Qt keeps the user's clicks and keys from the windows
// below it, but not the actions of assistive tools or Clicks reported in code; the runtime asks
// here before it lets them act.
#pragma once

#include <QApplication>
#include <QWidget>

namespace tarvelo::ui {

// True while a modal window other than the one holding `widget` is up: tarvelo while a converter
// is open, a converter while the warning or About is open over it.
inline bool blockedByModalWindow(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window();
}

}  // namespace tarvelo::ui
