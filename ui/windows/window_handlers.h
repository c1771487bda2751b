// Click handlers that several windows bind: the converters' convert, return, exit and About
// actions, of which tarvelo shares exit and About.
#pragma once

#include <string_view>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::windows {

// Converts the text of the clicked button's source field into its target field, or shows the
// warning; the row of conversionTable is the one named after the button.
void convertClicked(ui::WindowOperations& window, std::string_view button);
// Closes the handler's own window, which brings back the window that opened it.
void returnClicked(ui::WindowOperations& window, std::string_view control);
// Closes the handler's own window, then ends the program.
void exitClicked(ui::WindowOperations& window, std::string_view control);
// Shows convabout modally over the handler's window.
void aboutClicked(ui::WindowOperations& window, std::string_view control);

}  // namespace tarvelo::windows
