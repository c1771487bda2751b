// Two monitors side by side (an offscreen pair set up by the test's CMake entry): the windows
// open on the monitor of the window the user works in, at their designed place there, and the
// warning comes up over the window that raised it.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "program_windows.h"
#include "raised_warning.h"

using tarvelo::test::ProgramWindows;

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// Moves tarvelo onto `screen`, keeping its place relative to the monitor's corner, and makes it
// the active window again.
void moveSelectionTo(QWidget& selection, QScreen& screen) {
    const QPoint offset = selection.pos() - selection.screen()->geometry().topLeft();
    selection.move(screen.geometry().topLeft() + offset);
    QTRY_COMPARE(selection.screen(), &screen);
    selection.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection));
}

// Where `name` opens from tarvelo, relative to the corner of the monitor it opens on.
struct Opened {
    QString screen;
    QPoint offset;
};

Opened openFromSelection(ProgramWindows& windows, const QString& name) {
    Opened opened;
    windows.inspect(name, [&](QWidget& window) {
        opened.screen = window.screen()->name();
        opened.offset = window.pos() - window.screen()->geometry().topLeft();
    });
    return opened;
}

}  // namespace

class TwoMonitorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(screenNamed("left") != nullptr && screenNamed("right") != nullptr,
                 "the test needs its two screens (QT_QPA_PLATFORM=offscreen:configfile=...)");
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("left"));
    }

    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }

    // The windows with a designed position; Inch and Coming Soon are placed by the window system.
    void windowsOpenOnTheMonitorOfTheActiveWindow_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"Yard", "Cels", "Ton", "convabout"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

    void windowsOpenOnTheMonitorOfTheActiveWindow() {
        QFETCH(QString, window);
        ProgramWindows windows;
        QWidget& selection = *windows.selection();
        QVERIFY(QTest::qWaitForWindowActive(&selection));
        QCOMPARE(selection.screen()->name(), QStringLiteral("left"));
        const Opened onLeft = openFromSelection(windows, window);
        QCOMPARE(onLeft.screen, QStringLiteral("left"));

        moveSelectionTo(selection, *screenNamed("right"));
        const Opened onRight = openFromSelection(windows, window);
        QCOMPARE(onRight.screen, QStringLiteral("right"));
        QCOMPARE(onRight.offset, onLeft.offset);
    }

    void warningComesUpOverTheConverterOnTheRight() {
        ProgramWindows windows;
        QWidget& selection = *windows.selection();
        QVERIFY(QTest::qWaitForWindowActive(&selection));
        moveSelectionTo(selection, *screenNamed("right"));
        tarvelo::test::lookAtWarning(
            windows,
            [](QWidget& window) { QCOMPARE(window.screen()->name(), QStringLiteral("right")); },
            [](QMessageBox& box, QWidget& window) {
                QCOMPARE(box.screen()->name(), QStringLiteral("right"));
                tarvelo::test::verifyCentredOn(box, window);
            });
    }
};

TARVELO_WINDOW_TEST_MAIN(TwoMonitorsTest)
#include "two_monitors_test.moc"
