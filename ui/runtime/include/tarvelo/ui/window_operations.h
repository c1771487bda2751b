// The six operations that window handlers use, and the binding of handlers to controls.
// Handlers call nothing else of the runtime and never touch a widget.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <tarvelo/ui/window_design.h>
#include <tarvelo/user_message.h>

namespace tarvelo::ui {

// What a handler may do; each call acts on behalf of the window that owns the clicked control.
class WindowOperations {
public:
    // Loads the named window if it is not loaded, shows it application-modal and returns only
    // once that window has been unloaded.
    virtual void showModal(std::string_view windowName) = 0;
    // Closes the handler's own window and discards its controls; the handler runs on to its end.
    virtual void unloadWindow() = 0;
    // Ends the program at once with exit status 0; never returns, and no handler runs after it.
    [[noreturn]] virtual void endProgram() = 0;
    // A modal message box with the prompt, the title, the icon and one OK button.
    virtual void showMessage(std::string_view prompt, MessageIcon icon, std::string_view title) = 0;
    // The whole text of a text field of the handler's own window.
    virtual std::string getText(std::string_view field) const = 0;
    // Replaces the whole text of a text field of the handler's own window.
    virtual void setText(std::string_view field, std::string_view text) = 0;

protected:
    ~WindowOperations() = default;
};

// A Click handler; `control` is the design name of the control that was clicked, so that one
// function can serve several controls.
using ClickHandler = void (*)(WindowOperations& window, std::string_view control);

// Binds a Click handler to the control named `control`, matched without regard to letter case
// ("Miles" serves the option "miles"). A handler of one control is named after it
// (`butexit_Click`); a handler that several controls share is named for what it does and learns
// the control from its argument, as the converter windows bind theirs from one table for all
// eight windows. A control with no binding does nothing.
struct HandlerBinding {
    std::string_view control;
    ClickHandler handler;
};

// Everything the runtime needs to load one window.
struct WindowDefinition {
    const WindowDesign* design;
    std::span<const HandlerBinding> handlers;
};

}  // namespace tarvelo::ui
