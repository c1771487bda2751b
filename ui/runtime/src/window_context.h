// The six operations as one handler sees them: on behalf of the window that owns the control
// that was clicked.
#pragma once

#include <QPointer>

#include <tarvelo/ui/window_operations.h>

#include "designed_window.h"
#include "window_lifecycle.h"

namespace tarvelo::ui {

class WindowContext final : public WindowOperations {
public:
    WindowContext(WindowLifecycle& windows, DesignedWindow& window)
        : windows_(windows), window_(&window) {}

    void showModal(std::string_view windowName) override;
    void unloadWindow() override;
    [[noreturn]] void endProgram() override;
    void showMessage(std::string_view prompt, MessageIcon icon, std::string_view title) override;
    std::string getText(std::string_view field) const override;
    void setText(std::string_view field, std::string_view text) override;

private:
    WindowLifecycle& windows_;
    // Guarded: after unloadWindow the window is discarded once the handler has returned.
    QPointer<DesignedWindow> window_;
};

}  // namespace tarvelo::ui
