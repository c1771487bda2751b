// The windows of the program, one definition each; window_catalog.cpp gathers them.
#pragma once

#include <span>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::windows {

extern const ui::WindowDefinition selectionWindow;   // tarvelo
extern const ui::WindowDefinition aboutWindow;       // convabout
extern const ui::WindowDefinition comingSoonWindow;  // comngsoon
// Inch, Yard, Mile, Gallon, Ounce, Pound, Ton, Cels, in that order.
std::span<const ui::WindowDefinition> converterWindows();

}  // namespace tarvelo::windows
