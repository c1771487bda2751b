// The one kind of message the program shows: prompt, title, icon and one OK button.
#pragma once

#include <string_view>

#include <QString>

#include <tarvelo/ui/window_operations.h>

class QFont;
class QWidget;

namespace tarvelo::ui {

// Application-modal, centred on `raisedBy` (the window whose handler asks for it, or none), with
// the program's window icon; returns once dismissed.
void showMessageBox(std::string_view prompt, MessageIcon icon, std::string_view title,
                    QWidget* raisedBy);

// The least width of a window whose title bar Qt draws itself (on Wayland, where the compositor
// draws none) that shows `title` whole: Qt centres the title in bold on the whole width and cuts
// it where the window icon and the three buttons begin.
int widthShowingTitle(const QFont& font, const QString& title);

}  // namespace tarvelo::ui
