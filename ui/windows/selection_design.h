// tarvelo, the selection window's design as constant data: its controls, menus and size. The
// window's handlers are in selection_window.cpp; the start-up benchmark's yardstick builds a plain
// Qt window from the same figures.
#pragma once

#include <array>

#include <tarvelo/ui/window_design.h>

#include "pictures/pictures.h"

namespace tarvelo::windows::selection {

using enum ui::ControlKind;

// In tab order. The options sit inside Frame1, measured from its top-left corner; the frame
// makes them one exclusive group, and none is marked at design time.
// clang-format off
inline constexpr std::array<ui::ControlDesign, 11> controls{{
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

inline constexpr std::array<ui::MenuItemDesign, 1> fileItems{{
    {.name = "exit", .caption = "Exit"},
}};
inline constexpr std::array<ui::MenuItemDesign, 2> helpItems{{
    {.name = "cmngsn", .caption = "Coming Soon!"},
    {.name = "metabout", .caption = "About"},
}};
inline constexpr std::array<ui::MenuDesign, 2> menus{{
    {.name = "file", .caption = "File", .items = fileItems},
    {.name = "help", .caption = "Help", .items = helpItems},
}};

inline constexpr ui::WindowDesign design{.name = "tarvelo",
                                         .caption = "Tarvelo",
                                         .icon = &rulersIcon,
                                         .width = 5475,
                                         .height = 3090,
                                         .placement = ui::ScreenPosition{.left = 1140, .top = 1800},
                                         .controls = controls,
                                         .menus = menus};

}  // namespace tarvelo::windows::selection
