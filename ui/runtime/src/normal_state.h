// Windows of a fixed single border only ever take the normal state. Window managers and
// compositors offer minimize, maximize or full screen all the same (Qt's own title bar on
// mutter and weston has the boxes), so a window given another state goes back to normal.
#pragma once

class QWidget;

namespace tarvelo::ui {

// Keeps `window` (a loaded window or the message box) in its normal state from its first
// showing on: a maximize or full-screen request is taken back at once, within the call that
// made it, and a minimized window comes back to the front. On Wayland, where the compositor
// never says a window was minimized, the window stack brings a modal window back once the
// keyboard goes to a window it blocks (window_stack.cpp).
void keepNormalState(QWidget& window);

}  // namespace tarvelo::ui
