// The Qt widget for each kind of control, with its caption and design-time settings but not yet
// its geometry. The builder and the caption measurement both make their widgets here, so that
// what is measured is what is shown.
#pragma once

#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <tarvelo/ui/window_design.h>

namespace tarvelo::ui {

QString toQString(std::string_view text);

// An option button that stays a tab stop of its own, and whose accessible action is a Click
// (accessible_option.h). Qt takes the Tab stop away from the other
// buttons of an exclusive group whenever one of them gains the focus, while the designs list
// every option in the focus sequence; the unmarking of the others stays Qt's.
class OptionButton : public QRadioButton {
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// Null for kinds that have no widget of their own.
QWidget* makeControlWidget(const ControlDesign& control, QWidget* parent);

}  // namespace tarvelo::ui
