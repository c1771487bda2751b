// Windows stay on the screen: the arithmetic that keeps a frame inside the available area, and
// the program's placed windows on a screen too small for their designed positions (a 512 x 384
// offscreen screen with frames, set up by the test's CMake entry, the logical size of
// 1024 x 768 at twice the scale).
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <tarvelo/ui/screen_fit.h>

#include "program_windows.h"

using tarvelo::test::ProgramWindows;

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.width() <= 512 && screen.height() <= 384,
                 "the test needs its small screen (QT_QPA_PLATFORM=offscreen:configfile=...)");
    }

    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }

    void frameMovesTheLeastDistanceInside_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen{0, 0, 1024, 768};
        QTest::newRow("fits: stays") << QRect(100, 100, 400, 300) << screen << QPoint(100, 100);
        QTest::newRow("touches the right and bottom edges: stays")
            << QRect(624, 468, 400, 300) << screen << QPoint(624, 468);
        QTest::newRow("fills the area exactly: stays") << screen << screen << QPoint(0, 0);
        QTest::newRow("past the right edge: moved left only")
            << QRect(199, 236, 962, 300) << screen << QPoint(62, 236);
        QTest::newRow("past the bottom edge: moved up only")
            << QRect(100, 500, 400, 300) << screen << QPoint(100, 468);
        QTest::newRow("past both: moved up and left")
            << QRect(199, 236, 962, 623) << screen << QPoint(62, 145);
        QTest::newRow("before the left and top edges: moved right and down")
            << QRect(-30, -10, 400, 300) << screen << QPoint(0, 0);
        QTest::newRow("wider than the area: at its left edge, height kept")
            << QRect(50, 60, 1100, 300) << screen << QPoint(0, 60);
        QTest::newRow("taller than the area: at its top edge")
            << QRect(50, 60, 300, 800) << screen << QPoint(50, 0);
        QTest::newRow("larger both ways: at the area's top-left corner")
            << QRect(300, 200, 1100, 800) << screen << QPoint(0, 0);
        QTest::newRow("area below a top panel")
            << QRect(100, 10, 400, 300) << QRect(0, 32, 1024, 736) << QPoint(100, 32);
        QTest::newRow("area of a second screen to the right")
            << QRect(1900, 900, 400, 300) << QRect(1024, 0, 1280, 1024) << QPoint(1900, 724);
        QTest::newRow("before a second screen's left edge")
            << QRect(1000, 100, 400, 300) << QRect(1024, 0, 1280, 1024) << QPoint(1024, 100);
        QTest::newRow("larger than a second screen: its corner")
            << QRect(1000, 100, 1400, 1100) << QRect(1024, 0, 1280, 1024) << QPoint(1024, 0);
    }

    void frameMovesTheLeastDistanceInside() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, topLeft);
        QCOMPARE(tarvelo::ui::topLeftInside(frame, area), topLeft);
    }

    // Inside the area on each axis where the frame fits it, and at the area's start on an axis
    // where the frame is larger.
    static bool liesOn(const QRect& frame, const QRect& area) {
        const auto axis = [](int start, int length, int areaStart, int areaLength) {
            return length > areaLength
                       ? start == areaStart
                       : start >= areaStart && start + length <= areaStart + areaLength;
        };
        return axis(frame.x(), frame.width(), area.x(), area.width()) &&
               axis(frame.y(), frame.height(), area.y(), area.height());
    }

    // Every placed window, title bar and borders included, and so every control in it, lies
    // within the small screen once the window is shown.
    void placedWindowsOpenWhollyOnASmallScreen_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("tarvelo") << "tarvelo";
        QTest::newRow("Yard") << "Yard";
        QTest::newRow("Cels") << "Cels";
        QTest::newRow("convabout") << "convabout";
    }

    void placedWindowsOpenWhollyOnASmallScreen() {
        QFETCH(QString, window);
        ProgramWindows windows;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto check = [&](QWidget& shown) {
            // The frame, once the window system has drawn it, settles the place. Waits well
            // within the watchdog that closes a window left open.
            const QPointer<QWidget> guard{&shown};
            static_cast<void>(QTest::qWaitFor(
                [&] { return guard && liesOn(shown.frameGeometry(), area); }, 1000));
            QVERIFY(guard);
            const QRect frame = shown.frameGeometry();
            QVERIFY2(liesOn(frame, area), qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(frame.width())
                                                          .arg(frame.height())));
            QVERIFY(shown.frameGeometry() != shown.geometry());
            if (!area.contains(frame)) {
                // Larger than the screen (another system's fonts make it so): placed at the
                // area's corner, and then not every control can be on screen.
                return;
            }
            for (const QWidget* control : shown.findChildren<QWidget*>()) {
                if (control->objectName().isEmpty() || !control->isVisibleTo(&shown)) {
                    continue;
                }
                const QRect onScreen{control->mapToGlobal(QPoint{0, 0}), control->size()};
                QVERIFY2(area.contains(onScreen), qPrintable(control->objectName()));
            }
        };
        if (window == "tarvelo") {
            QVERIFY(QTest::qWaitForWindowExposed(windows.selection()));
            check(*windows.selection());
        } else {
            QVERIFY(windows.inspect(window, check));
        }
    }
};

TARVELO_WINDOW_TEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
