// About's rule is drawn solid, at least one device pixel thick, across its whole run at every
// device pixel ratio. Qt reads the scale once at start, so ctest runs this test once for each
// QT_SCALE_FACTOR (CMakeLists.txt), on the offscreen platform and in an X server; the window's
// pixels are read back from the X server where there is one.
#include <cmath>

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

#include "program_windows.h"

namespace {

using tarvelo::test::ProgramWindows;

// The rows of device pixels in `image`, between `firstRow` and `lastRow`, that have `colour` in
// every pixel from `firstColumn` to `lastColumn`.
int solidRows(const QImage& image, QColor colour, int firstRow, int lastRow, int firstColumn,
              int lastColumn) {
    int rows = 0;
    for (int row = std::max(firstRow, 0); row <= std::min(lastRow, image.height() - 1); ++row) {
        bool solid = true;
        for (int column = firstColumn; column <= lastColumn && solid; ++column) {
            solid = image.pixelColor(column, row).rgb() == colour.rgb();
        }
        rows += solid ? 1 : 0;
    }
    return rows;
}

}  // namespace

class RuleLineTest : public QObject {
    Q_OBJECT

private slots:
    void aboutRuleIsDrawnWhole();
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }
};

void RuleLineTest::aboutRuleIsDrawnWhole() {
    ProgramWindows program;
    const bool ran = program.inspect("convabout", [&](QWidget& window) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal ratio = window.devicePixelRatio();
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        if (!asked.isEmpty()) {
            QVERIFY2(std::abs(ratio - asked.toDouble()) < 1e-3, asked.constData());
        }
        const auto* rule = window.findChild<QFrame*>("Line1");
        QVERIFY(rule != nullptr);
        // In device pixels: what the X server shows, or else the window drawn as for the screen.
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        if (onX) {
            QTest::qWait(200);
        }
        const QImage shown =
            onX ? window.screen()->grabWindow(window.winId()).toImage() : window.grab().toImage();
        QVERIFY(std::abs(shown.width() - window.width() * ratio) < 1.0);

        const QRect place{rule->mapTo(&window, QPoint{0, 0}), rule->size()};
        const QColor colour = rule->palette().color(rule->foregroundRole());
        // The rule's run in device pixels, leaving out the pixel at each end that the edges'
        // rounding may share with its neighbours.
        const int firstColumn = static_cast<int>(std::ceil(place.left() * ratio)) + 1;
        const int lastColumn =
            std::min(static_cast<int>(std::floor((place.right() + 1) * ratio)), shown.width()) - 2;
        const int firstRow = static_cast<int>(std::floor(place.top() * ratio)) - 1;
        const int lastRow = static_cast<int>(std::ceil((place.bottom() + 1) * ratio));
        QVERIFY(lastColumn - firstColumn >= shown.width() - 4);
        const int rows = solidRows(shown, colour, firstRow, lastRow, firstColumn, lastColumn);
        QVERIFY2(rows >= 1, qPrintable(QStringLiteral("no solid row at ratio %1").arg(ratio)));
    });
    QVERIFY(ran);
}

TARVELO_WINDOW_TEST_MAIN(RuleLineTest)
#include "rule_line_test.moc"
