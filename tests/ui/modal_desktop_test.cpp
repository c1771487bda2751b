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
        // clang-format off
        QTest::newRow("Inch over tarvelo") << "tarvelo" << "Inch";
        QTest::newRow("Cels over tarvelo") << "tarvelo" << "Cels";
        QTest::newRow("comngsoon over tarvelo") << "tarvelo" << "comngsoon";
        QTest::newRow("convabout over Ton") << "Ton" << "convabout";
        QTest::newRow("warning over Cels") << "Cels" << "warning";
        // clang-format on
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
            // The window system's answer comes through the event loop: until then the modal
            // window is still the active one.
            QCoreApplication::processEvents();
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
            QCoreApplication::processEvents();
            QTRY_VERIFY(!window.isMinimized());
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QVERIFY(window.isVisible());
        });
    }

    // What the window system does when the user chooses maximize or full screen, from its own
    // title bar, from the one Qt draws, or by a shortcut.
    void maximizeOrFullScreenIsTakenBackAtOnce_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("modal");
        QTest::addColumn<Qt::WindowState>("state");
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
            const char* stateName = state == Qt::WindowMaximized ? "maximized" : "full screen";
            // clang-format off
            QTest::addRow("Inch %s", stateName) << "tarvelo" << "Inch" << state;
            QTest::addRow("convabout %s", stateName) << "Ton" << "convabout" << state;
            QTest::addRow("warning %s", stateName) << "Cels" << "warning" << state;
            // clang-format on
        }
    }

    void maximizeOrFullScreenIsTakenBackAtOnce() {
        QFETCH(QString, blocked);
        QFETCH(QString, modal);
        QFETCH(Qt::WindowState, state);
        runOver(windows(), blocked, modal, [&](QWidget& window, QWidget&) {
            const QSize designed = window.size();
            window.windowHandle()->setWindowStates(state);
            // Within the call: the window never holds the state for the window system to act on.
            QCOMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
            QCOMPARE(window.windowState(), Qt::WindowNoState);
            QCOMPARE(window.size(), designed);
            QVERIFY(window.isVisible());
        });
    }

    void warningComesBackToItsNormalState_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimized") << Qt::WindowMinimized;
        QTest::newRow("maximized") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    // As the window manager sets it, through the widget, and then the box still answers Enter.
    void warningComesBackToItsNormalState() {
        QFETCH(Qt::WindowState, state);
        runOver(windows(), "Cels", "warning", [&](QWidget& box, QWidget&) {
            const QSize designed = box.size();
            box.setWindowState(state);
            QTRY_COMPARE(box.windowState(), Qt::WindowNoState);
            QTRY_COMPARE(QApplication::activeWindow(), &box);
            QVERIFY(box.isVisible());
            QCOMPARE(box.size(), designed);
            QCOMPARE(QApplication::activeModalWidget(), &box);
        });
    }
};

TARVELO_WINDOW_TEST_MAIN(ModalDesktopTest)
#include "modal_desktop_test.moc"
