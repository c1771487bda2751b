// A control's handler found by the control's name, without regard to letter case as everywhere
// in the program (tarvelo/letter_case.h), so that "Miles_Click" serves the option "miles".
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include <tarvelo/letter_case.h>
#include <tarvelo/ui/window_operations.h>

namespace tarvelo::ui {

// The handler bound to `control`, or null when it has none.
constexpr const HandlerBinding* findHandler(std::span<const HandlerBinding> handlers,
                                            std::string_view control) {
    const auto found = std::find_if(
        handlers.begin(), handlers.end(),
        [&](const HandlerBinding& binding) { return equalIgnoringCase(binding.control, control); });
    return found == handlers.end() ? nullptr : &*found;
}

}  // namespace tarvelo::ui
