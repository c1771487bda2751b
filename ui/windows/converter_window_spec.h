// The eight converter windows are one design filled from one row each: the names and captions
// of the window, its two units, its buttons and its menus.
#pragma once

#include <array>
#include <string_view>

#include <tarvelo/conversions.h>

namespace tarvelo::windows {

// One side of a conversion: a text field and the label beside it. The first two members are
// control names, the third is text the user sees.
struct ConverterUnit {
    // Must equal the sourceField or targetField of the conversion rows that read or fill this
    // field; conversionsMatchTheirRows compares them at compile time.
    std::string_view field;
    // Distinct only within its own window: Inch and Cels both use Label1 and Label2.
    std::string_view label;
    std::string_view labelCaption;
};

// A button that runs no conversion, so its name is not looked up in conversionTable. The return
// button is declared with this type for that reason; as a ConvertButton it would need a row there.
struct ConverterButton {
    std::string_view name;
    std::string_view caption;
};

// The row of conversionTable with this button name; naming a button without a row is a
// compile error.
consteval const UnitConversion& conversionNamed(std::string_view button) {
    // A linear search that costs nothing at run time, since the function is consteval. The first
    // match wins, and the reference stays valid because it refers to the table itself, not to a
    // copy.
    for (const UnitConversion& row : conversionTable) {
        if (row.button == button) {
            return row;
        }
    }
    // Reaching a throw during constant evaluation makes the call ill-formed, so this is what turns
    // a misspelled button name into a build failure; nothing is thrown at run time.
    throw "no row of conversionTable has this button name";
}

// A convert button and the row of conversionTable it runs, found by the button's name.
struct ConvertButton {
    // Not explicit on purpose of use: the table rows write a button as {"convinch", "Convert
    // Inches"}, and copy-list-initialization rejects an explicit constructor.
    consteval ConvertButton(std::string_view buttonName, std::string_view buttonCaption)
        : name(buttonName), caption(buttonCaption), conversion(&conversionNamed(buttonName)) {}

    std::string_view name;
    // Repeats the caption held in the conversion row; conversionsMatchTheirRows fails the build
    // when the two differ.
    std::string_view caption;
    // Never null after construction, because a failed search does not compile. Points into
    // conversionTable and owns nothing.
    const UnitConversion* conversion;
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

// A row is the single source of a window's names: ConverterWindow uses them both to create the
// controls and to bind the handlers, so renaming a control here keeps the two in step. Convert
// button and field names must also agree with conversionTable.
struct ConverterWindowSpec {
    // The key the window is opened by: the selection window passes "Inch", "Yard" and so on to
    // showModal. It must also match the layout row at the same index and the window member of both
    // conversion rows.
    std::string_view window;
    std::string_view caption;
    ConverterUnit firstUnit;  // named first in the caption: the upper field
    ConverterUnit secondUnit;
    ConvertButton firstConvert;  // converts the first unit's field into the second's
    ConvertButton secondConvert;
    ConverterButton returnButton;
    ConverterMenuNames menus;
};

// clang-format off
inline constexpr std::array<ConverterWindowSpec, 8> converterWindowSpecs{{
    {.window = "Inch",   .caption = "Inches and Centimeters",
     .firstUnit    = {"txtinch",  "Label1", "Inches:"},  .secondUnit    = {"txtcent",  "Label2", "Centimeters:"},
     .firstConvert = {"convinch", "Convert Inches"},     .secondConvert = {"convcent", "Convert Centimeters"},
     .returnButton = {"Command1", "Return to Menu"},     .menus = {"File", "menuexit", "ext", "Hlp", "Abt"}},
    {.window = "Yard",   .caption = "Yards And Meters",
     .firstUnit    = {"txtyrd",   "Yards",  "Yards"},    .secondUnit    = {"txtmet",   "Meters", "Meters"},
     .firstConvert = {"convyrd",  "Convert Yards"},      .secondConvert = {"convmet",  "Convert Meters"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Mile",   .caption = "Miles And Kilometers",
     .firstUnit    = {"txtmile",  "Miles",  "Miles"},    .secondUnit    = {"txtkilo",  "Kilo",   "Kilometers"},
     .firstConvert = {"convmile", "Convert Miles"},      .secondConvert = {"convkilo", "Convert Kilometers"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Gallon", .caption = "Gallons And Liters",
     .firstUnit    = {"txtgal",   "Gals",   "Gallons"},  .secondUnit    = {"txtlit",   "litr",   "Liters"},
     .firstConvert = {"convgal",  "Convert Gallons"},    .secondConvert = {"convlit",  "Convert Liters"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Ounce",  .caption = "Ounces And Grams",
     .firstUnit    = {"txtoz",    "oz",     "Ounces"},   .secondUnit    = {"txtgrm",   "grm",    "Grams"},
     .firstConvert = {"convoz",   "Convert Ounces"},     .secondConvert = {"convgrm",  "Convert Grams"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Pound",  .caption = "Pounds And Kilograms",
     .firstUnit    = {"txtpound", "pond",   "Pounds"},   .secondUnit    = {"txtkgrm",  "kgrm",   "Kilograms"},
     .firstConvert = {"convpound", "Convert Pounds"},    .secondConvert = {"convkgrm", "Convert Kilograms"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Ton",    .caption = "Tons And Metric Tons",
     .firstUnit    = {"txton",    "shrton", "Tons"},     .secondUnit    = {"txtmeton", "meton",  "Metric Tons"},
     .firstConvert = {"convton",  "Convert Tons"},       .secondConvert = {"convmeton", "Convert Metric Tons"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "mnu", "exut", "help", "about"}},
    {.window = "Cels",   .caption = "Celsius And Fahrenheit",
     .firstUnit    = {"txtCels",  "Label1", "Celsius"},  .secondUnit    = {"txtFahr",  "Label2", "Fahrenheit"},
     .firstConvert = {"convcels", "Convert Celsius"},    .secondConvert = {"convfahr", "Convert Fahrenheit"},
     .returnButton = {"retmenu",  "Return To Menu"},     .menus = {"file", "menu", "exit", "help", "about"}},
}};
// clang-format on

}  // namespace tarvelo::windows
