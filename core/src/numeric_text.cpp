#include <tarvelo/numeric_text.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "fifteen_digits.h"
#include "number_scan.h"

namespace tarvelo {
namespace detail {
namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isSign(char c) {
    return c == '+' || c == '-';
}

// Only for numbers that std::from_chars finds out of range. Such a value is either above about
// 1e308 or below about 1e-324, so the decimal place of its first significant digit tells which.
// Counts saturate far beyond any real text so that the sum below cannot overflow.
bool isBeyondLargestDouble(std::string_view number) {
    constexpr std::int64_t limit = 1'000'000'000'000'000;
    std::size_t index = isSign(number.front()) ? 1 : 0;

    // Place 1 is the units digit, 0 the first digit after the point, -1 the next, and so on.
    std::int64_t place = 0;
    bool significant = false;
    bool afterPoint = false;
    for (; index < number.size() && number[index] != 'e' && number[index] != 'E'; ++index) {
        const char c = number[index];
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (significant || c != '0') {
                significant = true;
                place = std::min(place + 1, limit);
            }
        } else if (!significant) {
            if (c == '0') {
                place = std::max(place - 1, -limit);
            } else {
                significant = true;
            }
        }
    }

    std::int64_t exponent = 0;
    bool negativeExponent = false;
    if (index < number.size()) {
        ++index;  // the exponent letter
        if (isSign(number[index])) {
            negativeExponent = number[index] == '-';
            ++index;
        }
        for (; index < number.size(); ++index) {
            exponent = std::min(exponent * 10 + (number[index] - '0'), limit);
        }
    }
    return significant && place + (negativeExponent ? -exponent : exponent) > 0;
}

// Longest text formatNumber writes is "-1.23456789012345e-308".
using FormatBuffer = std::array<char, 32>;

// Writes "%.15g" of value into buffer and gives the written span; a zero of either sign is "0".
std::string_view formatInto(FormatBuffer& buffer, double value) {
    if (value == 0) {
        return "0";
    }
    if (const std::string_view fast = writeFifteenDigitsFast(value, buffer); !fast.empty()) {
        return fast;
    }
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

}  // namespace

NumberScan scanNumber(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t index = 0;
    while (index < size && isBlank(text[index])) {
        ++index;
    }
    const std::size_t start = index;
    if (index < size && isSign(text[index])) {
        ++index;
    }
    bool hasDigit = false;
    bool hasPoint = false;
    for (; index < size; ++index) {
        if (isDigit(text[index])) {
            hasDigit = true;
        } else if (text[index] == '.' && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
    }
    if (!hasDigit) {
        return {.number = {}, .isWholeText = false};
    }
    // An exponent letter belongs to the number only with digits after it.
    if (index < size && (text[index] == 'e' || text[index] == 'E')) {
        std::size_t exponentEnd = index + 1;
        if (exponentEnd < size && isSign(text[exponentEnd])) {
            ++exponentEnd;
        }
        if (exponentEnd < size && isDigit(text[exponentEnd])) {
            while (exponentEnd < size && isDigit(text[exponentEnd])) {
                ++exponentEnd;
            }
            index = exponentEnd;
        }
    }
    const std::string_view number = text.substr(start, index - start);
    while (index < size && isBlank(text[index])) {
        ++index;
    }
    return {.number = number, .isWholeText = index == size};
}

double valueOfNumber(std::string_view number) {
    const char* first = number.data();
    const char* const last = first + number.size();
    // std::from_chars takes a minus sign but not a plus sign.
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = isBeyondLargestDouble(number) ? std::numeric_limits<double>::infinity() : 0.0;
        return number.front() == '-' ? -value : value;
    }
    return value;
}

}  // namespace detail

double readLeadingNumber(std::string_view text) {
    const detail::NumberScan scan = detail::scanNumber(text);
    return scan.number.empty() ? 0.0 : detail::valueOfNumber(scan.number);
}

ParsedNumber parseNumber(std::string_view text) {
    const detail::NumberScan scan = detail::scanNumber(text);
    if (!scan.isWholeText) {
        return ParseFailure{};
    }
    return detail::valueOfNumber(scan.number);
}

std::string formatNumber(double value) {
    detail::FormatBuffer buffer;
    return std::string(detail::formatInto(buffer, value));
}

double roundTrip(double value) {
    if (!std::isfinite(value)) {
        return value;  // only finite values are ever passed; keep others as they are
    }
    detail::FormatBuffer buffer;
    return detail::valueOfNumber(detail::formatInto(buffer, value));
}

}  // namespace tarvelo
