// The top-level widget of a loaded window. A plain QWidget rather than a QDialog, so that Qt's
// dialog keys stay off: Enter presses the focused push button, or else the design's default
// button, and Escape closes nothing.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <tarvelo/ui/window_operations.h>

class QLineEdit;

namespace tarvelo::ui {

class DesignedWindow : public QWidget {
    Q_OBJECT

public:
    explicit DesignedWindow(const WindowDefinition& definition);

    const WindowDefinition& definition() const { return definition_; }

    // The area that the design's coordinates are measured in: below the menu bar, if any.
    QWidget* clientArea() const { return clientArea_; }
    void setClientArea(QWidget* area) { clientArea_ = area; }

    // A control's design with the widget built for it.
    struct Control {
        const ControlDesign* design;
        QWidget* widget;
    };
    // In the order they were built: frames before what they hold.
    const std::vector<Control>& controls() const { return controls_; }
    void addControl(const ControlDesign& design, QWidget* widget) {
        controls_.push_back({&design, widget});
    }

    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    void setFirstFocus(QWidget* widget) { firstFocus_ = widget; }
    void focusFirstControl();

    // The text field of this window with that design name (letter case aside), or null.
    QLineEdit* textField(std::string_view name) const;

    // Set by the runtime: a Click on a control, the window system's request to close, and the
    // first drawing after each showing, by which time the window system has framed the window.
    std::function<void(std::string_view control)> onClick;
    std::function<void()> onCloseRequested;
    std::function<void()> onFirstDrawn;

    void reportClick(std::string_view control) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    const WindowDefinition& definition_;
    QWidget* clientArea_ = nullptr;
    std::vector<Control> controls_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QWidget> firstFocus_;
    bool drawnSinceShown_ = false;
};

}  // namespace tarvelo::ui
