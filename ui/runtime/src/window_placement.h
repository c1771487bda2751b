// Where a window with a designed screen position opens: there, when its whole frame (title bar
// and borders included) fits the available area of the screen; else the least distance away
// that puts the frame inside that area. Windows without one are left to the window system.
#pragma once

#include <QMargins>

#include <tarvelo/ui/twips_scale.h>

#include "designed_window.h"

namespace tarvelo::ui {

// Places `window`, whose frame adds `frame` around it. Before the first showing the window
// system has told nothing of the frame yet; the caller passes its best guess (the frame of a
// window shown earlier, or none) and calls this again with the real one once the window is
// drawn. Moves the window only when that changes its place.
void placeWindow(DesignedWindow& window, const TwipsScale& scale, const QMargins& frame);

// After a shown window has moved to another monitor: its designed size again, at that monitor's
// scale, and its frame moved the least distance that puts it inside that monitor's available
// area. Qt's X11 platform keeps a window's size in device pixels when the scale changes, which
// cut off the right and bottom of a fixed-size window on a monitor of a larger scale.
void keepWindowOnItsMonitor(DesignedWindow& window);

// The frame the window system has put around a shown window; none where it draws no frame.
QMargins frameOf(const DesignedWindow& window);

}  // namespace tarvelo::ui
