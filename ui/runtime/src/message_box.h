// The one kind of message the program shows: prompt, title, icon and one OK button.
#pragma once

#include <string_view>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::ui {

// Application-modal, with no owner; returns once dismissed.
void showMessageBox(std::string_view prompt, MessageIcon icon, std::string_view title);

}  // namespace tarvelo::ui
