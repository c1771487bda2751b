// The eight converter windows are one design filled from one row each. The core's
// conversionTable names each window, its two fields and its two convert buttons with their
// captions; a row here points at the two conversions its window runs and adds what only the
// window has: its caption and size, the labels, the return button, the menus and where each
// control sits.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <tarvelo/conversions.h>
#include <tarvelo/ui/window_design.h>

namespace tarvelo::windows {

// One control's place in twips, and its tab index.
struct ControlPlace {
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
};

// One unit of a converter: the conversion from it, whose source field is the unit's field and
// whose button is the unit's convert button, and the label beside the field.
struct ConverterUnit {
    std::size_t row;  // of conversionTable
    std::string_view label;
    std::string_view labelCaption;
    ControlPlace fieldPlace;
    ControlPlace labelPlace;
    ControlPlace convertPlace;

    constexpr const UnitConversion& conversion() const { return conversionTable[row]; }
    constexpr std::string_view field() const { return conversion().sourceField; }
};

struct ConverterButton {
    std::string_view name;
    std::string_view caption;
    ControlPlace place;
};

// Names only, filled by position in this order. The captions are the same in all eight windows and
// are written once in ConverterWindow, while the names vary: the exit item is "ext" in Inch,
// "exut" in Yard and "exit" in Cels.
struct ConverterMenuNames {
    std::string_view fileTitle;
    // Bound to the same handler as the return button.
    std::string_view exitToMenu;
    std::string_view exit;
    std::string_view helpTitle;
    std::string_view about;
};

struct ConverterWindowSpec {
    std::string_view caption;
    int width;                                    // client area, twips
    int height;                                   // client area below the menu bar, twips
    std::optional<ui::ScreenPosition> placement;  // empty: placed by the window system
    ConverterUnit firstUnit;                      // named first in the caption: the upper field
    ConverterUnit secondUnit;
    ConverterButton returnButton;
    ConverterMenuNames menus;

    constexpr std::string_view window() const { return firstUnit.conversion().window; }
};

// Each place is {left, top, width, height, tab index}; row is the unit's row of conversionTable.
// clang-format off
inline constexpr std::array<ConverterWindowSpec, 8> converterWindowSpecs{{
    {.caption = "Inches and Centimeters", .width = 5115, .height = 2820, .placement = std::nullopt,
     .firstUnit    = {.row =  0, .label = "Label1", .labelCaption = "Inches:",      .fieldPlace = {1800,  720, 2415, 285, 0}, .labelPlace = { 720,  720,  615, 255, 2}, .convertPlace = { 360, 2160, 1935, 495, 5}},
     .secondUnit   = {.row =  1, .label = "Label2", .labelCaption = "Centimeters:", .fieldPlace = {1800, 1320, 2415, 285, 1}, .labelPlace = { 720, 1320,  855, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 6}},
     .returnButton = {"Command1", "Return to Menu", {3600,  120, 1455, 375, 4}}, .menus = {"File", "menuexit", "ext", "Hlp", "Abt"}},
    {.caption = "Yards And Meters", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row =  2, .label = "Yards",  .labelCaption = "Yards",        .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  495, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row =  3, .label = "Meters", .labelCaption = "Meters",       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  615, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3360,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Miles And Kilometers", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row =  4, .label = "Miles",  .labelCaption = "Miles",        .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  495, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row =  5, .label = "Kilo",   .labelCaption = "Kilometers",   .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  735, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3480,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Gallons And Liters", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row =  8, .label = "Gals",   .labelCaption = "Gallons",      .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row =  9, .label = "litr",   .labelCaption = "Liters",       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  375, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3480,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Ounces And Grams", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row = 10, .label = "oz",     .labelCaption = "Ounces",       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row = 11, .label = "grm",    .labelCaption = "Grams",        .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  495, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3480,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Pounds And Kilograms", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row = 12, .label = "pond",   .labelCaption = "Pounds",       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row = 13, .label = "kgrm",   .labelCaption = "Kilograms",    .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  735, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3480,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Tons And Metric Tons", .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit    = {.row = 14, .label = "shrton", .labelCaption = "Tons",         .fieldPlace = {2040,  720, 2535, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}, .convertPlace = { 240, 2160, 2055, 495, 4}},
     .secondUnit   = {.row = 15, .label = "meton",  .labelCaption = "Metric Tons",  .fieldPlace = {2040, 1320, 2535, 285, 2}, .labelPlace = { 840, 1320,  855, 255, 3}, .convertPlace = {2880, 2160, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3480,  120, 1455, 375, 6}}, .menus = {"file", "mnu", "exut", "help", "about"}},
    {.caption = "Celsius And Fahrenheit", .width = 5025, .height = 2685, .placement = ui::ScreenPosition{1605, 1815},
     .firstUnit    = {.row =  6, .label = "Label1", .labelCaption = "Celsius",      .fieldPlace = {2160,  840, 1695, 285, 0}, .labelPlace = { 720,  840,  975, 255, 2}, .convertPlace = { 360, 2040, 2055, 495, 4}},
     .secondUnit   = {.row =  7, .label = "Label2", .labelCaption = "Fahrenheit",   .fieldPlace = {2160, 1440, 1695, 285, 1}, .labelPlace = { 720, 1440,  975, 255, 3}, .convertPlace = {2760, 2040, 1935, 495, 5}},
     .returnButton = {"retmenu", "Return To Menu", {3360,  120, 1455, 375, 6}}, .menus = {"file", "menu", "exit", "help", "about"}},
}};
// clang-format on

}  // namespace tarvelo::windows
