// A straight line (a horizontal or vertical rule), drawn solid and a whole number of device
// pixels thick at every device pixel ratio: at least one, and about one device-independent pixel
// (1 at ratios 1 to 1.49, 2 at 1.5 to 2.49, 3 at 2.5). Qt's line frame paints a line one
// device-independent pixel thick, which at fractional ratios falls between device pixels and
// is not drawn at all. The widget is a few pixels wider than the line across its run, so that it
// always covers whole device pixels; the line runs along its middle.
#pragma once

#include <QFrame>

class QPaintEvent;

namespace tarvelo::ui {

// Device-independent pixels the widget reaches out from the line on either side.
inline constexpr int ruleMargin = 1;

class RuleLine : public QFrame {
public:
    // Shape: QFrame::HLine or QFrame::VLine.
    RuleLine(Shape shape, QWidget* parent);

    // The device pixels the line covers across its run: 1.25 → 1, 1.5 → 2, 2.5 → 3.
    static int thicknessAt(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvelo::ui
