#include "designed_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "control_widgets.h"
#include "names.h"

namespace tarvelo::ui {

namespace {

// A fixed single border with caption, system menu and close box, and no minimize or maximize
// button; with a fixed size the window manager is asked for exactly that. Windows needs telling
// apart: without MSWindowsFixedSizeDialogHint it draws a sizing border (its size stays fixed,
// but the edges offer to resize), and Wine hands X window managers a resizable window.
constexpr Qt::WindowFlags fixedBorderFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;

// States that a fixed single border never takes.
constexpr Qt::WindowStates notDesigned =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

DesignedWindow::DesignedWindow(const WindowDefinition& definition)
    : QWidget(nullptr, fixedBorderFlags), definition_(definition) {}

void DesignedWindow::focusFirstControl() {
    if (firstFocus_ != nullptr) {
        firstFocus_->setFocus(Qt::TabFocusReason);
    }
}

QLineEdit* DesignedWindow::textField(std::string_view name) const {
    for (const ControlDesign& control : definition_.design->controls) {
        if (control.kind == ControlKind::TextField && sameName(control.name, name)) {
            return findChild<QLineEdit*>(toQString(control.name));
        }
    }
    return nullptr;
}

void DesignedWindow::reportClick(std::string_view control) const {
    if (onClick) {
        onClick(control);
    }
}

void DesignedWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keys that no control took arrive here. Only Enter, and only for a default button.
    if (enter && plain && defaultButton_ != nullptr && defaultButton_->isEnabled()) {
        event->accept();
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DesignedWindow::closeEvent(QCloseEvent* event) {
    // The close box or system menu: unloaded as by unloadWindow, with no handler running.
    event->accept();
    if (onCloseRequested) {
        onCloseRequested();
    }
}

void DesignedWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Some window managers still offer minimize, maximize or full screen although the window
    // asks for none. A minimized modal window would leave the program looking hung, with every
    // other window refusing input, so the window goes back to its designed state at once.
    if (event->type() == QEvent::WindowStateChange && (windowState() & notDesigned) != 0) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~notDesigned);
            show();
            activateWindow();
        });
    }
}

}  // namespace tarvelo::ui
