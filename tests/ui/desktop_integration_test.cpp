// How the windows sit on the desktop: the warning box's icon, width and place, the layout
// direction, and the sizes of the window icon.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <tarvelo/ui/title_width.h>

#include "program_windows.h"
#include "raised_warning.h"

using tarvelo::test::lookAtWarning;
using tarvelo::test::ProgramWindows;

namespace {

QImage pictureOf(QWidget& window) {
    return window.grab().toImage();
}

}  // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }

    void warningCarriesTheProgramIcon() {
        ProgramWindows windows;
        const QIcon programIcon = windows.selection()->windowIcon();
        QVERIFY(!programIcon.isNull());
        lookAtWarning(
            windows, [](QWidget&) {},
            [&](QMessageBox& box, QWidget&) {
                QCOMPARE(box.windowIcon().cacheKey(), programIcon.cacheKey());
            });
    }

    // Where Qt draws the title bar, a box only as wide as its prompt cut its title short.
    void warningIsWideEnoughForItsTitle() {
        ProgramWindows windows;
        lookAtWarning(
            windows, [](QWidget&) {},
            [](QMessageBox& box, QWidget&) {
                QCOMPARE(box.windowTitle(), QStringLiteral("Tarvelo Error"));
                QVERIFY2(
                    box.width() >= tarvelo::ui::widthShowingTitle(box.font(), box.windowTitle()),
                    qPrintable(QString::number(box.width())));
            });
    }

    // The warning comes up over the window that raised it, wherever that window is.
    void warningIsCentredOnTheWindowThatRaisedIt() {
        ProgramWindows windows;
        lookAtWarning(
            windows,
            [](QWidget& window) {
                const QRect area = window.screen()->availableGeometry();
                window.move(area.topLeft() + QPoint{10, 10});
                QTRY_COMPARE(window.pos(), area.topLeft() + QPoint(10, 10));
            },
            [](QMessageBox& box, QWidget& window) { tarvelo::test::verifyCentredOn(box, window); });
    }

    // The window icon holds the theme's larger sizes up to 128 pixels, so that a task bar or
    // Alt+Tab at twice the scale draws the 64 pixel picture rather than the 32 pixel one scaled
    // up; nothing larger, which X11 would be sent for every window shown.
    void windowIconHoldsTheLargerSizes() {
#ifndef TARVELO_THEME_ICON_SIZES
        QSKIP("this build renders no larger icon sizes");
#else
        ProgramWindows windows;
        const QIcon icon = windows.selection()->windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int side : {16, 32, 48, 64, 128}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        }
        for (const QSize& size : sizes) {
            QVERIFY2(size.width() <= 128, qPrintable(QString::number(size.width())));
        }
        // Every larger size is the theme's own PNG file, pixel for pixel, and twice the scale
        // draws the 64 pixel one.
        const auto themeFile = [](int side) {
            return QStringLiteral("%1/%2x%2/%3.png")
                .arg(QStringLiteral(TARVELO_THEME_ICON_FOLDER))
                .arg(side)
                .arg(QStringLiteral(TARVELO_APPLICATION_ID));
        };
        for (const int side : {24, 48, 64, 128}) {
            const QImage rendered = QImage(themeFile(side)).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!rendered.isNull(), qPrintable(themeFile(side)));
            QCOMPARE(icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32),
                     rendered);
        }
        const QImage rendered64 = QImage(themeFile(64)).convertToFormat(QImage::Format_ARGB32);
        const QPixmap twice = icon.pixmap(QSize(32, 32), 2.0);
        QCOMPARE(twice.size(), QSize(64, 64));
        QImage drawn = twice.toImage().convertToFormat(QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, rendered64);
#endif
    }

    // Under -reverse (which sets the application's direction before any window exists) every
    // window looks exactly as it does left to right.
    void windowsKeepLeftToRight_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"tarvelo", "Inch", "Cels", "convabout"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

    void windowsKeepLeftToRight() {
        QFETCH(QString, window);
        const auto picture = [&](Qt::LayoutDirection direction) {
            QApplication::setLayoutDirection(direction);
            ProgramWindows windows;
            QImage image;
            if (window == QLatin1String("tarvelo")) {
                QTest::qWait(50);
                image = pictureOf(*windows.selection());
            } else {
                windows.inspect(window, [&](QWidget& shown) { image = pictureOf(shown); });
            }
            return image;
        };
        const QImage leftToRight = picture(Qt::LeftToRight);
        const QImage reversed = picture(Qt::RightToLeft);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(!leftToRight.isNull());
        QCOMPARE(reversed, leftToRight);
    }
};

TARVELO_WINDOW_TEST_MAIN(DesktopIntegrationTest)
#include "desktop_integration_test.moc"
