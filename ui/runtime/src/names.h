// Window, control and handler names are matched without regard to letter case, so that
// "Miles_Click" serves the option "miles".
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::ui {

constexpr char lowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr bool sameName(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char a, char b) { return lowerCase(a) == lowerCase(b); });
}

// The handler bound to `control`, or null when it has none.
constexpr const HandlerBinding* findHandler(std::span<const HandlerBinding> handlers,
                                            std::string_view control) {
    const auto found = std::find_if(
        handlers.begin(), handlers.end(),
        [&](const HandlerBinding& binding) { return sameName(binding.control, control); });
    return found == handlers.end() ? nullptr : &*found;
}

}  // namespace tarvelo::ui
