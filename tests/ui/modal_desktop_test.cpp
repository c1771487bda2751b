// Modal windows as the window system sees them: each one belongs to the window it blocks, so
// that window managers and compositors keep it above that window, and the keyboard cannot stay
// on a window it blocks.
#include <functional>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "program_windows_fixture.h"
#include "raised_warning.h"

using namespace tarvelo::test;

namespace {

// What a row opens: `modal` over `blocked`, as the program's handlers open it; "warning" is the
// message box that Cels raises for a text that is not a number.
using ModalCheck = std::function<void(QWidget& modal, QWidget& blocked)>;

void closeByItsButton(QWidget& window) {
    const QString button = toQString(closingButtonOf(window.objectName().toStdString()).name);
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

void runOver(ProgramWindows& windows, const QString& blocked, const QString& modal,
             const ModalCheck& check) {
    if (modal == QLatin1String("warning")) {
        QCOMPARE(blocked, QString("Cels"));
        lookAtWarning(
            windows, [](QWidget&) {},
            [&](QMessageBox& box, QWidget& window) { check(box, window); });
        return;
    }
    if (blocked == QLatin1String("tarvelo")) {
        QVERIFY(windows.runModal(modal, [&](QWidget& window) {
            check(window, *windows.selection());
            closeByItsButton(window);
        }));
        return;
    }
    QVERIFY(windows.runModal(blocked, [&](QWidget& below) {
        QVERIFY(windows.runModal(modal, [&](QWidget& window) {
            check(window, below);
            closeByItsButton(window);
        }));
        closeByItsButton(below);
    }));
}

}  // namespace

class ModalDesktopTest : public ProgramWindowsFixture {
    Q_OBJECT

    static void addModalRows() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("modal");
        QTest::newRow("Inch over tarvelo") << "tarvelo" << "Inch";
        QTest::newRow("Cels over tarvelo") << "tarvelo" << "Cels";
        QTest::newRow("comngsoon over tarvelo") << "tarvelo" << "comngsoon";
        QTest::newRow("convabout over Ton") << "Ton" << "convabout";
        QTest::newRow("warning over Cels") << "Cels" << "warning";
    }

private slots:
    void modalWindowBelongsToTheWindowItBlocks_data() { addModalRows(); }

    void modalWindowBelongsToTheWindowItBlocks() {
        QFETCH(QString, blocked);
        QFETCH(QString, modal);
        runOver(windows(), blocked, modal, [](QWidget& window, QWidget& below) {
            QVERIFY(window.windowHandle() != nullptr);
            QCOMPARE(window.windowHandle()->transientParent(), below.windowHandle());
            // A window of its own in the widget tree all the same: nothing of the blocked
            // window's is handed down to it.
            if (qobject_cast<QMessageBox*>(&window) == nullptr) {
                QVERIFY(window.parentWidget() == nullptr);
            }
        });
    }

    // What the window manager does on a click on the blocked window, or when the modal one is
    // minimized: it gives the blocked window the keyboard.
    void keyboardGoesBackToTheModalWindow_data() { addModalRows(); }

    void keyboardGoesBackToTheModalWindow() {
        QFETCH(QString, blocked);
        QFETCH(QString, modal);
        runOver(windows(), blocked, modal, [](QWidget& window, QWidget& below) {
            below.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QCOMPARE(QGuiApplication::focusWindow(), window.windowHandle());
        });
    }

    void minimizedModalWindowComesBackWhenTheBlockedOneIsActivated_data() { addModalRows(); }

    void minimizedModalWindowComesBackWhenTheBlockedOneIsActivated() {
        QFETCH(QString, blocked);
        QFETCH(QString, modal);
        runOver(windows(), blocked, modal, [](QWidget& window, QWidget& below) {
            window.showMinimized();
            below.activateWindow();
            QTRY_VERIFY(!window.isMinimized());
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QVERIFY(window.isVisible());
        });
    }
};

TARVELO_WINDOW_TEST_MAIN(ModalDesktopTest)
#include "modal_desktop_test.moc"
