// tarvelo, the selection window: the program's first window, from which every other opens.
#include <array>

#include "pictures/pictures.h"
#include "window_handlers.h"
#include "window_definitions.h"

namespace tarvelo::windows {
namespace {

using enum ui::ControlKind;

// In tab order. The options sit inside Frame1, measured from its top-left corner; the frame
// makes them one exclusive group, and none is marked at design time.
// clang-format off
constexpr std::array<ui::ControlDesign, 11> controls{{
    {.kind = PushButton,   .name = "butexit", .caption = "Exit",                                      .left = 3960, .top =    0, .width = 1335, .height =  375, .tabIndex =  0},
    {.kind = Frame,        .name = "Frame1",  .caption = "Converter Type",                            .left =  600, .top =  480, .width = 4335, .height = 2295, .tabIndex =  1},
    {.kind = OptionButton, .name = "tons",    .caption = "Tons And Metric Tons",   .container = "Frame1", .left = 2280, .top =  840, .width = 1935, .height =  195, .tabIndex =  2},
    {.kind = OptionButton, .name = "pou",     .caption = "Pounds And Kilograms",   .container = "Frame1", .left = 2280, .top =  480, .width = 1935, .height =  255, .tabIndex =  3},
    {.kind = OptionButton, .name = "onc",     .caption = "Ounces And Grams",       .container = "Frame1", .left = 2280, .top =  120, .width = 1695, .height =  375, .tabIndex =  4},
    {.kind = OptionButton, .name = "gal",     .caption = "Gallons And Liters",     .container = "Frame1", .left =  240, .top = 1800, .width = 1935, .height =  315, .tabIndex =  5},
    {.kind = OptionButton, .name = "cel",     .caption = "Celsius And Fahrenheit", .container = "Frame1", .left =  240, .top = 1560, .width = 2055, .height =  255, .tabIndex =  6},
    {.kind = OptionButton, .name = "miles",   .caption = "Miles And Kilometers",   .container = "Frame1", .left =  240, .top = 1200, .width = 1815, .height =  375, .tabIndex =  7},
    {.kind = OptionButton, .name = "yrd",     .caption = "Yards And Meters",       .container = "Frame1", .left =  240, .top =  960, .width = 1575, .height =  255, .tabIndex =  8},
    {.kind = OptionButton, .name = "none",    .caption = "None",                   .container = "Frame1", .left =  240, .top =  240, .width =  735, .height =  375, .tabIndex =  9},
    {.kind = OptionButton, .name = "inches",  .caption = "Inches and Centimeters", .container = "Frame1", .left =  240, .top =  600, .width = 2055, .height =  375, .tabIndex = 10},
}};
// clang-format on

constexpr std::array<ui::MenuItemDesign, 1> fileItems{{
    {.name = "exit", .caption = "Exit"},
}};
constexpr std::array<ui::MenuItemDesign, 2> helpItems{{
    {.name = "cmngsn", .caption = "Coming Soon!"},
    {.name = "metabout", .caption = "About"},
}};
constexpr std::array<ui::MenuDesign, 2> menus{{
    {.name = "file", .caption = "File", .items = fileItems},
    {.name = "help", .caption = "Help", .items = helpItems},
}};

constexpr ui::WindowDesign design{.name = "tarvelo",
                                  .caption = "Tarvelo",
                                  .icon = &rulersIcon,
                                  .width = 5475,
                                  .height = 3090,
                                  .placement = ui::ScreenPosition{.left = 1140, .top = 1800},
                                  .controls = controls,
                                  .menus = menus};

// The handlers of tarvelo, each named after its control and the event. Each option opens its
// converter; "none" has no handler, so marking it opens nothing.
void inches_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Inch");
}
void yrd_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Yard");
}
void Miles_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Mile");
}
void cel_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Cels");
}
void gal_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Gallon");
}
void onc_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Ounce");
}
void pou_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Pound");
}
void tons_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("Ton");
}
void butexit_Click(ui::WindowOperations& window, std::string_view control) {
    exitClicked(window, control);
}
void exit_Click(ui::WindowOperations& window, std::string_view control) {
    exitClicked(window, control);
}
void cmngsn_Click(ui::WindowOperations& window, std::string_view) {
    window.showModal("comngsoon");
}
void metabout_Click(ui::WindowOperations& window, std::string_view control) {
    aboutClicked(window, control);
}

// clang-format off
constexpr std::array<ui::HandlerBinding, 12> handlers{{
    {.control = "inches",   .handler = inches_Click},
    {.control = "yrd",      .handler = yrd_Click},
    {.control = "Miles",    .handler = Miles_Click},  // serves the option "miles"
    {.control = "cel",      .handler = cel_Click},
    {.control = "gal",      .handler = gal_Click},
    {.control = "onc",      .handler = onc_Click},
    {.control = "pou",      .handler = pou_Click},
    {.control = "tons",     .handler = tons_Click},
    {.control = "butexit",  .handler = butexit_Click},
    {.control = "exit",     .handler = exit_Click},
    {.control = "cmngsn",   .handler = cmngsn_Click},
    {.control = "metabout", .handler = metabout_Click},
}};
// clang-format on

}  // namespace

const ui::WindowDefinition selectionWindow{.design = &design, .handlers = handlers};

}  // namespace tarvelo::windows
