#include "accessible_window.h"

#include "designed_window.h"

namespace tarvelo::ui {

AccessibleWindow::AccessibleWindow(DesignedWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QAccessible::Role AccessibleWindow::role() const {
    // The runtime sets the modality before it shows a window modal, so a tool that asks when the
    // window appears is told what it is.
    return widget()->isModal() ? QAccessible::Dialog : QAccessible::Window;
}

QAccessible::State AccessibleWindow::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

}  // namespace tarvelo::ui
