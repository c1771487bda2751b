/*
 * Answers for a group box's name and relations: the name falls back to the box's title, and
 * relations() adds entries for the box's direct children to what Qt reports.
 */
#include "accessible_frame.h"

#include <QGroupBox>

#include "spoken_caption.h"

namespace tarvelo::ui {

AccessibleFrame::AccessibleFrame(QGroupBox* frame)
    : QAccessibleWidget(frame, QAccessible::Client) {}

QGroupBox* AccessibleFrame::frame() const {
    return static_cast<QGroupBox*>(widget());
}

QString AccessibleFrame::text(QAccessible::Text kind) const {
    // A name set explicitly on the widget wins; the title stands in only while there is none.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return withoutAccessKeyMarker(frame()->title());
    }
    return QAccessibleWidget::text(kind);
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> AccessibleFrame::relations(
    QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    // The other side of each option's label relation (Qt's own for options in a group box).
    if ((match & QAccessible::Labelled) && !frame()->title().isEmpty()) {
        for (QWidget* child : frame()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A child for which Qt has no interface is left out.
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child)) {
                related.append({accessible, QAccessible::Labelled});
            }
        }
    }
    return related;
}

}  // namespace tarvelo::ui
