#pragma once

// Writing a double as C's "%.15g" does, the common way fast: for magnitudes from 1e-4 up to
// 1e15, where text is short and users' numbers mostly lie, the rounding to 15 digits is done in
// exact integer arithmetic instead of the general decimal conversion.

#include <span>
#include <string_view>

namespace tarvelo::detail {

// Writes "%.15g" of value into buffer (at least 32 characters) and gives the written text; gives
// an empty text, writing nothing, where value lies outside that range or is not finite.
std::string_view writeFifteenDigitsFast(double value, std::span<char> buffer);

}  // namespace tarvelo::detail
