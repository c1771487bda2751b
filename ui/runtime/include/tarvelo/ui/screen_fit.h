// Keeping a window's frame on the screen: a designed screen position times the scale can put
// part of the window beyond a small or high-dpi screen, cutting off its controls.
#pragma once

#include <QPoint>
#include <QRect>

namespace tarvelo::ui {

// The start of a span of `length` that lies within [areaStart, areaStart + areaLength) and is
// nearest to `start`; `areaStart` when the span is longer than the area.
//   (100, 50, 0, 400) -> 100    (380, 50, 0, 400) -> 350    (-20, 50, 0, 400) -> 0
//   (100, 500, 0, 400) -> 0
constexpr int nearestStartInside(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength || start < areaStart) {
        return areaStart;
    }
    const int lastStart = areaStart + areaLength - length;
    return start > lastStart ? lastStart : start;
}

// The top-left corner that puts `frame` inside `area` with the least move: unchanged when it
// fits; along an axis where the frame is larger than the area, at the area's start.
//   frame 100,100 400x300 in 0,0 1024x768 -> 100,100
//   frame 199,236 962x623 in 0,0 1024x768 -> 62,145
//   frame 50,50 1200x300 in 0,0 1024x768 -> 0,50
constexpr QPoint topLeftInside(const QRect& frame, const QRect& area) {
    return {nearestStartInside(frame.x(), frame.width(), area.x(), area.width()),
            nearestStartInside(frame.y(), frame.height(), area.y(), area.height())};
}

}  // namespace tarvelo::ui
