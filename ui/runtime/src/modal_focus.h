// The keyboard stays with the newest modal window. Qt keeps every key from the windows it
// blocks, so a blocked window holding the keyboard would leave the program looking hung.
#pragma once

class QWidget;
class QWindow;

namespace tarvelo::ui {

// Every change of the focus window: where the window system gave the keyboard to a window that
// a modal one blocks (a click on it, or the modal window minimized), the keyboard and the front
// go to the modal window instead, which also brings a minimized one back.
void followModality(const QWindow* focused);

// Called as `modal` is shown: should the keyboard not have reached it a moment later, with a
// window it blocks still holding it, it is brought forward.
void keyboardToModalOnceShown(QWidget& modal);

}  // namespace tarvelo::ui
