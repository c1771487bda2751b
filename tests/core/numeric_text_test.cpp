/*
 * Checks the reading of numbers from text, their writing with 15 significant digits, and the round
 * trip that joins the two. Tables of named cases pin the edges, and random values and texts are
 * then held against independent references: snprintf for writing, and a regular expression with
 * strtod for reading. Both references take their decimal point from the C library's locale, so
 * they are right only while that is "C". The last test switches the locale and has to put it back
 * for the others.
 */
#include <tarvelo/numeric_text.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "decimal_comma_locale.h"
#include "random_values.h"
#include "row_name.h"

namespace tarvelo {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();

// Turns the variant into an optional, so that a parse result can be compared with a plain double
// or with nullopt. std::get_if gives a null pointer where the variant holds a ParseFailure.
std::optional<double> asOptional(const ParsedNumber& parsed) {
    if (const double* value = std::get_if<double>(&parsed)) {
        return *value;
    }
    return std::nullopt;
}

// What C writes; the core itself never calls it.
std::string printfFormat(double value) {
    // The longest result, such as "-1.23456789012345e-308", has 22 characters, so it is never cut
    // off. A negative zero comes out as "-0" here but as "0" from formatNumber, which is why
    // callers treat zero apart.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Counts the digits from the first non-zero one up to the exponent. "-0.00250" gives 3: the zeros
// before the 2 only place the point, while the one after the 5 counts. "1.5e-07" gives 2, and "0"
// gives 0.
std::size_t significantDigits(const std::string& text) {
    std::size_t count = 0;
    bool leading = true;
    for (const char c : text) {
        if (c == 'e') {
            break;
        }
        if (c >= '0' && c <= '9') {
            // Once a non-zero digit has been seen, leading stays false, so later zeros are
            // counted.
            leading = leading && c == '0';
            count += leading ? 0 : 1;
        }
    }
    return count;
}

// ---- Both readers over one table of texts ---------------------------------------------------

struct ReadCase {
    std::string name;
    std::string text;
    // Zero stands both for a text that starts with zero and for one without a number; only
    // wholeNumber can tell "0" from "abc".
    double leadingNumber;
    std::optional<double> wholeNumber;  // nullopt: ParseFailure
};

std::ostream& operator<<(std::ostream& out, const ReadCase& row) {
    return out << row.name;
}

// Some texts need care in how they are written. "\xc2\xa0" and "12" are separate literals because
// a hexadecimal escape would swallow the digits after it, and NulAfter passes a length because the
// text would otherwise end at the zero character. For out-of-range texts the place of the first
// significant digit decides. A 1 with 400 zeros is at place 401, and "e-50" leaves 351, above
// zero, so the result is infinity. "0." with 400 zeros and a 1 is at -400, and "e50" leaves -350,
// so the result is zero.
const std::vector<ReadCase> readCases = {
    // The numeric text edge cases.
    {.name = "Empty", .text = "", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "Letters", .text = "abc", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "Zero", .text = "0", .leadingNumber = 0, .wholeNumber = 0},
    {.name = "MinusZero", .text = "-0", .leadingNumber = 0, .wholeNumber = 0},
    {.name = "Whole", .text = "12", .leadingNumber = 12, .wholeNumber = 12},
    {.name = "NegativeFraction", .text = "-7.62", .leadingNumber = -7.62, .wholeNumber = -7.62},
    {.name = "PlusSign", .text = "+5", .leadingNumber = 5, .wholeNumber = 5},
    {.name = "LeadingPoint", .text = ".5", .leadingNumber = 0.5, .wholeNumber = 0.5},
    {.name = "TrailingPoint", .text = "5.", .leadingNumber = 5, .wholeNumber = 5},
    {.name = "UnitAfter", .text = "5 km", .leadingNumber = 5, .wholeNumber = std::nullopt},
    {.name = "LettersAfter", .text = "12abc", .leadingNumber = 12, .wholeNumber = std::nullopt},
    {.name = "Exponent", .text = "1e3", .leadingNumber = 1000, .wholeNumber = 1000},
    {.name = "ExponentLetterAlone", .text = "1e", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "SignAlone", .text = "-", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "PointAlone", .text = ".", .leadingNumber = 0, .wholeNumber = std::nullopt},
    // More of the grammar.
    {.name = "CapitalExponent", .text = "1E3", .leadingNumber = 1000, .wholeNumber = 1000},
    {.name = "NegativeExponent", .text = "2.5e-3", .leadingNumber = 0.0025, .wholeNumber = 0.0025},
    {.name = "PlusExponent", .text = "-2.5E+3", .leadingNumber = -2500, .wholeNumber = -2500},
    {.name = "PointThenExponent", .text = "5.e2", .leadingNumber = 500, .wholeNumber = 500},
    {.name = "LeadingPointExponent", .text = ".5e1", .leadingNumber = 5, .wholeNumber = 5},
    {.name = "ExponentSignAlone", .text = "1e+", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "ExponentThenLetter", .text = "1e-x", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "PointThenExponentOnly",
     .text = ".e3",
     .leadingNumber = 0,
     .wholeNumber = std::nullopt},
    {.name = "TwoPoints", .text = "1.2.3", .leadingNumber = 1.2, .wholeNumber = std::nullopt},
    {.name = "TwoSigns", .text = "+-5", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "SignThenBlank", .text = "- 5", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "LeadingZeros", .text = "007", .leadingNumber = 7, .wholeNumber = 7},
    {.name = "ExponentAfterExponent",
     .text = "1e2e3",
     .leadingNumber = 100,
     .wholeNumber = std::nullopt},
    {.name = "WordFirst", .text = "km 5", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "ZeroThenLetters", .text = "0abc", .leadingNumber = 0, .wholeNumber = std::nullopt},
    // Blanks: skipped before, accepted after, ending a number inside.
    {.name = "BlanksBefore", .text = " \t\n\r\v\f12", .leadingNumber = 12, .wholeNumber = 12},
    {.name = "BlanksAfter", .text = "12 \t\n\r\v\f", .leadingNumber = 12, .wholeNumber = 12},
    {.name = "BlanksAround", .text = "  -7.62 ", .leadingNumber = -7.62, .wholeNumber = -7.62},
    {.name = "BlanksAroundWhole", .text = " 12 ", .leadingNumber = 12, .wholeNumber = 12},
    {.name = "BlankInside", .text = "1 2", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "BlanksOnly", .text = " \t ", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "NoBreakSpaceBefore",
     .text = "\xc2\xa0"
             "12",
     .leadingNumber = 0,
     .wholeNumber = std::nullopt},
    {.name = "NoBreakSpaceAfter",
     .text = "12\xc2\xa0",
     .leadingNumber = 12,
     .wholeNumber = std::nullopt},
    {.name = "NulAfter",
     .text = std::string("12\0", 3),
     .leadingNumber = 12,
     .wholeNumber = std::nullopt},
    // Forms outside the grammar, some of which the C library would take.
    {.name = "Infinity", .text = "inf", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "InfinityWord", .text = "Infinity", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "NegativeInfinity", .text = "-inf", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "NotANumber", .text = "nan", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "Hexadecimal", .text = "0x10", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "HexadecimalFloat", .text = "0x1p3", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "CommaGrouping", .text = "1,000", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "CommaDecimal", .text = "1,5", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "UnderscoreGrouping",
     .text = "1_000",
     .leadingNumber = 1,
     .wholeNumber = std::nullopt},
    {.name = "OtherExponentLetter", .text = "1d3", .leadingNumber = 1, .wholeNumber = std::nullopt},
    {.name = "FullwidthDigit",
     .text = "\xef\xbc\x91",
     .leadingNumber = 0,
     .wholeNumber = std::nullopt},
    {.name = "UnicodeMinus",
     .text = "\xe2\x88\x92"
             "5",
     .leadingNumber = 0,
     .wholeNumber = std::nullopt},
    {.name = "Parentheses", .text = "(5)", .leadingNumber = 0, .wholeNumber = std::nullopt},
    {.name = "SignAfter", .text = "5-", .leadingNumber = 5, .wholeNumber = std::nullopt},
    // Exact values for texts of any length.
    {.name = "ManyExponentDigits",
     .text = "1e0000000000000000005",
     .leadingNumber = 1e5,
     .wholeNumber = 1e5},
    {.name = "HugeExponentOfZero",
     .text = "0e99999999999999999999",
     .leadingNumber = 0,
     .wholeNumber = 0},
    {.name = "ThousandsOfZerosThenExponent",
     .text = "1" + std::string(5000, '0') + "e-5000",
     .leadingNumber = 1,
     .wholeNumber = 1},
    {.name = "ThousandsOfLeadingZeros",
     .text = "0." + std::string(5000, '0') + "25e5001",
     .leadingNumber = 2.5,
     .wholeNumber = 2.5},
    {.name = "LongThird",
     .text = "0." + std::string(3000, '3'),
     .leadingNumber = 1.0 / 3,
     .wholeNumber = 1.0 / 3},
    // 2^53 + 1 lies halfway between two doubles: a far digit decides, else the even one is taken.
    {.name = "HalfwayTiesToEven",
     .text = "9007199254740993." + std::string(3000, '0'),
     .leadingNumber = 9007199254740992.0,
     .wholeNumber = 9007199254740992.0},
    {.name = "HalfwayFarDigitRoundsUp",
     .text = "9007199254740993." + std::string(3000, '0') + "1",
     .leadingNumber = 9007199254740994.0,
     .wholeNumber = 9007199254740994.0},
    // Beyond the range of a double: infinity by sign when too large, zero when too small.
    {.name = "TooLarge", .text = "1e400", .leadingNumber = infinity, .wholeNumber = infinity},
    {.name = "TooLargeNegative",
     .text = "-1e400",
     .leadingNumber = -infinity,
     .wholeNumber = -infinity},
    {.name = "TooLargeByDigits",
     .text = std::string(400, '9') + " m",
     .leadingNumber = infinity,
     .wholeNumber = std::nullopt},
    {.name = "TooLargeDespiteNegativeExponent",
     .text = "1" + std::string(400, '0') + "e-50",
     .leadingNumber = infinity,
     .wholeNumber = infinity},
    {.name = "TooLargeExponentDigits",
     .text = "+1e99999999999999999999",
     .leadingNumber = infinity,
     .wholeNumber = infinity},
    {.name = "JustPastLargest",
     .text = "1.7976931348623159e308",
     .leadingNumber = infinity,
     .wholeNumber = infinity},
    {.name = "Largest",
     .text = "1.7976931348623157e308",
     .leadingNumber = largest,
     .wholeNumber = largest},
    {.name = "TooSmall", .text = "1e-400", .leadingNumber = 0, .wholeNumber = 0},
    {.name = "TooSmallNegative", .text = "-1e-400", .leadingNumber = 0, .wholeNumber = 0},
    {.name = "TooSmallDespitePositiveExponent",
     .text = "0." + std::string(400, '0') + "1e50",
     .leadingNumber = 0,
     .wholeNumber = 0},
    {.name = "TooSmallExponentDigits",
     .text = "1e-99999999999999999999",
     .leadingNumber = 0,
     .wholeNumber = 0},
    {.name = "SmallestSubnormal",
     .text = "4.9406564584124654e-324",
     .leadingNumber = smallestSubnormal,
     .wholeNumber = smallestSubnormal},
    {.name = "JustOverHalfSmallest",
     .text = "2.4703282292062328e-324",
     .leadingNumber = smallestSubnormal,
     .wholeNumber = smallestSubnormal},
    {.name = "JustUnderHalfSmallest",
     .text = "2.4703282292062327e-324",
     .leadingNumber = 0,
     .wholeNumber = 0},
    {.name = "Subnormal",
     .text = "4e-320",
     .leadingNumber = 3.999955468730732e-320,
     .wholeNumber = 3.999955468730732e-320},
};

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, LeadingNumberAndWholeNumber) {
    const ReadCase& row = GetParam();
    EXPECT_EQ(readLeadingNumber(row.text), row.leadingNumber);
    // These comparisons hold -0.0 and 0.0 equal, so the sign of a zero needs the separate test
    // below.
    EXPECT_EQ(asOptional(parseNumber(row.text)), row.wholeNumber);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, ::testing::ValuesIn(readCases), testing::RowName{});

TEST(ReadNumber, SignOfZeroAndInfinityFollowsTheText) {
    // std::from_chars reports this text as out of range, and valueOfNumber then builds the zero
    // itself and negates it for the minus sign. "-0" below takes the ordinary path and gets its
    // sign from std::from_chars.
    EXPECT_TRUE(std::signbit(readLeadingNumber("-1e-400")));
    EXPECT_FALSE(std::signbit(readLeadingNumber("1e-400")));
    EXPECT_TRUE(std::signbit(readLeadingNumber("-0")));
}

// ---- formatNumber ------------------------------------------------------------------------------

struct FormatCase {
    std::string name;
    double value;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& row) {
    return out << row.name;
}

// The form depends on the value after rounding to 15 digits. 999999999999999.4 rounds down and
// stays in fixed form, while 999999999999999.5 is an exact tie that goes to the even neighbour
// 1e15 and so needs an exponent. In the same way 0.00009999999999999999 rounds up to 0.0001 and
// stays fixed. Ties are taken on the exact binary value: 12345678901234.25 ends in .2 and
// 12345678901234.75 in .8, both even digits.
const std::vector<FormatCase> formatCases = {
    {.name = "Zero", .value = 0.0, .text = "0"},
    {.name = "NegativeZero", .value = -0.0, .text = "0"},
    {.name = "NegativeFraction", .value = -7.62, .text = "-7.62"},
    {.name = "Factor", .value = 2.54, .text = "2.54"},
    {.name = "Centimeters", .value = 30.48, .text = "30.48"},
    {.name = "Whole", .value = 212, .text = "212"},
    {.name = "Tenths", .value = 0.6, .text = "0.6"},
    {.name = "FifteenthDigitZeroDropped", .value = 12 / 2.54, .text = "4.7244094488189"},
    {.name = "SixteenthDigitRoundedAway", .value = 0.9 * 1.1, .text = "0.99"},
    {.name = "NegativeRepeating", .value = -17.77777777777778, .text = "-17.7777777777778"},
    {.name = "FifteenDigitsWhole", .value = 123456789012345, .text = "123456789012345"},
    {.name = "RoundsDownBelowExponentForm", .value = 999999999999999.4, .text = "999999999999999"},
    {.name = "RoundsUpIntoExponentForm", .value = 999999999999999.5, .text = "1e+15"},
    {.name = "ExponentFormLarge", .value = 1e15, .text = "1e+15"},
    {.name = "ExponentFormSmall", .value = 1.5e-7, .text = "1.5e-07"},
    {.name = "SmallestFixedForm", .value = 0.0001, .text = "0.0001"},
    {.name = "LargestExponentFormSmall", .value = 1e-5, .text = "1e-05"},
    {.name = "ThreeDigitExponent", .value = -1e100, .text = "-1e+100"},
    {.name = "TieToEvenDown", .value = 12345678901234.25, .text = "12345678901234.2"},
    {.name = "TieToEvenUp", .value = 12345678901234.75, .text = "12345678901234.8"},
    {.name = "TieAtExponentForm", .value = 1000000000000005.0, .text = "1e+15"},
    {.name = "SmallFixedForm", .value = 0.000123456789012345678, .text = "0.000123456789012346"},
    {.name = "JustBelowSmallestFixedForm", .value = 0.00009999999999999999, .text = "0.0001"},
    {.name = "Largest", .value = largest, .text = "1.79769313486232e+308"},
    {.name = "SmallestSubnormal", .value = smallestSubnormal, .text = "4.94065645841247e-324"},
    {.name = "TinyNegative", .value = -smallestSubnormal, .text = "-4.94065645841247e-324"},
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, WritesFifteenSignificantDigits) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumber, ::testing::ValuesIn(formatCases),
                         testing::RowName{});

// Where the text changes shape: next to each power of ten, both sides.
TEST(FormatNumber, EqualsPrintfNextToPowersOfTen) {
    // The lowest exponents lie below the subnormals, so power is zero there. The steps upward then
    // visit the very smallest doubles, and below simply stays at zero.
    for (int exponent = -330; exponent <= 308; ++exponent) {
        const double power = std::pow(10.0, exponent);
        double below = power;
        double above = power;
        // The first pass checks the power itself, the other three its nearest neighbours on both
        // sides.
        for (int step = 0; step < 4; ++step) {
            for (const double value : {below, above, -below, -above}) {
                ASSERT_EQ(formatNumber(value), value == 0 ? "0" : printfFormat(value));
            }
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, infinity);
        }
    }
}

TEST(FormatNumber, EqualsPrintfOverRandomDoubles) {
    testing::Engine engine(1);
    // Powers from 1e-6 to 1e16 cover the range that writeFifteenDigitsFast handles, 1e-4 up to
    // 1e15, and go past both ends, where formatInto falls back on std::to_chars.
    std::uniform_real_distribution<double> commonExponent(-6, 16);
    for (int index = 0; index < 100'000; ++index) {
        const double value = index % 3 == 0   ? testing::randomFiniteDouble(engine)
                             : index % 3 == 1 ? testing::randomTypedDouble(engine)
                                              : std::pow(10.0, commonExponent(engine));
        const std::string expected = value == 0 ? "0" : printfFormat(value);
        ASSERT_EQ(formatNumber(value), expected) << "value " << printfFormat(value);
    }
}

// ---- roundTrip -------------------------------------------------------------------------------

struct RoundTripCase {
    std::string name;
    double value;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& row) {
    return out << row.name;
}

// The value is formatted with 15 digits and read back, so -32.00000000000004 becomes "-32". The
// largest double, 1.7976931348623157e308, becomes 1.79769313486232e+308, which is more than a
// double can hold and so reads as infinity. 1.797693134862314e308 rounds down to ...231 and stays
// finite.
const std::vector<RoundTripCase> roundTripCases = {
    {.name = "TemperatureIntermediate", .value = -32.00000000000004, .expected = -32},
    {.name = "SixteenthDigit", .value = 0.9900000000000001, .expected = 0.99},
    {.name = "Unchanged", .value = 30.48, .expected = 30.48},
    {.name = "NegativeZero", .value = -0.0, .expected = 0},
    {.name = "Subnormal", .value = smallestSubnormal, .expected = smallestSubnormal},
    {.name = "LargestRoundsPastItself", .value = largest, .expected = infinity},
    {.name = "LargestNegativeRoundsPastItself", .value = -largest, .expected = -infinity},
    {.name = "OneBelowLargestRoundsPastIt",
     .value = std::nextafter(largest, 0.0),
     .expected = infinity},
    {.name = "BelowLargestStaysFinite",
     .value = 1.797693134862314e308,
     .expected = 1.79769313486231e308},
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, RoundsToFifteenDigits) {
    EXPECT_EQ(roundTrip(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundTrip, ::testing::ValuesIn(roundTripCases),
                         testing::RowName{});

// ---- Properties --------------------------------------------------------------------------------

TEST(NumericTextProperties, FormattedTextReadsBackAndKeepsItsText) {
    testing::Engine engine(2);
    for (int index = 0; index < 100'000; ++index) {
        const double value = index % 2 == 0 ? testing::randomFiniteDouble(engine)
                                            : testing::randomTypedDouble(engine);
        const std::string text = formatNumber(value);
        SCOPED_TRACE(text);
        const std::optional<double> whole = asOptional(parseNumber(text));
        // Has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(whole.has_value());
        ASSERT_EQ(*whole, readLeadingNumber(text));
        ASSERT_LE(significantDigits(text), 15u);
        const double rounded = roundTrip(value);
        // roundTrip uses a stack buffer instead of a string; it must still give what formatting
        // and reading give one after the other.
        ASSERT_EQ(rounded, readLeadingNumber(text));
        // Rounding near the largest double may pass it; everywhere else the text is kept.
        if (std::isfinite(rounded)) {
            // Text of 15 digits survives the way through a double, so a second round trip changes
            // nothing.
            ASSERT_EQ(formatNumber(rounded), text);
        } else {
            // The bound is halfway between 1.79769313486231e308, which still fits, and
            // 1.79769313486232e308, which does not. A smaller value must not become infinite.
            ASSERT_GE(std::abs(value), 1.797693134862315e308);
        }
    }
}

// An independent statement of the grammar, checked against the hand-written scanner.
const std::string blanks = "[ \\t\\n\\r\\v\\f]*";
// Group 1 is the whole number with sign and exponent. The two alternatives accept "5", "5." and
// ".5" but not "." alone. The exponent part is optional as a unit, so in "1e+" the number ends
// after the 1.
const std::string number = "([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)";
// Anchored at the start only, for regex_search. The pattern below needs no anchors because
// regex_match always covers the whole text.
const std::regex leadingNumberPattern("^" + blanks + number);
const std::regex wholeNumberPattern(blanks + number + blanks);

// glibc's strtod rounds correctly at any length and in the "C" locale reads the full stop; the
// grammar's own text is all it is handed here.
double cLibraryValue(const std::string& numberText) {
    errno = 0;
    // For a number out of range, strtod gives infinity with the sign of the text or rounds down to
    // zero, the same results that valueOfNumber builds by hand.
    return std::strtod(numberText.c_str(), nullptr);
}

// ASSERT returns from this helper alone, so the loops that call it go on with the next text after
// a failure.
void expectReadersAgreeWithGrammar(const std::string& text) {
    SCOPED_TRACE("text '" + text + "'");
    // The match holds iterators into text rather than copies, so text must outlive it. The second
    // search overwrites the first, whose value has been taken by then.
    std::smatch match;
    const double leading =
        std::regex_search(text, match, leadingNumberPattern) ? cLibraryValue(match[1].str()) : 0.0;
    ASSERT_EQ(readLeadingNumber(text), leading);
    const std::optional<double> whole = asOptional(parseNumber(text));
    if (std::regex_match(text, match, wholeNumberPattern)) {
        // Comparing the optional itself makes a ParseFailure fail here, before the next line
        // dereferences it.
        ASSERT_EQ(whole, cLibraryValue(match[1].str()));
        ASSERT_EQ(*whole, readLeadingNumber(text));
    } else {
        ASSERT_EQ(whole, std::nullopt);
    }
}

TEST(NumericTextProperties, RandomTextsFollowTheGrammar) {
    // strtod reads its decimal point from LC_NUMERIC, so in another locale the reference itself
    // would be wrong. A null argument only asks for the current locale.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    testing::Engine engine(3);
    for (int index = 0; index < 20'000; ++index) {
        expectReadersAgreeWithGrammar(testing::randomNumberishText(engine));
    }
}

TEST(NumericTextProperties, LongDigitRunsAreReadExactly) {
    testing::Engine engine(4);
    // The standard does not allow char as the type of uniform_int_distribution, so the digits are
    // drawn as int and cast.
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<std::size_t> length(20, 1500);
    // With 1500 digits, 500 stand before the point, and an exponent of -700 gives about 1e-200,
    // inside the range. With 20 digits, 400 overflows and -1800 underflows, so all three outcomes
    // can occur.
    std::uniform_int_distribution<int> exponent(-1800, 400);
    for (int index = 0; index < 300; ++index) {
        std::string text(length(engine), '0');
        for (char& c : text) {
            c = static_cast<char>(digit(engine));
        }
        // At least 20 digits leave six or more before the point.
        text.insert(text.size() / 3, ".");
        text += "e" + std::to_string(exponent(engine));
        expectReadersAgreeWithGrammar(text);
    }
}

// The full stop stays the decimal point whatever the user's locale says.
TEST(NumericTextProperties, LocaleWithDecimalCommaChangesNothing) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Where no such locale is found, the call has already restored the old one, so skipping here
    // leaves nothing to undo.
    if (testing::chooseDecimalCommaLocale() == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // EXPECT rather than ASSERT from here on: a fatal failure would return before the locale is
    // put back.
    EXPECT_EQ(readLeadingNumber("2.54"), 2.54);
    EXPECT_EQ(asOptional(parseNumber("-7.62")), -7.62);
    // This locale writes one and a half as "1,5", and the reader must refuse it all the same.
    EXPECT_EQ(asOptional(parseNumber("1,5")), std::nullopt);
    EXPECT_EQ(formatNumber(30.48), "30.48");
    EXPECT_EQ(formatNumber(1.5e-7), "1.5e-07");
    EXPECT_EQ(roundTrip(-32.00000000000004), -32);
    // The reference functions in the other tests depend on this when they run later in the same
    // process.
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace tarvelo
