// The Qt widget for each kind of control, with its caption and design-time settings but not yet
// its geometry. The builder and the caption measurement both make their widgets here, so that
// what is measured is what is shown.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

class QKeyEvent;

#include <tarvelo/ui/window_design.h>

namespace tarvelo::ui {

QString toQString(std::string_view text);

// The key that presses a push button: Return or keypad Enter, with no modifier but the keypad's.
// The focused button and the window's default button both go by it.
bool isEnterKey(const QKeyEvent& event);

// A push button that Return and keypad Enter press while it has the focus, as Space does. Qt
// gives them to a focused button only inside a dialog or to a default button; these windows are
// neither, and no button becomes a default one by taking the focus.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The widget of the control's kind, named after the control; never null, since every kind has
// a widget of its own (a Line is a RuleLine, drawn in whole device pixels).
QWidget* makeControlWidget(const ControlDesign& control, QWidget* parent);

}  // namespace tarvelo::ui
