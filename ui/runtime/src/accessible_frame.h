// What assistive tools see of a frame. The program's frames group options, and the frame's caption
// is the options' group name. Qt presents a group box as a named pane and also names it as each
// option's label, so a screen reader entering the frame says the name as the pane and again as the
// option's group (Orca from 48 on finds the group in the pane around an option even when no label
// is given). Here the frame is a plain container, which screen readers pass over as layout, and
// its caption reaches them once: as the label of each option it holds, as Qt reports it.
#pragma once

#include <QAccessibleWidget>

class QGroupBox;

namespace tarvelo::ui {

class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(QGroupBox* frame);

    QString text(QAccessible::Text kind) const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

private:
    QGroupBox* frame() const;
};

}  // namespace tarvelo::ui
