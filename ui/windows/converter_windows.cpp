// The eight converter windows: the one converter design filled from each row of
// converterWindowSpecs and placed by the matching row of converterLayouts, all at compile time.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "converter_layouts.h"
#include "converter_window_spec.h"
#include "pictures/pictures.h"
#include "window_handlers.h"
#include "window_definitions.h"

namespace tarvelo::windows {
namespace {

// Taken from the specs table, so adding a converter there raises the count everywhere below, and
// the next assertion then demands a layout row for it.
constexpr std::size_t converterCount = converterWindowSpecs.size();
static_assert(converterLayouts.size() == converterCount);

// Equal sizes alone would let two rows trade places. If the Yard and Mile layouts were swapped,
// index 1 would compare "Mile" with "Yard" and this would return false, instead of Yard silently
// taking Mile's positions.
consteval bool layoutsFollowConverterRows() {
    for (std::size_t index = 0; index < converterCount; ++index) {
        if (converterLayouts[index].window != converterWindowSpecs[index].window) {
            return false;
        }
    }
    return true;
}
static_assert(layoutsFollowConverterRows(),
              "each layout row must belong to the converter row at its index");

// A convert button's row must belong to its window, carry its caption and run from the
// button's own unit into the other one.
consteval bool conversionsMatchTheirRows() {
    for (const ConverterWindowSpec& converter : converterWindowSpecs) {
        // Checks one direction. For Inch's first button the row must belong to window "Inch", be
        // captioned "Convert Inches", read from txtinch and write to txtcent.
        const auto runs = [&converter](const ConvertButton& button, const ConverterUnit& from,
                                       const ConverterUnit& to) {
            const UnitConversion& row = *button.conversion;
            return row.window == converter.window && row.caption == button.caption &&
                   row.sourceField == from.field && row.targetField == to.field;
        };
        // The second call passes the units in reverse, since the second button converts back. Two
        // convert buttons entered in each other's place would therefore fail both calls.
        if (!runs(converter.firstConvert, converter.firstUnit, converter.secondUnit) ||
            !runs(converter.secondConvert, converter.secondUnit, converter.firstUnit)) {
            return false;
        }
    }
    return true;
}
static_assert(conversionsMatchTheirRows(), "a convert button disagrees with its conversion row");

// Joins what a control is called with where it stands. Members of ControlDesign not named here
// keep their defaults.
constexpr ui::ControlDesign placed(ui::ControlKind kind, std::string_view name,
                                   std::string_view caption, const ControlPlace& place) {
    return {.kind = kind,
            .name = name,
            .caption = caption,
            .left = place.left,
            .top = place.top,
            .width = place.width,
            .height = place.height,
            .tabIndex = place.tabIndex};
}

// Listed in tab order, which is also the order the runtime creates them in.
constexpr std::array<ui::ControlDesign, 7> controlsOf(const ConverterWindowSpec& converter,
                                                      const ConverterLayout& layout) {
    using enum ui::ControlKind;
    // Written by role, so that each spec member meets the layout member of the same role. The
    // position in this list does not matter, as the sort below settles the final order.
    std::array<ui::ControlDesign, 7> controls{{
        placed(TextField, converter.firstUnit.field, {}, layout.firstField),
        placed(Label, converter.firstUnit.label, converter.firstUnit.labelCaption,
               layout.firstLabel),
        placed(TextField, converter.secondUnit.field, {}, layout.secondField),
        placed(Label, converter.secondUnit.label, converter.secondUnit.labelCaption,
               layout.secondLabel),
        placed(PushButton, converter.firstConvert.name, converter.firstConvert.caption,
               layout.firstConvert),
        placed(PushButton, converter.secondConvert.name, converter.secondConvert.caption,
               layout.secondConvert),
        placed(PushButton, converter.returnButton.name, converter.returnButton.caption,
               layout.returnButton),
    }};
    // Yard is already in order, but Inch is not: its indices 0, 2, 1, 3, 5, 6, 4 become both
    // fields, both labels, the return button, then the two convert buttons.
    std::sort(controls.begin(), controls.end(),
              [](const ui::ControlDesign& first, const ui::ControlDesign& second) {
                  return first.tabIndex < second.tabIndex;
              });
    return controls;
}

// Each index gets its own instantiation, which holds that window's data as static members. Static
// storage matters because a WindowDefinition keeps the address of design. The members build on one
// another, so each must be declared before the one whose initializer uses it: items, then menus,
// then design.
template <std::size_t index>
struct ConverterWindow {
    static constexpr const ConverterWindowSpec& converter = converterWindowSpecs[index];
    static constexpr const ConverterLayout& layout = converterLayouts[index];

    static constexpr std::array<ui::ControlDesign, 7> controls = controlsOf(converter, layout);
    static constexpr std::array<ui::MenuItemDesign, 2> fileItems{{
        {.name = converter.menus.exitToMenu, .caption = "Exit to Menu"},
        {.name = converter.menus.exit, .caption = "Exit"},
    }};
    static constexpr std::array<ui::MenuItemDesign, 1> helpItems{{
        {.name = converter.menus.about, .caption = "About"},
    }};
    static constexpr std::array<ui::MenuDesign, 2> menus{{
        {.name = converter.menus.fileTitle, .caption = "File", .items = fileItems},
        {.name = converter.menus.helpTitle, .caption = "Help", .items = helpItems},
    }};
    // The name comes from the specs row and the size and placement from the layout row, which is
    // why the two tables must agree index by index. Inch has an empty placement, and it passes
    // through unchanged.
    static constexpr ui::WindowDesign design{.name = converter.window,
                                             .caption = converter.caption,
                                             .icon = &rulersIcon,
                                             .width = layout.width,
                                             .height = layout.height,
                                             .placement = layout.placement,
                                             .controls = controls,
                                             .menus = menus};

    // Bindings find their control by name, taken from the same spec members that named the
    // controls and menu items above. Both convert buttons share one handler, which is handed the
    // name of the control clicked. Fields, labels and menu titles have no binding.
    static constexpr std::array<ui::HandlerBinding, 6> handlers{{
        {.control = converter.firstConvert.name, .handler = convertClicked},
        {.control = converter.secondConvert.name, .handler = convertClicked},
        {.control = converter.returnButton.name, .handler = returnClicked},
        {.control = converter.menus.exitToMenu, .handler = returnClicked},
        {.control = converter.menus.exit, .handler = exitClicked},
        {.control = converter.menus.about, .handler = aboutClicked},
    }};
};

// Expands the pack into one WindowDefinition per index, in table order. Of the three opening
// braces, the first is for std::array, the second for the array inside it and the third for each
// element.
template <std::size_t... index>
constexpr std::array<ui::WindowDefinition, sizeof...(index)> definitionsOf(
    std::index_sequence<index...>) {
    return {{{.design = &ConverterWindow<index>::design,
              .handlers = ConverterWindow<index>::handlers}...}};
}

// make_index_sequence yields 0 to 7, so element 0 is Inch and element 7 is Cels. This line is what
// instantiates ConverterWindow for each row.
constexpr ConverterWindowDefinitions definitions =
    definitionsOf(std::make_index_sequence<converterCount>{});

}  // namespace

// Gives other source files access to the table, which has internal linkage. The reference stays
// valid for the whole run, and the table is constant-initialized, so it can be read even while
// other globals are being set up.
const ConverterWindowDefinitions& converterWindows() {
    return definitions;
}

}  // namespace tarvelo::windows
