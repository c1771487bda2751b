// The accessible interfaces of the runtime's own widget classes: its windows
// (accessible_window.h), its text fields (accessible_text_field.h) and its frames
// (accessible_frame.h).
#pragma once

class QWidget;

namespace tarvelo::ui {

// Makes Qt ask for them for DesignedWindow, TextField and CaptionedFrame. Safe to call repeatedly.
void installWindowAccessibleInterfaces();

// Qt may have made an interface of its own for the widget while its base class was being built
// (a change announced from there), before it was one of those classes: that one is
// dropped, so that the next question is answered by the runtime's.
void useOwnAccessibleInterface(QWidget& widget);

}  // namespace tarvelo::ui
