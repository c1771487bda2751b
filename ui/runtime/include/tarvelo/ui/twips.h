// Twips to device-independent pixels: 15 twips to a pixel at 96 dpi, times one uniform factor
// that makes room for the running font; Qt's high-DPI scaling turns those pixels into device
// pixels. The one rounding of the program: what places a designed control and what looks for it
// (tests, benchmarks) round here. Standard library only, for programs without Qt.
#pragma once

#include <cmath>

namespace tarvelo::ui {

inline constexpr double twipsPerPixel = 15.0;

// One length, or one edge of a rectangle, to the nearest pixel.
inline int twipsToPixels(int twips, double pixelsPerTwip) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * pixelsPerTwip));
}

}  // namespace tarvelo::ui
