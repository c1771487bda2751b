// What assistive tools see of a loaded window. A DesignedWindow is a plain QWidget, which Qt
// presents as an anonymous pane ("filler"): a screen reader then names a window as it opens but
// says nothing of what kind it is, and reads none of a dialog's text. Here a window shown modal is
// a dialog, with the modal state, as a QDialog is; the first window, shown modeless, is the
// program's frame, as a QMainWindow is. The name is the title, as Qt gives it to every window.
#pragma once

#include <QAccessibleWidget>

namespace tarvelo::ui {

class DesignedWindow;

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(DesignedWindow* window);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};

}  // namespace tarvelo::ui
