// Twips to device-independent pixels: 15 twips to a pixel, times one uniform factor that makes
// room for the running font. Qt's high-DPI scaling turns those pixels into device pixels.
#pragma once

#include <cmath>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <tarvelo/ui/window_design.h>

namespace tarvelo::ui {

inline constexpr double twipsPerPixel = 15.0;

class TwipsScale {
public:
    explicit TwipsScale(double factor = 1.0) : pixelsPerTwip_(factor / twipsPerPixel) {}

    double pixelsPerTwip() const { return pixelsPerTwip_; }

    int toPixels(int twips) const {
        return static_cast<int>(std::lround(static_cast<double>(twips) * pixelsPerTwip_));
    }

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
