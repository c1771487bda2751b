#include "shown_anew.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tarvelo::ui {

namespace {

// One at a time: the newest modal window is the only one the runtime shows anew to move the
// keyboard, and a maximize taken back concerns the window the user is at.
QPointer<const QWidget> waiting;

}  // namespace

void noteShownAnew(const QWidget& window) {
    waiting = &window;
}

void noteFocusWindow(const QWindow* focused) {
    if (waiting != nullptr && focused != nullptr && waiting->windowHandle() == focused) {
        waiting = nullptr;
    }
}

bool awaitingKeyboard(const QWidget& window) {
    return waiting == &window;
}

}  // namespace tarvelo::ui
