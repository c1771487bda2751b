// Feeds arbitrary bytes to the four numeric text operations and to every conversion, and stops
// at the first broken property. What a text is worth is judged apart from the core: the grammar
// as regular expressions says where the number is and whether the text is one, and C's strtod and
// snprintf say what it is worth and how it is written.

#include <tarvelo/conversions.h>
#include <tarvelo/numeric_text.h>

#include <regex.h>

#include <algorithm>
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

// The text with every byte outside printable ASCII (and the backslash) written as \xNN, so that
// tabs, line breaks and zero bytes show.
std::string visible(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c >= ' ' && c <= '~' && c != '\\') {
            shown += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            shown += escape;
        }
    }
    return shown;
}

void require(bool holds, const char* property, std::string_view text) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\ntext (%zu bytes): '%s'\n", property, text.size(),
                     visible(text).c_str());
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

// The number grammar read a second way, as POSIX extended regular expressions, so that a fault
// in the core's own scanner cannot hide behind itself. POSIX matching is leftmost-longest, which
// is the grammar's "longest number at the start" as it stands; glibc's matcher also takes texts of
// any length, where std::regex recurses once per character and overflows the stack.
//   A number: an optional sign; digits with at most one point and at least one digit; an
//   exponent only where digits follow its letter and optional sign.
const std::string numberPattern = "[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?";
const std::string blankPattern = "[ \t\n\r\v\f]";
constexpr std::string_view blanks = " \t\n\r\v\f";

class Grammar {
public:
    Grammar() {
        compile(leadingNumber_, "^" + numberPattern, REG_EXTENDED);
        compile(wholeNumber_, "^" + blankPattern + "*" + numberPattern + blankPattern + "*$",
                REG_EXTENDED | REG_NOSUB);
    }
    ~Grammar() {
        regfree(&leadingNumber_);
        regfree(&wholeNumber_);
    }
    Grammar(const Grammar&) = delete;
    Grammar& operator=(const Grammar&) = delete;

    // The longest number at the start of the text after its blanks; empty where none starts.
    //   " 5.e2x" -> "5.e2"   "1e+" -> "1"   "-.5E+" -> "-.5"   ".e5" -> ""   "0x10" -> "0"
    std::string_view leadingNumber(std::string_view text) const {
        const std::size_t start = std::min(text.find_first_not_of(blanks), text.size());
        // A zero byte ends the C string where the number would have ended anyway.
        const std::string rest(text.substr(start));
        regmatch_t match{};
        if (regexec(&leadingNumber_, rest.c_str(), 1, &match, 0) != 0) {
            return {};
        }
        return text.substr(start, static_cast<std::size_t>(match.rm_eo));
    }

    // Whether the whole text is one number with at most blanks around it.
    //   " 12\t" -> true   "5." -> true   "1 2" -> false   "1e" -> false   "" -> false
    bool isWholeNumber(std::string_view text) const {
        if (text.find('\0') != std::string_view::npos) {
            return false;  // no blank and no part of a number is a zero byte
        }
        return regexec(&wholeNumber_, std::string(text).c_str(), 0, nullptr, 0) == 0;
    }

private:
    static void compile(regex_t& expression, const std::string& pattern, int flags) {
        if (regcomp(&expression, pattern.c_str(), flags) != 0) {
            std::fprintf(stderr, "the grammar's expression does not compile: %s\n",
                         pattern.c_str());
            std::abort();
        }
    }

    regex_t leadingNumber_{};
    regex_t wholeNumber_{};
};

const Grammar& grammar() {
    static const Grammar instance;
    return instance;
}

// What C reads (the fuzzer runs in the "C" locale): the nearest double, infinity past the top.
double valueByStrtod(std::string_view number) {
    return std::strtod(std::string(number).c_str(), nullptr);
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
    require(grammar().isWholeNumber(text), "formatNumber writes a number by the grammar", text);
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

// Each row against the grammar's own reading of the text: a warning exactly where the entry check
// or the whole-text rule refuses it.
void checkConversions(std::string_view text, double leading, bool isWholeNumber) {
    for (const tarvelo::UnitConversion& row : tarvelo::conversionTable) {
        const tarvelo::ConversionOutcome outcome = tarvelo::runConversion(row, text);
        require(outcome == tarvelo::testing::literalConversion(row, text),
                "runConversion follows its algorithm", text);
        const bool passesEntryCheck =
            row.entryCheck == tarvelo::EntryCheck::NonZeroValue ? leading != 0 : !text.empty();
        require(tarvelo::passesEntryCheck(row.entryCheck, text) == passesEntryCheck,
                "the entry check reads the grammar's leading number", text);
        require((outcome.kind == tarvelo::OutcomeKind::Warning) ==
                    (!passesEntryCheck || !isWholeNumber),
                "a warning exactly for texts the entry check or the grammar refuses", text);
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

    const std::string_view leadingText = grammar().leadingNumber(text);
    const bool isWholeNumber = grammar().isWholeNumber(text);
    // Where the grammar finds no number, strtod is not asked: it would read "inf" or "0x1p3".
    const double expected = leadingText.empty() ? 0.0 : valueByStrtod(leadingText);

    const double leading = tarvelo::readLeadingNumber(text);
    require(!std::isnan(leading), "readLeadingNumber gives a number", text);
    require(leading == expected, "readLeadingNumber reads the grammar's leading number", text);
    const tarvelo::ParsedNumber parsed = tarvelo::parseNumber(text);
    require(std::holds_alternative<double>(parsed) == isWholeNumber,
            "parseNumber accepts exactly the texts that are one number by the grammar", text);
    if (const double* whole = std::get_if<double>(&parsed)) {
        require(*whole == expected, "parseNumber reads the grammar's number", text);
    }

    checkFormatting(leading);
    // The first eight bytes as a double reach every exponent, subnormals included.
    if (size >= sizeof(double)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkFormatting(std::bit_cast<double>(bits));
    }

    checkConversions(text, expected, isWholeNumber);
    return 0;
}
