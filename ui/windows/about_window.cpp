// Placeholder until the About window lands.
#include "windows.h"
namespace tarvelo::windows {
namespace {
constexpr ui::WindowDesign design{.name = "convabout", .caption = "About"};
}
const ui::WindowDefinition aboutWindow{.design = &design, .handlers = {}};
}  // namespace tarvelo::windows
