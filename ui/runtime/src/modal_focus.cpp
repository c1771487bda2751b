#include "modal_focus.h"

#include <algorithm>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "modal_blocking.h"
#include "shown_anew.h"

namespace tarvelo::ui {

namespace {

bool isBlockedWindow(const QWindow* window) {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return window != nullptr &&
           std::any_of(windows.begin(), windows.end(), [&](const QWidget* widget) {
               return widget->windowHandle() == window && blockedByModalWindow(*widget);
           });
}

// Counts the changes of focus that Qt reports, so that a later look at the focus can tell
// whether one came in between.
unsigned focusChanges = 0;

// How many times, for one change of focus, a Wayland modal window is mapped anew, and how long
// after each the focus is looked at again. A compositor may hand the keyboard to the mapped
// window and back to the blocked one at once (sway, whose focus follows the pointer over the
// blocked window): Qt settles activation only after a round trip, sees no change at all, and
// would leave the modal window under the blocked one with the keyboard kept from both.
constexpr int kWaylandMapTries = 3;
constexpr int kWaylandMapCheckMs = 250;

void bringForward(QWidget* modal, int triesLeft);

// Looks at the focus again a moment later, and brings `modal` forward if a window it blocks
// still has it and no change of focus came in between.
void lookAgainLater(QWidget* modal, int triesLeft) {
    const unsigned changes = focusChanges;
    QTimer::singleShot(kWaylandMapCheckMs, modal, [modal, triesLeft, changes] {
        if (focusChanges == changes && isBlockedWindow(QGuiApplication::focusWindow())) {
            bringForward(modal, triesLeft);
        }
    });
}

void bringForward(QWidget* modal, int triesLeft) {
    if (QApplication::activeModalWidget() != modal || !modal->isVisible()) {
        return;
    }
    modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    // A Wayland client moves neither the keyboard nor the stacking of a window that is already
    // mapped without an activation token, and Qt 6.4 asks for none; every compositor gives a
    // window that maps the keyboard and the top.
    modal->hide();
    modal->show();
    noteShownAnew(*modal);
    if (triesLeft > 1) {
        lookAgainLater(modal, triesLeft - 1);
    }
}

}  // namespace

void followModality(const QWindow* focused) {
    ++focusChanges;
    noteFocusWindow(focused);
    QWidget* modal = QApplication::activeModalWidget();
    if (focused == nullptr || modal == nullptr || focused == modal->windowHandle() ||
        focused->type() == Qt::Popup || !isBlockedWindow(focused)) {
        return;
    }
    if (awaitingKeyboard(*modal)) {
        // Unmapped and mapped again a moment ago: the keyboard left it for the window below
        // and comes back as it maps. Showing it anew at once would unmap it again (and mutter
        // would place it anew); only if the keyboard does not come is it shown anew.
        lookAgainLater(modal, kWaylandMapTries - 1);
        return;
    }
    // Once Qt is done with the change of focus that brought this here.
    QTimer::singleShot(0, modal, [modal] { bringForward(modal, kWaylandMapTries); });
}

void keyboardToModalOnceShown(QWidget& modal) {
    // A compositor may give the new window the keyboard and take it back at once (KWin
    // minimizing it as it maps): Qt settles activation after a round trip, sees the keyboard
    // where it was, and reports no change for followModality to act on.
    lookAgainLater(&modal, kWaylandMapTries);
}

}  // namespace tarvelo::ui
