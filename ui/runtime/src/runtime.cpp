/*
 * Forwards each call on the public runtime object to one window stack, held behind a private
 * implementation so that users of the header need not see it.
 */
#include <tarvelo/ui/runtime.h>

#include "accessible_interfaces.h"
#include "accessible_option.h"
#include "window_stack.h"

namespace tarvelo::ui {

class Runtime::Impl {
public:
    explicit Impl(std::span<const WindowDefinition> windows) : stack(windows) {
        // Runs after `stack` is built, yet before a caller can ask this Runtime to show a window.
        installAccessibleInterfaces();
        installWindowAccessibleInterfaces();
    }

    WindowStack stack;
};

Runtime::Runtime(std::span<const WindowDefinition> windows)
    : impl_(std::make_unique<Impl>(windows)) {}

// Defaulted here, where Impl is a complete type, as deleting it through impl_ requires.
Runtime::~Runtime() = default;

void Runtime::showFirstWindow(std::string_view windowName) {
    impl_->stack.showModeless(windowName);
}

void Runtime::showModal(std::string_view windowName) {
    impl_->stack.showModal(windowName);
}

QWidget* Runtime::loadedWindow(std::string_view windowName) const {
    return impl_->stack.loaded(windowName);
}

double Runtime::pixelsPerTwip() const {
    return impl_->stack.scale().pixelsPerTwip();
}

}  // namespace tarvelo::ui
