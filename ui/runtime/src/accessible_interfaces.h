// The accessible interfaces of the runtime's own widget classes: its windows
// (accessible_window.h) and its text fields (accessible_text_field.h).
#pragma once

class QWidget;

namespace tarvelo::ui {

// Makes Qt ask for them for DesignedWindow and TextField. Safe to call repeatedly.
void installWindowAccessibleInterfaces();

// Qt may have made an interface of its own for the widget while its base class was being built
// (a change announced from there), before it was a DesignedWindow or a TextField: that one is
// dropped, so that the next question is answered by the runtime's.
void useOwnAccessibleInterface(QWidget& widget);

}  // namespace tarvelo::ui
