// What assistive tools see of an option button, and what their action does. Qt's own interface
// for radio buttons answers "Toggle" with QAbstractButton::toggle(), which marks the option but
// reports no Click, so a screen-reader user could never open a converter. Here the action does
// what a click does, once, and only after the accessible call has returned: the Click handler
// may run a nested modal loop, and the assistive tool waits for its call's answer.
#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace tarvelo::ui {

class AccessibleOption : public QAccessibleWidget {
public:
    explicit AccessibleOption(QRadioButton* option);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QRadioButton* option() const;
};

// Makes Qt ask for AccessibleOption for the runtime's option buttons. Safe to call repeatedly.
void installAccessibleInterfaces();

}  // namespace tarvelo::ui
