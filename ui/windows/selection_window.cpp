// Placeholder until the selection window lands.
#include "windows.h"
namespace tarvelo::windows {
namespace {
constexpr ui::WindowDesign design{.name = "tarvelo", .caption = "Tarvelo"};
}
const ui::WindowDefinition selectionWindow{.design = &design, .handlers = {}};
}  // namespace tarvelo::windows
