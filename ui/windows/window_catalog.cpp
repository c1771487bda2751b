#include <tarvelo/windows/window_catalog.h>

#include <array>

#include "window_definitions.h"

namespace tarvelo::windows {

std::span<const ui::WindowDefinition> windowCatalog() {
    static const auto catalog = [] {
        std::array<ui::WindowDefinition, 11> all{selectionWindow, aboutWindow, comingSoonWindow};
        const auto converters = converterWindows();
        for (std::size_t index = 0; index < converters.size() && index + 3 < all.size(); ++index) {
            all[index + 3] = converters[index];
        }
        return all;
    }();
    return catalog;
}

}  // namespace tarvelo::windows
