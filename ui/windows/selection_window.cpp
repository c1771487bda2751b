// tarvelo, the selection window: the program's first window, from which every other opens.
#include <array>

#include "selection_design.h"
#include "window_definitions.h"
#include "window_handlers.h"

namespace tarvelo::windows {
namespace {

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

const ui::WindowDefinition selectionWindow{.design = &selection::design, .handlers = handlers};

}  // namespace tarvelo::windows
