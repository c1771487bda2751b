// The pictures compiled into the program, each drawn at 32 x 32 and at 16 x 16 pixels in the
// sixteen colours of a classic desktop palette.
#pragma once

#include <tarvelo/ui/window_design.h>

namespace tarvelo::windows {

// Two yellow rulers crossing on a light-grey ground: the icon of tarvelo and the converters.
extern const ui::Picture rulersIcon;
// A yellow disc with a black exclamation mark: the icon of convabout.
extern const ui::Picture aboutIcon;
// A white speech balloon holding a blue "i": the icon of comngsoon.
extern const ui::Picture comingSoonIcon;
// Outline maps filled with their flags, shown side by side in comngsoon.
extern const ui::Picture unitedStatesPicture;
extern const ui::Picture greatBritainPicture;

}  // namespace tarvelo::windows
