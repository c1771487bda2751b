#include "option_button.h"

namespace tarvelo::ui {

// Built without caption and parent, which are given once the object is an OptionButton: setting
// either announces the change to assistive tools, and Qt keeps the interface it makes for the
// first announcement, which from inside QRadioButton's constructor would be a plain radio button's.
OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(nullptr) {
    setParent(parent);
    setText(caption);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    const auto siblings = parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    for (OptionButton* sibling : siblings) {
        sibling->setFocusPolicy(Qt::StrongFocus);
    }
}

}  // namespace tarvelo::ui
