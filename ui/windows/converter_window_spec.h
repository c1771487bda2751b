// The eight converter windows are one design filled from one row each: the names and captions
// of the window, its two units, its buttons and its menus, where each control sits, and the units
// whose conversions its buttons run. The conversions themselves are the core's (conversions.h),
// found by those units.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <tarvelo/conversions.h>
#include <tarvelo/letter_case.h>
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

// A unit's field and the label beside it.
struct ConverterUnit {
    std::string_view unit;  // as the core's conversionTable names it
    std::string_view field;
    std::string_view label;
    std::string_view caption;  // the label's
    ControlPlace fieldPlace;
    ControlPlace labelPlace;
};

struct ConverterButton {
    std::string_view name;
    std::string_view caption;
    ControlPlace place;
};

struct ConverterMenuNames {
    std::string_view fileTitle;
    std::string_view exitToMenu;
    std::string_view exit;
    std::string_view helpTitle;
    std::string_view about;
};

struct ConverterWindowSpec {
    std::string_view window;
    std::string_view caption;
    int width;                                    // client area, twips
    int height;                                   // client area below the menu bar, twips
    std::optional<ui::ScreenPosition> placement;  // empty: placed by the window system
    ConverterUnit firstUnit;  // named first in the caption: the upper field
    ConverterUnit secondUnit;
    ConverterButton firstConvert;  // converts the first unit's field into the second's
    ConverterButton secondConvert;
    ConverterButton returnButton;
    ConverterMenuNames menus;
};

// Each place is {left, top, width, height, tab index}.
// clang-format off
inline constexpr std::array<ConverterWindowSpec, 8> converterWindowSpecs{{
    {.window = "Inch", .caption = "Inches and Centimeters",
     .width = 5115, .height = 2820, .placement = std::nullopt,
     .firstUnit     = {.unit = "inches",      .field = "txtinch",  .label = "Label1", .caption = "Inches:",
                       .fieldPlace = {1800,  720, 2415, 285, 0}, .labelPlace = { 720,  720,  615, 255, 2}},
     .secondUnit    = {.unit = "centimeters", .field = "txtcent",  .label = "Label2", .caption = "Centimeters:",
                       .fieldPlace = {1800, 1320, 2415, 285, 1}, .labelPlace = { 720, 1320,  855, 255, 3}},
     .firstConvert  = {"convinch",  "Convert Inches",      { 360, 2160, 1935, 495, 5}},
     .secondConvert = {"convcent",  "Convert Centimeters", {2880, 2160, 1935, 495, 6}},
     .returnButton  = {"Command1",  "Return to Menu",      {3600,  120, 1455, 375, 4}},
     .menus = {"File", "menuexit", "ext", "Hlp", "Abt"}},
    {.window = "Yard", .caption = "Yards And Meters",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "yards",       .field = "txtyrd",   .label = "Yards",  .caption = "Yards",
                       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  495, 255, 1}},
     .secondUnit    = {.unit = "meters",      .field = "txtmet",   .label = "Meters", .caption = "Meters",
                       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  615, 255, 3}},
     .firstConvert  = {"convyrd",   "Convert Yards",       { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convmet",   "Convert Meters",      {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3360,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Mile", .caption = "Miles And Kilometers",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "miles",       .field = "txtmile",  .label = "Miles",  .caption = "Miles",
                       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  495, 255, 1}},
     .secondUnit    = {.unit = "kilometers",  .field = "txtkilo",  .label = "Kilo",   .caption = "Kilometers",
                       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  735, 255, 3}},
     .firstConvert  = {"convmile",  "Convert Miles",       { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convkilo",  "Convert Kilometers",  {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3480,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Gallon", .caption = "Gallons And Liters",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "gallons",     .field = "txtgal",   .label = "Gals",   .caption = "Gallons",
                       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}},
     .secondUnit    = {.unit = "liters",      .field = "txtlit",   .label = "litr",   .caption = "Liters",
                       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  375, 255, 3}},
     .firstConvert  = {"convgal",   "Convert Gallons",     { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convlit",   "Convert Liters",      {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3480,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Ounce", .caption = "Ounces And Grams",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "ounces",      .field = "txtoz",    .label = "oz",     .caption = "Ounces",
                       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}},
     .secondUnit    = {.unit = "grams",       .field = "txtgrm",   .label = "grm",    .caption = "Grams",
                       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  495, 255, 3}},
     .firstConvert  = {"convoz",    "Convert Ounces",      { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convgrm",   "Convert Grams",       {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3480,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Pound", .caption = "Pounds And Kilograms",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "pounds",      .field = "txtpound", .label = "pond",   .caption = "Pounds",
                       .fieldPlace = {2040,  720, 2415, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}},
     .secondUnit    = {.unit = "kilograms",   .field = "txtkgrm",  .label = "kgrm",   .caption = "Kilograms",
                       .fieldPlace = {2040, 1320, 2415, 285, 2}, .labelPlace = { 840, 1320,  735, 255, 3}},
     .firstConvert  = {"convpound", "Convert Pounds",      { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convkgrm",  "Convert Kilograms",   {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3480,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Ton", .caption = "Tons And Metric Tons",
     .width = 5145, .height = 2850, .placement = ui::ScreenPosition{1140, 1800},
     .firstUnit     = {.unit = "tons",        .field = "txton",    .label = "shrton", .caption = "Tons",
                       .fieldPlace = {2040,  720, 2535, 285, 0}, .labelPlace = { 840,  720,  615, 255, 1}},
     .secondUnit    = {.unit = "metric tons", .field = "txtmeton", .label = "meton",  .caption = "Metric Tons",
                       .fieldPlace = {2040, 1320, 2535, 285, 2}, .labelPlace = { 840, 1320,  855, 255, 3}},
     .firstConvert  = {"convton",   "Convert Tons",        { 240, 2160, 2055, 495, 4}},
     .secondConvert = {"convmeton", "Convert Metric Tons", {2880, 2160, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3480,  120, 1455, 375, 6}},
     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Cels", .caption = "Celsius And Fahrenheit",
     .width = 5025, .height = 2685, .placement = ui::ScreenPosition{1605, 1815},
     .firstUnit     = {.unit = "celsius",     .field = "txtCels",  .label = "Label1", .caption = "Celsius",
                       .fieldPlace = {2160,  840, 1695, 285, 0}, .labelPlace = { 720,  840,  975, 255, 2}},
     .secondUnit    = {.unit = "fahrenheit",  .field = "txtFahr",  .label = "Label2", .caption = "Fahrenheit",
                       .fieldPlace = {2160, 1440, 1695, 285, 1}, .labelPlace = { 720, 1440,  975, 255, 3}},
     .firstConvert  = {"convcels",  "Convert Celsius",     { 360, 2040, 2055, 495, 4}},
     .secondConvert = {"convfahr",  "Convert Fahrenheit",  {2760, 2040, 1935, 495, 5}},
     .returnButton  = {"retmenu",   "Return To Menu",      {3360,  120, 1455, 375, 6}},
     .menus = {"file", "menu", "exit", "help", "about"}},
}};
// clang-format on

// What a convert button does: the conversion it runs, the field it reads and the one it writes.
struct ConvertAction {
    const UnitConversion* conversion;  // null for a button that converts nothing
    std::string_view sourceField;
    std::string_view targetField;
};

// The action of the button with this name (letters compared without regard to case, as every
// name in the program is) in any converter window; no conversion for any other name.
constexpr ConvertAction convertActionOf(std::string_view button) {
    for (const ConverterWindowSpec& converter : converterWindowSpecs) {
        const ConverterUnit& first = converter.firstUnit;
        const ConverterUnit& second = converter.secondUnit;
        if (equalIgnoringCase(converter.firstConvert.name, button)) {
            return {findConversion(first.unit, second.unit), first.field, second.field};
        }
        if (equalIgnoringCase(converter.secondConvert.name, button)) {
            return {findConversion(second.unit, first.unit), second.field, first.field};
        }
    }
    return {nullptr, {}, {}};
}

}  // namespace tarvelo::windows
