// The About window: the program's name and version above a rule, and one OK button.
#include <algorithm>
#include <array>
#include <string_view>

#include <tarvelo/version.h>

#include "pictures/pictures.h"
#include "window_definitions.h"

namespace tarvelo::windows {
namespace {

using enum ui::ControlKind;

// "Tarvelo version 1.01.0005", joined at compile time from the one definition of the version.
constexpr std::string_view versionWord = " version ";
constexpr auto versionLineText = [] {
    std::array<char, programName.size() + versionWord.size() + versionText.size()> text{};
    auto end = std::copy(programName.begin(), programName.end(), text.begin());
    end = std::copy(versionWord.begin(), versionWord.end(), end);
    std::copy(versionText.begin(), versionText.end(), end);
    return text;
}();
constexpr std::string_view versionLine{versionLineText.data(), versionLineText.size()};

// clang-format off
constexpr ui::ControlDesign controls[] = {
    {.kind = Label,      .name = "Label1", .caption = versionLine, .left = 960,  .top = 720,  .width = 3495, .height = 375, .tabIndex = 0, .wordWrap = true},
    {.kind = PushButton, .name = "ok",     .caption = "&OK",       .left = 1560, .top = 1680, .width = 2175, .height = 495, .tabIndex = 1, .defaultButton = true},
    {.kind = Line,       .name = "Line1",                          .left = 0,    .top = 1560, .width = 5400, .height = 0},
};
// clang-format on

constexpr ui::WindowDesign design{
    .name = "convabout",
    .caption = "About",
    .icon = &aboutIcon,
    .width = 5400,
    .height = 2310,
    .placement = ui::ScreenPosition{.left = 1545, .top = 1500},
    .controls = controls,
};

void ok_Click(ui::WindowOperations& window, std::string_view /*control*/) {
    window.unloadWindow();
}

constexpr ui::HandlerBinding handlers[] = {
    {.control = "ok", .handler = ok_Click},
};

}  // namespace

const ui::WindowDefinition aboutWindow{.design = &design, .handlers = handlers};

}  // namespace tarvelo::windows
