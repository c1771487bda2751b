#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include "screen_fit.h"

namespace tarvelo::ui {

void placeWindow(DesignedWindow& window, const TwipsScale& scale, const QMargins& frame) {
    const auto& placement = window.definition().design->placement;
    // Wayland lets no program choose where its windows go: there the compositor places them.
    if (!placement || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // Screen positions count from the primary screen's corner; the window opens on whichever
    // screen holds its designed position.
    const QPoint clientTopLeft =
        QGuiApplication::primaryScreen()->geometry().topLeft() + scale.toPixels(*placement);
    const QScreen* screen = QGuiApplication::screenAt(clientTopLeft);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // setGeometry places the inside of the frame, whose top holds the menu bar.
    const QRect designed{clientTopLeft - QPoint{0, window.clientArea()->y()}, window.size()};
    const QRect designedFrame = designed.marginsAdded(frame);
    const QPoint frameTopLeft = topLeftInside(designedFrame, screen->availableGeometry());
    const QRect place = designed.translated(frameTopLeft - designedFrame.topLeft());
    if (place != window.geometry()) {
        window.setGeometry(place);
    }
}

QMargins frameOf(const DesignedWindow& window) {
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

}  // namespace tarvelo::ui
