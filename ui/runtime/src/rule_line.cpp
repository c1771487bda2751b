#include "rule_line.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace tarvelo::ui {

RuleLine::RuleLine(Shape shape, QWidget* parent) : QFrame(parent) {
    setFrameShape(shape);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

int RuleLine::thicknessAt(qreal devicePixelRatio) {
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

void RuleLine::paintEvent(QPaintEvent* /*event*/) {
    const qreal ratio = devicePixelRatioF();
    const int thickness = thicknessAt(ratio);
    QPainter painter(this);
    // In device pixels from here on, so that the line fills whole ones.
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const int length =
        static_cast<int>(std::ceil((frameShape() == QFrame::VLine ? height() : width()) * ratio));
    const int across = static_cast<int>(std::lround(
        ((frameShape() == QFrame::VLine ? width() : height()) * ratio - thickness) / 2.0));
    // The colour Qt's plain line frame draws in.
    const QColor colour = palette().color(foregroundRole());
    if (frameShape() == QFrame::VLine) {
        painter.fillRect(across, 0, thickness, length, colour);
    } else {
        painter.fillRect(0, across, length, thickness, colour);
    }
}

}  // namespace tarvelo::ui
