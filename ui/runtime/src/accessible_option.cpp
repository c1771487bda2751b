#include "accessible_option.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "modal_blocking.h"
#include "option_button.h"
#include "spoken_caption.h"

namespace tarvelo::ui {

namespace {

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    // Qt asks with each class name of the object's meta-object chain, most derived first.
    if (className == QLatin1String(OptionButton::staticMetaObject.className())) {
        return new AccessibleOption(qobject_cast<OptionButton*>(object));
    }
    return nullptr;
}

}  // namespace

AccessibleOption::AccessibleOption(QRadioButton* option)
    : QAccessibleWidget(option, QAccessible::RadioButton) {}

QRadioButton* AccessibleOption::option() const {
    return static_cast<QRadioButton*>(widget());
}

QString AccessibleOption::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return withoutAccessKeyMarker(option()->text());
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleOption::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = option()->isChecked();
    state.pressed = option()->isDown();
    return state;
}

QRect AccessibleOption::rect() const {
    if (!option()->isVisible()) {
        return {};
    }
    // Where the option takes clicks (its mark and caption), not the empty rest of its box, so
    // that a tool clicking at the centre of what it is told hits the option.
    QStyleOptionButton style;
    style.initFrom(option());
    style.text = option()->text();
    const QRect clickable =
        option()->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &style, option());
    return clickable.translated(option()->mapToGlobal(QPoint(0, 0)));
}

QStringList AccessibleOption::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        // The name tools know radio buttons' default action by.
        names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void AccessibleOption::doAction(const QString& actionName) {
    // A click on a window below a modal one does nothing, and so does its action.
    if (!widget()->isEnabled() || blockedByModalWindow(*widget())) {
        return;
    }
    if (actionName == toggleAction() || actionName == pressAction()) {
        // click() marks the option and reports the Click, exactly as the mouse does; queued, so
        // that the call answers before the handler opens its window.
        QTimer::singleShot(0, option(), [option = option()] { option->click(); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleOption::keyBindingsForAction(const QString&) const {
    return {};
}

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvelo::ui
