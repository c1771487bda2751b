// Feeds arbitrary bytes to the four numeric text operations and to every conversion, and stops
// at the first broken property.

#include <tarvelo/conversions.h>
#include <tarvelo/numeric_text.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "literal_conversion.h"

namespace {

void require(bool holds, const char* property, std::string_view text) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\ntext (%zu bytes): '%.*s'\n", property, text.size(),
                     static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

std::size_t significantDigits(std::string_view text) {
    std::size_t count = 0;
    bool leading = true;
    for (const char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') {
            leading = leading && c == '0';
            count += leading ? 0 : 1;
        }
    }
    return count;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest number at the start of the text after its blanks, found apart from the core's own
// scanner, so that C's strtod can say what it is worth.
std::string_view leadingNumberText(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            ++digits;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return {};
    }
    std::size_t end = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        std::size_t exponentEnd = exponent;
        while (exponentEnd < text.size() && isDigit(text[exponentEnd])) {
            ++exponentEnd;
        }
        if (exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    return text.substr(start, end - start);
}

// What C reads (the fuzzer runs in the "C" locale): the nearest double, infinity past the top.
double valueByStrtod(std::string_view number) {
    return number.empty() ? 0.0 : std::strtod(std::string(number).c_str(), nullptr);
}

// What C writes with "%.15g", but for the zero, which is written without a sign.
std::string textBySnprintf(double value) {
    if (value == 0) {
        return "0";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void checkFormatting(double value) {
    if (!std::isfinite(value)) {
        return;
    }
    const std::string text = tarvelo::formatNumber(value);
    require(text == textBySnprintf(value), "formatNumber writes what %.15g writes", text);
    require(!text.empty() && text != "-0", "formatNumber writes a number", text);
    require((text == "0") == (value == 0), "only zero is written 0", text);
    require(significantDigits(text) <= 15, "at most 15 significant digits", text);
    const tarvelo::ParsedNumber parsed = tarvelo::parseNumber(text);
    require(std::holds_alternative<double>(parsed), "parseNumber reads formatNumber's text", text);
    const double leading = tarvelo::readLeadingNumber(text);
    require(std::get<double>(parsed) == leading, "both readers agree on formatNumber's text", text);
    const double rounded = tarvelo::roundTrip(value);
    require(rounded == leading, "roundTrip reads back formatNumber's text", text);
    if (std::isfinite(rounded)) {
        require(tarvelo::formatNumber(rounded) == text, "roundTrip keeps the text", text);
    } else {
        require(std::abs(value) >= 1.797693134862315e308, "roundTrip overflows only at the top",
                text);
    }
}

void checkConversions(std::string_view text) {
    const tarvelo::ParsedNumber parsed = tarvelo::parseNumber(text);
    for (const tarvelo::UnitConversion& row : tarvelo::conversionTable) {
        const tarvelo::ConversionOutcome outcome = tarvelo::runConversion(row, text);
        require(outcome == tarvelo::testing::literalConversion(row, text),
                "runConversion follows its algorithm", text);
        const bool refused = !tarvelo::passesEntryCheck(row.entryCheck, text) ||
                             std::holds_alternative<tarvelo::ParseFailure>(parsed);
        require((outcome.kind == tarvelo::OutcomeKind::Warning) == refused,
                "a warning exactly for refused texts", text);
        if (outcome.kind == tarvelo::OutcomeKind::Converted) {
            require(std::holds_alternative<double>(tarvelo::parseNumber(outcome.targetText)),
                    "a result is a number", text);
        } else {
            require(outcome.targetText.empty(), "no text without a result", text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double leading = tarvelo::readLeadingNumber(text);
    require(!std::isnan(leading), "readLeadingNumber gives a number", text);
    require(leading == valueByStrtod(leadingNumberText(text)),
            "readLeadingNumber reads the value that strtod reads", text);
    const tarvelo::ParsedNumber parsed = tarvelo::parseNumber(text);
    if (const double* whole = std::get_if<double>(&parsed)) {
        require(*whole == leading, "parseNumber succeeds only with readLeadingNumber's value",
                text);
    }

    checkFormatting(leading);
    // The first eight bytes as a double reach every exponent, subnormals included.
    if (size >= sizeof(double)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkFormatting(std::bit_cast<double>(bits));
    }

    checkConversions(text);
    return 0;
}
