// The eight converter windows: the one converter design filled from each row of
// converterWindowSpecs and its two rows of conversionTable, all at compile time.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "converter_window_spec.h"
#include "pictures/pictures.h"
#include "window_definitions.h"
#include "window_handlers.h"

namespace tarvelo::windows {
namespace {

// Checks the rows of converterWindowSpecs against conversionTable while compiling, then turns each
// row into a window definition. controlsOf builds a row's seven controls; ConverterWindow<index>
// holds them in static storage with the menus, design and handler bindings that use them.
// definitionsOf expands that template over the row numbers, and converterWindows hands out the
// finished array. Names come from the row and the table for both the controls and their bindings,
// so the two stay in step.
constexpr std::size_t converterCount = converterWindowSpecs.size();

// A window's two rows of conversionTable belong to it and run between its two fields, in
// opposite directions; the first unit's row comes first there, as the caption names it first.
consteval bool unitsConvertIntoEachOther() {
    for (const ConverterWindowSpec& converter : converterWindowSpecs) {
        const UnitConversion& first = converter.firstUnit.conversion();
        const UnitConversion& second = converter.secondUnit.conversion();
        // The order test lets equal rows through, but a row used twice is then counted as 2 by
        // everyConversionHasOneButton, which also stops the build.
        if (first.window != second.window || first.targetField != second.sourceField ||
            second.targetField != first.sourceField ||
            converter.firstUnit.row > converter.secondUnit.row) {
            return false;
        }
    }
    return true;
}
static_assert(unitsConvertIntoEachOther(),
              "a converter's two rows of conversionTable do not pair its two fields");

// Every row of conversionTable has its convert button in exactly one converter window.
consteval bool everyConversionHasOneButton() {
    // One counter for each table row, all starting at 0. The specs use rows 0 to 15 once each, so
    // a seventeenth table row would keep its 0 and stop the build until a converter takes it. A
    // row number past the table's end cannot be evaluated at compile time and fails as well.
    std::array<int, conversionTable.size()> uses{};
    for (const ConverterWindowSpec& converter : converterWindowSpecs) {
        ++uses[converter.firstUnit.row];
        ++uses[converter.secondUnit.row];
    }
    return std::ranges::all_of(uses, [](int count) { return count == 1; });
}
static_assert(everyConversionHasOneButton(),
              "a row of conversionTable has no convert button, or more than one");

// Members not named here, such as defaultButton and wordWrap, keep their defaults, so no converter
// control sets them.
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
constexpr std::array<ui::ControlDesign, 7> controlsOf(const ConverterWindowSpec& converter) {
    using enum ui::ControlKind;
    const ConverterUnit& first = converter.firstUnit;
    const ConverterUnit& second = converter.secondUnit;
    std::array<ui::ControlDesign, 7> controls{{
        placed(TextField, first.field(), {}, first.fieldPlace),
        placed(Label, first.label, first.labelCaption, first.labelPlace),
        placed(TextField, second.field(), {}, second.fieldPlace),
        placed(Label, second.label, second.labelCaption, second.labelPlace),
        placed(PushButton, first.conversion().button, first.conversion().caption,
               first.convertPlace),
        placed(PushButton, second.conversion().button, second.conversion().caption,
               second.convertPlace),
        placed(PushButton, converter.returnButton.name, converter.returnButton.caption,
               converter.returnButton.place),
    }};
    // The list above goes unit by unit, which is not tab order in every window. For Inch the tab
    // indexes arrive as 0, 2, 1, 3, 5, 6, 4, and sorting puts both fields first and the return
    // button before the convert buttons; Yard arrives already sorted. The sort is not stable, so
    // each row must use 0 to 6 once for a fixed order.
    std::sort(controls.begin(), controls.end(),
              [](const ui::ControlDesign& left, const ui::ControlDesign& right) {
                  return left.tabIndex < right.tabIndex;
              });
    return controls;
}

// The members are static because a definition stores the address of design, which must outlive the
// constant evaluation. Each index gets its own set.
template <std::size_t index>
struct ConverterWindow {
    static constexpr const ConverterWindowSpec& converter = converterWindowSpecs[index];

    static constexpr std::array<ui::ControlDesign, 7> controls = controlsOf(converter);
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
    // The name comes from the first unit's table row; the first static_assert guarantees that the
    // second unit's row names the same window. It must match the string that selection_window.cpp
    // passes to showModal.
    static constexpr ui::WindowDesign design{.name = converter.window(),
                                             .caption = converter.caption,
                                             .icon = &rulersIcon,
                                             .width = converter.width,
                                             .height = converter.height,
                                             .placement = converter.placement,
                                             .controls = controls,
                                             .menus = menus};

    // Both convert buttons share one handler, which tells them apart by the control name it
    // receives. The return button and "Exit to Menu" likewise act alike.
    static constexpr std::array<ui::HandlerBinding, 6> handlers{{
        {.control = converter.firstUnit.conversion().button, .handler = convertClicked},
        {.control = converter.secondUnit.conversion().button, .handler = convertClicked},
        {.control = converter.returnButton.name, .handler = returnClicked},
        {.control = converter.menus.exitToMenu, .handler = returnClicked},
        {.control = converter.menus.exit, .handler = exitClicked},
        {.control = converter.menus.about, .handler = aboutClicked},
    }};
};

template <std::size_t... index>
constexpr std::array<ui::WindowDefinition, sizeof...(index)> definitionsOf(
    std::index_sequence<index...>) {
    // Expands to one definition per index, in the order of converterWindowSpecs: index 0 is Inch,
    // index 7 is Cels.
    return {{{.design = &ConverterWindow<index>::design,
              .handlers = ConverterWindow<index>::handlers}...}};
}

constexpr ConverterWindowDefinitions definitions =
    definitionsOf(std::make_index_sequence<converterCount>{});

}  // namespace

// The array is constant-initialised, so the reference is valid even during start-up initialisation
// and stays so until the program ends.
const ConverterWindowDefinitions& converterWindows() {
    return definitions;
}

}  // namespace tarvelo::windows
