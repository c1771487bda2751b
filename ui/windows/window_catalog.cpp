#include <tarvelo/windows/window_catalog.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "window_definitions.h"

namespace tarvelo::windows {

std::span<const ui::WindowDefinition> windowCatalog() {
    // Sized by the two lists it gathers, so that no window of either can be left out.
    static const auto catalog = [] {
        const std::array ownDesigns{selectionWindow, aboutWindow, comingSoonWindow};
        constexpr std::size_t count =
            std::tuple_size_v<decltype(ownDesigns)> + std::tuple_size_v<ConverterWindowDefinitions>;
        std::array<ui::WindowDefinition, count> all{};
        std::ranges::copy(converterWindows(), std::ranges::copy(ownDesigns, all.begin()).out);
        return all;
    }();
    return catalog;
}

}  // namespace tarvelo::windows
