// Where each converter window puts its seven controls. The windows share one design but not
// one grid: positions, sizes and tab order differ from window to window, so each has its row.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <tarvelo/ui/window_design.h>

namespace tarvelo::windows {

// One control's place in twips, and its tab index.
struct ControlPlace {
    // The rows below fill these five ints by position, so reordering the members would still
    // compile and would silently turn one figure into another, such as a top into a width.
    int left;
    int top;
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel: a field of width 2415
    // is 161 pixels wide there.
    int width;
    int height;
    // controlsOf sorts a window's controls by this value. Each row uses 0 to 6 once, so the order
    // has no ties; a repeated index would leave the order of the two controls unspecified.
    int tabIndex;
};

// One row per converter window, paired with converterWindowSpecs by index and not by lookup. A row
// added, removed or moved here needs the same change there, or the static_asserts in
// converter_windows.cpp stop the build.
struct ConverterLayout {
    // Serves the check that both tables run in the same order; the name that goes into the
    // window's design comes from the ConverterWindowSpec row.
    std::string_view window;
    int width;                                    // client area, twips
    int height;                                   // client area below the menu bar, twips
    std::optional<ui::ScreenPosition> placement;  // empty: placed by the window system
    // First and second mean the same units as in ConverterWindowSpec. In each row the first pair
    // stands 600 twips above the second, and a label has the same top as its field: in Yard, 720
    // for the first pair and 1320 for the second.
    ControlPlace firstField;
    ControlPlace firstLabel;
    ControlPlace secondField;
    ControlPlace secondLabel;
    // The two convert buttons share one top, with the first unit's button on the left.
    ControlPlace firstConvert;
    ControlPlace secondConvert;
    // Sits above the fields in each row. It comes last in tab order except in Inch, where its
    // index 4 puts it ahead of both convert buttons.
    ControlPlace returnButton;
};

// Each place is {left, top, width, height, tab index}.
// clang-format off
inline constexpr std::array<ConverterLayout, 8> converterLayouts{{
    {.window = "Inch",   .width = 5115, .height = 2820, .placement = std::nullopt,
     .firstField    = {1800,  720, 2415, 285, 0}, .firstLabel  = { 720,  720,  615, 255, 2},
     .secondField   = {1800, 1320, 2415, 285, 1}, .secondLabel = { 720, 1320,  855, 255, 3},
     .firstConvert  = { 360, 2160, 1935, 495, 5}, .secondConvert = {2880, 2160, 1935, 495, 6},
     .returnButton  = {3600,  120, 1455, 375, 4}},
    {.window = "Yard",   .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2415, 285, 0}, .firstLabel  = { 840,  720,  495, 255, 1},
     .secondField   = {2040, 1320, 2415, 285, 2}, .secondLabel = { 840, 1320,  615, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3360,  120, 1455, 375, 6}},
    {.window = "Mile",   .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2415, 285, 0}, .firstLabel  = { 840,  720,  495, 255, 1},
     .secondField   = {2040, 1320, 2415, 285, 2}, .secondLabel = { 840, 1320,  735, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3480,  120, 1455, 375, 6}},
    {.window = "Gallon", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2415, 285, 0}, .firstLabel  = { 840,  720,  615, 255, 1},
     .secondField   = {2040, 1320, 2415, 285, 2}, .secondLabel = { 840, 1320,  375, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3480,  120, 1455, 375, 6}},
    {.window = "Ounce",  .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2415, 285, 0}, .firstLabel  = { 840,  720,  615, 255, 1},
     .secondField   = {2040, 1320, 2415, 285, 2}, .secondLabel = { 840, 1320,  495, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3480,  120, 1455, 375, 6}},
    {.window = "Pound",  .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2415, 285, 0}, .firstLabel  = { 840,  720,  615, 255, 1},
     .secondField   = {2040, 1320, 2415, 285, 2}, .secondLabel = { 840, 1320,  735, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3480,  120, 1455, 375, 6}},
    {.window = "Ton",    .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstField    = {2040,  720, 2535, 285, 0}, .firstLabel  = { 840,  720,  615, 255, 1},
     .secondField   = {2040, 1320, 2535, 285, 2}, .secondLabel = { 840, 1320,  855, 255, 3},
     .firstConvert  = { 240, 2160, 2055, 495, 4}, .secondConvert = {2880, 2160, 1935, 495, 5},
     .returnButton  = {3480,  120, 1455, 375, 6}},
    {.window = "Cels",   .width = 5025, .height = 2685, .placement = ui::ScreenPosition{1605, 1815},
     .firstField    = {2160,  840, 1695, 285, 0}, .firstLabel  = { 720,  840,  975, 255, 2},
     .secondField   = {2160, 1440, 1695, 285, 1}, .secondLabel = { 720, 1440,  975, 255, 3},
     .firstConvert  = { 360, 2040, 2055, 495, 4}, .secondConvert = {2760, 2040, 1935, 495, 5},
     .returnButton  = {3360,  120, 1455, 375, 6}},
}};
// clang-format on

}  // namespace tarvelo::windows
