#pragma once

// Names of windows, controls and buttons are matched without regard to letter case, so that
// "Miles_Click" serves the option "miles" and "ConvInch" names the row of "convinch". The one
// comparison for the whole program; only the letters A to Z have a case here.

#include <algorithm>
#include <string_view>

namespace tarvelo {

constexpr char lowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Whether the two names are equal once A to Z are read as a to z; every other byte must match.
//   "convinch", "ConvInch" -> true   "Miles", "miles" -> true   "mile", "miles" -> false
constexpr bool equalIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, lowerCase, lowerCase);
}

}  // namespace tarvelo
