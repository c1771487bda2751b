// What a handler's window context asks of the loaded windows: show another one modally, or
// unload its own. WindowStack answers it, so that the context needs nothing more of the stack.
#pragma once

#include <string_view>

namespace tarvelo::ui {

class DesignedWindow;

class WindowLifecycle {
public:
    virtual void showModal(std::string_view windowName) = 0;
    virtual void unload(DesignedWindow& window) = 0;

protected:
    WindowLifecycle() = default;
    WindowLifecycle(const WindowLifecycle&) = default;
    WindowLifecycle& operator=(const WindowLifecycle&) = default;
    ~WindowLifecycle() = default;
};

}  // namespace tarvelo::ui
