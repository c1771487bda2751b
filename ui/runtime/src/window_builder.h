// Builds a window afresh from its design: every widget named after its design name, at its
// twips geometry, with tab order, label buddies, menu bar, icon and fixed size.
#pragma once

#include <tarvelo/ui/twips_scale.h>
#include <tarvelo/ui/window_operations.h>

#include "designed_window.h"
#include "window_icons.h"

namespace tarvelo::ui {

// The caller owns the returned window; it is not shown yet.
DesignedWindow* buildWindow(const WindowDefinition& definition, const TwipsScale& scale,
                            WindowIcons& icons);

// Sets the size of a built window and the place of each of its controls from their twips:
// at building, and again should the scale change.
void layOutWindow(DesignedWindow& window, const TwipsScale& scale);

}  // namespace tarvelo::ui
