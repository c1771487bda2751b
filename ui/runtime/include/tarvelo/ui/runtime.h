// The window runtime over Qt Widgets: loads windows from their designs, shows them, routes
// Clicks to the bound handlers and ends the program.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include <tarvelo/ui/window_operations.h>

class QWidget;

namespace tarvelo::ui {

class Runtime {
public:
    // Builds no window yet; the twips scale is worked out at the running font as the windows
    // load. A QApplication must exist.
    explicit Runtime(std::span<const WindowDefinition> windows);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Loads the named window and shows it modeless: the program's first window.
    void showFirstWindow(std::string_view windowName);
    // As a handler's showModal: loads, shows application-modal, returns once it is unloaded.
    void showModal(std::string_view windowName);

    // For tests: the loaded instance of a window, or null when it is not loaded.
    QWidget* loadedWindow(std::string_view windowName) const;
    // Device-independent pixels per twip, after scaling so that every caption of every window
    // fits.
    double pixelsPerTwip() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarvelo::ui
