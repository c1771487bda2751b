// The Coming Soon window: two announced features between two flag maps, and one OK button.
#include <string_view>

#include "pictures/pictures.h"
#include "window_definitions.h"

namespace tarvelo::windows {
namespace {

using enum ui::ControlKind;

// clang-format off
constexpr ui::ControlDesign controls[] = {
    {.kind = Label,      .name = "Label1",   .caption = "Coming Soon:",                                .left = 240,  .top = 120,  .width = 1095, .height = 255, .tabIndex = 0},
    {.kind = Label,      .name = "Label3",   .caption = "American Units to British Unit Conversion.", .left = 720,  .top = 480,  .width = 3015, .height = 255, .tabIndex = 1},
    {.kind = Label,      .name = "Label4",   .caption = "Increased conversion accuracy.",             .left = 720,  .top = 960,  .width = 2295, .height = 255, .tabIndex = 2},
    {.kind = PushButton, .name = "Command1", .caption = "OK",                                          .left = 1440, .top = 1680, .width = 1335, .height = 375, .tabIndex = 3},
    {.kind = Image,      .name = "Image1",                                                             .left = 120,  .top = 360,  .width = 480,  .height = 480, .picture = &unitedStatesPicture},
    {.kind = Image,      .name = "Image2",                                                             .left = 3720, .top = 360,  .width = 480,  .height = 480, .picture = &greatBritainPicture},
};
// clang-format on

// No placement: the window system puts it where it puts a new window.
constexpr ui::WindowDesign design{
    .name = "comngsoon",
    .caption = "Coming Soon!",
    .icon = &comingSoonIcon,
    .width = 4305,
    .height = 2145,
    .controls = controls,
};

void Command1_Click(ui::WindowOperations& window, std::string_view /*control*/) {
    window.unloadWindow();
}

constexpr ui::HandlerBinding handlers[] = {
    {.control = "Command1", .handler = Command1_Click},
};

}  // namespace

const ui::WindowDefinition comingSoonWindow{.design = &design, .handlers = handlers};

}  // namespace tarvelo::windows
