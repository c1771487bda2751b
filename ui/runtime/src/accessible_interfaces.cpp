/*
 * Supplies Qt with the runtime's own accessible interfaces. Once the factory is installed, Qt
 * calls interfaceFor() when it needs an interface for an object. useOwnAccessibleInterface() drops
 * an interface that isOwn() does not recognise, so that the factory is asked anew.
 */
#include "accessible_interfaces.h"

#include <QAccessible>

#include "accessible_frame.h"
#include "accessible_text_field.h"
#include "accessible_window.h"
#include "captioned_frame.h"
#include "designed_window.h"
#include "text_field.h"

namespace tarvelo::ui {

namespace {

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    // The cast relies on the name match: Qt passes class names from the object's own meta-object
    // chain.
    if (className == QLatin1StringView(DesignedWindow::staticMetaObject.className())) {
        return new AccessibleWindow(static_cast<DesignedWindow*>(object));
    }
    if (className == QLatin1StringView(TextField::staticMetaObject.className())) {
        return new AccessibleTextField(static_cast<TextField*>(object));
    }
    if (className == QLatin1StringView(CaptionedFrame::staticMetaObject.className())) {
        return new AccessibleFrame(static_cast<CaptionedFrame*>(object));
    }
    return nullptr;
}

bool isOwn(const QAccessibleInterface& accessible) {
    return dynamic_cast<const AccessibleWindow*>(&accessible) != nullptr ||
           dynamic_cast<const AccessibleTextField*>(&accessible) != nullptr ||
           dynamic_cast<const AccessibleFrame*>(&accessible) != nullptr;
}

}  // namespace

void installWindowAccessibleInterfaces() {
    // The initialiser runs in the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

void useOwnAccessibleInterface(QWidget& widget) {
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
    if (existing != nullptr && !isOwn(*existing)) {
        // This also takes it out of Qt's cache, where the next query would find it again.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

}  // namespace tarvelo::ui
