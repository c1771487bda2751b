// The windows of the program, one definition each; window_catalog.cpp gathers them.
#pragma once

#include <array>

#include <tarvelo/ui/window_operations.h>

#include "converter_window_spec.h"

namespace tarvelo::windows {

extern const ui::WindowDefinition selectionWindow;   // tarvelo
extern const ui::WindowDefinition aboutWindow;       // convabout
extern const ui::WindowDefinition comingSoonWindow;  // comngsoon
// Inch, Yard, Mile, Gallon, Ounce, Pound, Ton, Cels: one for each row of converterWindowSpecs,
// in its order.
using ConverterWindowDefinitions = std::array<ui::WindowDefinition, converterWindowSpecs.size()>;
const ConverterWindowDefinitions& converterWindows();

}  // namespace tarvelo::windows
