/*
 * Handles clicks without keeping state, acting on a window only through the WindowOperations
 * passed in, so one function can serve several windows.
 */
#include "window_handlers.h"

#include <tarvelo/conversions.h>

namespace tarvelo::windows {
namespace {

void show(ui::WindowOperations& window, const UserMessage& message) {
    window.showMessage(message.prompt, message.icon, message.title);
}

}  // namespace

void convertClicked(ui::WindowOperations& window, std::string_view button) {
    // Renaming a button without its row makes its click do nothing, with no message.
    const UnitConversion* const row = findConversion(button);
    if (row == nullptr) {
        return;  // only convert buttons are bound here, and each has its row
    }
    const ConversionOutcome outcome = runConversion(*row, window.getText(row->sourceField));
    switch (outcome.kind) {
        case OutcomeKind::Converted:
            window.setText(row->targetField, outcome.targetText);
            break;
        // Neither warning branch writes the target field, so it keeps its earlier text.
        case OutcomeKind::Warning:
            show(window, EntryWarning);
            break;
        case OutcomeKind::OutOfRange:
            show(window, OutOfRangeWarning);
            break;
    }
}

void returnClicked(ui::WindowOperations& window, std::string_view /*control*/) {
    window.unloadWindow();
}

void exitClicked(ui::WindowOperations& window, std::string_view /*control*/) {
    // The reference is used again below, so unloadWindow must not destroy the object behind it.
    window.unloadWindow();
    window.endProgram();
}

void aboutClicked(ui::WindowOperations& window, std::string_view /*control*/) {
    window.showModal("convabout");
}

}  // namespace tarvelo::windows
