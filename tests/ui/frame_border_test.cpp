// tarvelo's frame draws its caption on its top border line, as a classic group box does, so that
// every option lies inside the border where the design puts it. The border is found in the
// frame's own drawing (without its options), whatever the style draws it with.
#include <QGroupBox>
#include <QImage>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>

#include "program_windows.h"

namespace {

using tarvelo::test::ProgramWindows;

// The frame's border as drawn: the outermost pixel row or column of each of its four lines.
struct DrawnBorder {
    int top = -1;
    int left = -1;
    int right = -1;
    int bottom = -1;
};

// The first position from `start` in steps of `step` along a line of pixels whose colour differs
// from the one at `start`; -1 if there is none.
int firstChange(const QImage& image, QPoint start, QPoint step) {
    const QRgb background = image.pixel(start);
    for (QPoint at = start + step; image.rect().contains(at); at += step) {
        if (image.pixel(at) != background) {
            return step.x() != 0 ? at.x() : at.y();
        }
    }
    return -1;
}

DrawnBorder findBorder(const QImage& drawn) {
    const int w = drawn.width();
    const int h = drawn.height();
    // Near the right end for the top line, clear of the caption on the left.
    return {.top = firstChange(drawn, {w - 12, 0}, {0, 1}),
            .left = firstChange(drawn, {0, h / 2}, {1, 0}),
            .right = firstChange(drawn, {w - 1, h / 2}, {-1, 0}),
            .bottom = firstChange(drawn, {w / 2, h - 1}, {0, -1})};
}

// Whether any pixel in the rows from `firstRow` to `lastRow`, over the columns where the top
// line is broken off, differs from the background above the line.
bool captionInRows(const QImage& drawn, const DrawnBorder& border, int firstRow, int lastRow) {
    const QRgb background = drawn.pixel(border.left, 0);
    for (int column = border.left; column <= border.right; ++column) {
        if (drawn.pixel(column, border.top) != background) {
            continue;
        }
        for (int row = std::max(firstRow, 0); row <= std::min(lastRow, drawn.height() - 1); ++row) {
            if (drawn.pixel(column, row) != background) {
                return true;
            }
        }
    }
    return false;
}

// The application's style, counting how often it is asked to draw a group box's frame.
class FrameCountingStyle : public QProxyStyle {
public:
    FrameCountingStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            ++frameDrawings;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable int frameDrawings = 0;
};

}  // namespace

class FrameBorderTest : public QObject {
    Q_OBJECT

private slots:
    void captionSitsOnTheBorderAndOptionsInside();
    void paintingDrawsTheFrameOnceAndMeasuresItOnlyOnChange();
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }
};

void FrameBorderTest::captionSitsOnTheBorderAndOptionsInside() {
    ProgramWindows program;
    QWidget* selection = program.selection();
    QVERIFY(selection != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(selection));
    auto* frame = selection->findChild<QGroupBox*>("Frame1");
    QVERIFY(frame != nullptr);

    // The frame alone, drawn over the window's background, in its own pixels.
    QImage drawn(frame->size(), QImage::Format_RGB32);
    frame->render(&drawn, {}, {}, QWidget::DrawWindowBackground);
    const DrawnBorder border = findBorder(drawn);
    QVERIFY(border.top > 0 && border.left >= 0);
    QVERIFY(border.right > border.left && border.bottom > border.top);

    // The caption reaches above the top line and below it, in the gap the line leaves for it.
    const int captionHeight = frame->fontMetrics().height();
    QVERIFY2(captionInRows(drawn, border, 0, border.top - 1), "no caption above the line");
    QVERIFY2(captionInRows(drawn, border, border.top + 1, border.top + captionHeight),
             "no caption below the line");

    const auto options = frame->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 9);
    for (const QRadioButton* option : options) {
        const QRect place = option->geometry();
        const QString where = QStringLiteral("%1 at %2,%3 %4x%5, border %6 %7 %8 %9")
                                  .arg(option->text())
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height())
                                  .arg(border.left)
                                  .arg(border.top)
                                  .arg(border.right)
                                  .arg(border.bottom);
        QVERIFY2(place.top() > border.top && place.bottom() < border.bottom, qPrintable(where));
        QVERIFY2(place.left() > border.left && place.right() < border.right, qPrintable(where));
    }
}

// Where the style puts its line is measured once per style, font and device pixel ratio; a
// repaint draws the frame once and measures nothing.
void FrameBorderTest::paintingDrawsTheFrameOnceAndMeasuresItOnlyOnChange() {
    ProgramWindows program;
    auto* frame = program.selection()->findChild<QGroupBox*>("Frame1");
    QVERIFY(frame != nullptr);
    FrameCountingStyle style;
    frame->setStyle(&style);
    const auto restoreStyle = qScopeGuard([frame] { frame->setStyle(nullptr); });
    QImage drawn(frame->size(), QImage::Format_RGB32);
    const auto drawingsOfRenders = [&](int renders) {
        style.frameDrawings = 0;
        for (int render = 0; render < renders; ++render) {
            frame->render(&drawn);
        }
        return style.frameDrawings;
    };

    // A new style is measured once, at the first paint.
    QCOMPARE(drawingsOfRenders(4), 4 + 1);
    QCOMPARE(drawingsOfRenders(4), 4);
    QFont larger = frame->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    frame->setFont(larger);
    QCOMPARE(drawingsOfRenders(4), 4 + 1);
}

TARVELO_WINDOW_TEST_MAIN(FrameBorderTest)
#include "frame_border_test.moc"
