// The warning a converter raises for a text that is not a number, for the window tests that
// look at the box: where it comes up, what it carries.
#pragma once

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "program_windows.h"

namespace tarvelo::test {

// Raises the warning in Cels (a text that is not a number), hands the box to `look` and closes
// it, then returns to tarvelo. `before` may move or check the window first.
inline void lookAtWarning(ProgramWindows& windows, const std::function<void(QWidget&)>& before,
                          const std::function<void(QMessageBox&, QWidget&)>& look) {
    windows.runModal("Cels", [&](QWidget& window) {
        before(window);
        if (QTest::currentTestFailed()) {
            return;
        }
        auto* field = window.findChild<QLineEdit*>("txtCels");
        auto* convert = window.findChild<QPushButton*>("convcels");
        QVERIFY(field != nullptr && convert != nullptr);
        QTest::keyClicks(field, "abc");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                if (QTest::qWaitForWindowExposed(box)) {
                    seen = true;
                    look(*box, window);
                }
                box->close();
            }
        });
        QTest::mouseClick(convert, Qt::LeftButton);
        QVERIFY(seen);
        QTest::mouseClick(window.findChild<QPushButton*>("retmenu"), Qt::LeftButton);
    });
}

// The box's frame centred on the window's, to a few pixels of rounding.
inline void verifyCentredOn(const QWidget& box, const QWidget& window) {
    const QPoint offset = box.frameGeometry().center() - window.frameGeometry().center();
    QVERIFY2(
        offset.manhattanLength() <= 4,
        qPrintable(QStringLiteral("box centre off by %1, %2").arg(offset.x()).arg(offset.y())));
}

}  // namespace tarvelo::test
