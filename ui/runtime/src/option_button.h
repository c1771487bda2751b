// The runtime's option button: an option that stays a tab stop of its own. Qt takes the Tab stop
// away from the other buttons of an exclusive group whenever one of them gains the focus, while
// the designs list every option in the focus sequence; the unmarking of the others stays Qt's.
// Its accessible interface, whose action is a Click, is AccessibleOption (accessible_option.h).
#pragma once

#include <QRadioButton>

namespace tarvelo::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace tarvelo::ui
