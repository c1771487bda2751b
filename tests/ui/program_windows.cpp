/*
 * Picks a window's closing button by elimination, matching the names of its push buttons against
 * the conversion table; a design that leaves none or several ends the run through qFatal.
 */
#include "program_windows.h"

#include <algorithm>

#include <tarvelo/conversions.h>

namespace tarvelo::test {

const ui::ControlDesign& closingButtonOf(std::string_view windowName) {
    const auto runsAConversion = [](const ui::ControlDesign& control) {
        return std::ranges::any_of(
            conversionTable, [&](const UnitConversion& row) { return row.button == control.name; });
    };
    const ui::ControlDesign* closing = nullptr;
    for (const ui::ControlDesign& control : designOf(windowName).controls) {
        if (control.kind == ui::ControlKind::PushButton && !runsAConversion(control)) {
            // The scan goes on past the first match, so a second candidate is caught rather than
            // ignored.
            if (closing != nullptr) {
                qFatal("\"%s\" has more than one button that runs no conversion",
                       qPrintable(toQString(windowName)));
            }
            closing = &control;
        }
    }
    if (closing == nullptr) {
        qFatal("\"%s\" has no button that closes it", qPrintable(toQString(windowName)));
    }
    // Not null here, as qFatal does not return.
    return *closing;
}

}  // namespace tarvelo::test
