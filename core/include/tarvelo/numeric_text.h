#pragma once

// The passages between field text and numbers: callers read and write numbers as text through
// these four. runConversion alone goes beneath them to their scanner (src/number_scan.h), so that
// one pass over its source text serves both the entry check and the parse; it reads the same
// numbers that readLeadingNumber and parseNumber read. A number is, in order: an optional sign
// ("+" or "-"); decimal digits holding at most one "." and at least one digit; an optional
// exponent ("E" or "e", an optional sign, one or more digits). The full stop is the decimal point
// whatever the process locale. Blanks are space, tab, line feed, carriage return, vertical tab
// and form feed; nothing else counts as one.

#include <string>
#include <string_view>
#include <variant>

namespace tarvelo {

// What parseNumber gives for a text that is not one number; it carries no detail.
struct ParseFailure {
    friend constexpr bool operator==(ParseFailure, ParseFailure) = default;
};

// A double, or ParseFailure: never a stand-in value.
using ParsedNumber = std::variant<double, ParseFailure>;

// Value of the longest number at the start of text, after any blanks; 0 where none starts there.
// The double taken is the nearest to the decimal written, for texts of any length; beyond the
// range of a double it is infinity of the number's sign, too small to tell from zero it is zero.
//   "12abc" -> 12      "  -7.62" -> -7.62   "5 km" -> 5      "1e" -> 1      "5.e2" -> 500
//   "abc" -> 0         "." -> 0             "0x10" -> 0      "1e400" -> +inf   "-1e-400" -> -0
double readLeadingNumber(std::string_view text);

// The value where the whole text is one number with at most blanks around it, else ParseFailure.
//   " 12 " -> 12       "+5" -> 5            ".5" -> 0.5      "1e3" -> 1000
//   "" -> ParseFailure "5 km" -> ParseFailure "1 2" -> ParseFailure "inf" -> ParseFailure
ParsedNumber parseNumber(std::string_view text);

// The text of a finite value at 15 significant digits: what C's "%.15g" writes in the "C" locale,
// except that a zero of either sign is written "0".
//   30.48 -> "30.48"   -7.62 -> "-7.62"     12 / 2.54 -> "4.7244094488189"
//   1e15 -> "1e+15"    1.5e-7 -> "1.5e-07"  0.0001 -> "0.0001"   -0.0 -> "0"
std::string formatNumber(double value);

// readLeadingNumber of formatNumber of a finite value: the double nearest to the value rounded to
// 15 significant digits. It is infinite where that rounding passes the largest double.
//   -32.00000000000004 -> -32   0.9900000000000001 -> 0.99   1.7976931348623157e308 -> +inf
double roundTrip(double value);

}  // namespace tarvelo
