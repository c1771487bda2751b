// Every window of the program, for the runtime to load by name.
#pragma once

#include <span>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::windows {

// tarvelo, the eight converter windows, convabout and comngsoon.
std::span<const ui::WindowDefinition> windowCatalog();

}  // namespace tarvelo::windows
