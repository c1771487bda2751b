// Placeholder until the converter windows land.
#include "windows.h"
namespace tarvelo::windows {
std::span<const ui::WindowDefinition> converterWindows() { return {}; }
}  // namespace tarvelo::windows
