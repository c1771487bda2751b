// The one kind of message the program shows: prompt, title, icon and one OK button.
#pragma once

#include <string_view>

#include <tarvelo/ui/window_operations.h>

class QWidget;

namespace tarvelo::ui {

// Application-modal, centred on `raisedBy` (the window whose handler asks for it, or none), with
// the program's window icon; returns once dismissed.
void showMessageBox(std::string_view prompt, MessageIcon icon, std::string_view title,
                    QWidget* raisedBy);

}  // namespace tarvelo::ui
