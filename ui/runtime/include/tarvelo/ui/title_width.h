// The width a window needs for its title where Qt draws the title bar itself (on Wayland, where
// the compositor draws none).
#pragma once

class QFont;
class QString;

namespace tarvelo::ui {

// The least width of a window whose title bar Qt draws that shows `title` whole: Qt centres the
// title in bold on the whole width and cuts it where the window icon and the three buttons begin.
int widthShowingTitle(const QFont& font, const QString& title);

}  // namespace tarvelo::ui
