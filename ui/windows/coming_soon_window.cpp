// Placeholder until the Coming Soon window lands.
#include "windows.h"
namespace tarvelo::windows {
namespace {
constexpr ui::WindowDesign design{.name = "comngsoon", .caption = "Coming Soon!"};
}
const ui::WindowDefinition comingSoonWindow{.design = &design, .handlers = {}};
}  // namespace tarvelo::windows
