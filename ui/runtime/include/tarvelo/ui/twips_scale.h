// Designed places in pixels: the rounding of twips.h applied to Qt's points and rectangles.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <tarvelo/ui/twips.h>
#include <tarvelo/ui/window_design.h>

namespace tarvelo::ui {

class TwipsScale {
public:
    explicit TwipsScale(double factor = 1.0) : pixelsPerTwip_(factor / twipsPerPixel) {}

    // The scale a running Runtime reports, taken as it is, so that no division rounds it anew.
    static TwipsScale ofPixelsPerTwip(double pixelsPerTwip) {
        TwipsScale scale;
        scale.pixelsPerTwip_ = pixelsPerTwip;
        return scale;
    }

    double pixelsPerTwip() const { return pixelsPerTwip_; }

    int toPixels(int twips) const { return twipsToPixels(twips, pixelsPerTwip_); }

    // Rounds the edges rather than the size, so that controls which touch in twips still touch
    // in pixels.
    QRect toPixels(int left, int top, int width, int height) const {
        const QPoint topLeft{toPixels(left), toPixels(top)};
        const QPoint bottomRight{toPixels(left + width), toPixels(top + height)};
        return {topLeft, QSize{bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()}};
    }

    QRect toPixels(const ControlDesign& control) const {
        return toPixels(control.left, control.top, control.width, control.height);
    }

    QPoint toPixels(ScreenPosition position) const {
        return {toPixels(position.left), toPixels(position.top)};
    }

private:
    double pixelsPerTwip_;
};

}  // namespace tarvelo::ui
