#include "window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <tarvelo/ui/screen_fit.h>

namespace tarvelo::ui {

namespace {

// The monitor of the active window, other than the one being placed (which may not have moved
// yet), else of the window being placed once it is shown, else the primary one.
const QScreen* workingScreen(const DesignedWindow& window) {
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window && active->screen() != nullptr) {
        return active->screen();
    }
    if (window.isVisible() && window.screen() != nullptr) {
        return window.screen();
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

void placeWindow(DesignedWindow& window, const TwipsScale& scale, const QMargins& frame) {
    const auto& placement = window.definition().design->placement;
    // Wayland lets no program choose where its windows go: there the compositor places them.
    if (!placement || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // Screen positions count from the corner of the monitor the user is working on: the one
    // holding the active window, at start the primary one. The window stays on that monitor.
    const QScreen* screen = workingScreen(window);
    const QPoint clientTopLeft = screen->geometry().topLeft() + scale.toPixels(*placement);
    // setGeometry places the inside of the frame, whose top holds the menu bar.
    const QRect designed{clientTopLeft - QPoint{0, window.clientArea()->y()}, window.size()};
    const QRect designedFrame = designed.marginsAdded(frame);
    const QPoint frameTopLeft = topLeftInside(designedFrame, screen->availableGeometry());
    const QRect place = designed.translated(frameTopLeft - designedFrame.topLeft());
    if (place != window.geometry()) {
        window.setGeometry(place);
    }
}

void keepWindowOnItsMonitor(DesignedWindow& window) {
    QWindow* handle = window.windowHandle();
    const QScreen* screen = window.screen();
    if (handle == nullptr || screen == nullptr) {
        return;
    }
    // The fixed size is the designed one. Asked of the native window, so that it takes the new
    // scale even where Qt's own record of the size has not changed.
    const QSize designed = window.minimumSize();
    handle->resize(designed);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    const QRect frame{window.frameGeometry().topLeft(), designed.grownBy(frameOf(window))};
    const QPoint inside = topLeftInside(frame, screen->availableGeometry());
    if (inside != frame.topLeft()) {
        window.move(window.pos() + (inside - frame.topLeft()));
    }
}

QMargins frameOf(const DesignedWindow& window) {
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

}  // namespace tarvelo::ui
