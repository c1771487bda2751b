#include "designed_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include "control_widgets.h"
#include "names.h"
#include "normal_state.h"

namespace tarvelo::ui {

DesignedWindow::DesignedWindow(const WindowDefinition& definition)
    : QWidget(nullptr, Qt::Window), definition_(definition) {
    keepNormalState(*this);
}

void DesignedWindow::focusFirstControl() {
    if (firstFocus_ != nullptr) {
        firstFocus_->setFocus(Qt::TabFocusReason);
    }
}

QLineEdit* DesignedWindow::textField(std::string_view name) const {
    for (const ControlDesign& control : definition_.design->controls) {
        if (control.kind == ControlKind::TextField && equalIgnoringCase(control.name, name)) {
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
    // Keys that no control took arrive here. Only Enter, and only for a default button.
    if (isEnterKey(*event) && defaultButton_ != nullptr && defaultButton_->isEnabled()) {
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

void DesignedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the program's own showing; the window system's showing again after a minimize is
    // no new opening.
    if (!event->spontaneous()) {
        drawnSinceShown_ = false;
    }
}

bool DesignedWindow::event(QEvent* event) {
    const bool firstDrawing = event->type() == QEvent::Paint && !drawnSinceShown_;
    const bool handled = QWidget::event(event);
    if (firstDrawing) {
        drawnSinceShown_ = true;
        // Whatever it does (move the window, say) happens after the drawing, not inside it.
        QTimer::singleShot(0, this, [this] {
            if (onFirstDrawn) {
                onFirstDrawn();
            }
        });
    }
    return handled;
}

}  // namespace tarvelo::ui
