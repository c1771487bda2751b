// Placeholder until the runtime lands.
#include <tarvelo/ui/runtime.h>
namespace tarvelo::ui {
class Runtime::Impl {};
Runtime::Runtime(std::span<const WindowDefinition>) : impl_(std::make_unique<Impl>()) {}
Runtime::~Runtime() = default;
void Runtime::showFirstWindow(std::string_view) {}
void Runtime::showModal(std::string_view) {}
QWidget* Runtime::loadedWindow(std::string_view) const { return nullptr; }
double Runtime::pixelsPerTwip() const { return 1.0 / 15.0; }
}  // namespace tarvelo::ui
