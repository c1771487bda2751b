// Wayland gives a client no way to raise a mapped window, nor to take back a compositor's
// maximize for good: the runtime unmaps the window and maps it again. Until that window has the
// keyboard once more, the keyboard going to another window of the program is the compositor's
// answer to the unmapping, not the user's move.
#pragma once

class QWidget;
class QWindow;

namespace tarvelo::ui {

// `window` has just been shown anew and waits for the keyboard.
void noteShownAnew(const QWidget& window);

// Every change of the focus window: the one shown anew that gets it waits no longer.
void noteFocusWindow(const QWindow* focused);

// Whether `window` was shown anew and has not had the keyboard since.
bool awaitingKeyboard(const QWidget& window);

}  // namespace tarvelo::ui
