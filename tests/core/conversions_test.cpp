#include <tarvelo/conversions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "literal_conversion.h"
#include "random_values.h"
#include "row_name.h"

namespace tarvelo {
namespace {

bool isTemperature(const UnitConversion& row) {
    return row.from == "celsius" || row.from == "fahrenheit";
}

const UnitConversion& row(std::string_view from, std::string_view to) {
    const UnitConversion* const found = findConversion(from, to);
    EXPECT_NE(found, nullptr) << from << " to " << to;
    return found != nullptr ? *found : conversionTable.front();
}

ConversionOutcome converted(std::string text) {
    return {.kind = OutcomeKind::Converted, .targetText = std::move(text)};
}
const ConversionOutcome warning{.kind = OutcomeKind::Warning, .targetText = {}};
const ConversionOutcome outOfRange{.kind = OutcomeKind::OutOfRange, .targetText = {}};

std::ostream& operator<<(std::ostream& out, OutcomeKind kind) {
    switch (kind) {
        case OutcomeKind::Converted:
            return out << "Converted";
        case OutcomeKind::Warning:
            return out << "Warning";
        case OutcomeKind::OutOfRange:
            return out << "OutOfRange";
    }
    return out;
}

}  // namespace

// Lets GoogleTest print an outcome that differs.
void PrintTo(const ConversionOutcome& outcome, std::ostream* out) {
    *out << outcome.kind << " '" << outcome.targetText << "'";
}

namespace {

// ---- The table's shape -----------------------------------------------------------------------

TEST(ConversionTable, TwoRowsPerPairInOppositeDirections) {
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    for (const UnitConversion& each : conversionTable) {
        SCOPED_TRACE(std::string(each.from));
        EXPECT_NE(each.from, each.to);
        EXPECT_TRUE(pairs.insert({each.from, each.to}).second) << "a second row";
        EXPECT_EQ(std::ranges::count_if(conversionTable,
                                        [&](const UnitConversion& other) {
                                            return other.from == each.to && other.to == each.from;
                                        }),
                  1);
    }
    EXPECT_EQ(pairs.size(), 16u);
}

// The windows name a row by its units as written here, so no unit is written two ways.
TEST(ConversionTable, EachUnitIsConvertedFromOnceAndWrittenInLowerCase) {
    std::set<std::string_view> sources;
    for (const UnitConversion& each : conversionTable) {
        EXPECT_TRUE(sources.insert(each.from).second) << each.from;
        EXPECT_TRUE(std::ranges::none_of(each.from, [](char c) { return std::isupper(c) != 0; }))
            << each.from;
    }
}

TEST(ConversionTable, OnlyTemperatureRowsAcceptZeroAndHaveStepsAfterTheRoundTrip) {
    for (const UnitConversion& each : conversionTable) {
        SCOPED_TRACE(std::string(each.from));
        const bool temperature = isTemperature(each);
        EXPECT_EQ(each.entryCheck,
                  temperature ? EntryCheck::NonEmptyText : EntryCheck::NonZeroValue);
        EXPECT_EQ(each.stepsAfterRoundTrip.empty(), !temperature);
        EXPECT_EQ(each.stepsBeforeRoundTrip.size(), each.from == "celsius" ? 2u : 1u);
    }
}

// ---- findConversion --------------------------------------------------------------------------

TEST(FindConversion, FindsEveryRowByItsUnits) {
    for (const UnitConversion& each : conversionTable) {
        EXPECT_EQ(findConversion(each.from, each.to), &each) << each.from;
    }
    static_assert(findConversion("inches", "centimeters") == &conversionTable[0]);
}

TEST(FindConversion, OtherPairsFindNothing) {
    const std::pair<std::string_view, std::string_view> others[] = {
        {"inches", "meters"},      {"centimeters", "centimeters"}, {"", ""},
        {"Inches", "centimeters"}, {"inches", "centimeters "},     {"convinch", ""},
    };
    for (const auto& [from, to] : others) {
        EXPECT_EQ(findConversion(from, to), nullptr) << from << " to " << to;
    }
}

// ---- passesEntryCheck ------------------------------------------------------------------------

struct EntryCheckCase {
    std::string name;
    EntryCheck check;
    std::string text;
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const EntryCheckCase& each) {
    return out << each.name;
}

const std::vector<EntryCheckCase> entryCheckCases = {
    {.name = "NonZeroUnitAfter", .check = EntryCheck::NonZeroValue, .text = "5 km", .passes = true},
    {.name = "NonZeroLettersAfter",
     .check = EntryCheck::NonZeroValue,
     .text = "12abc",
     .passes = true},
    {.name = "NonZeroFraction", .check = EntryCheck::NonZeroValue, .text = "0.5", .passes = true},
    {.name = "NonZeroNegative", .check = EntryCheck::NonZeroValue, .text = "-3", .passes = true},
    {.name = "NonZeroTooLarge", .check = EntryCheck::NonZeroValue, .text = "1e400", .passes = true},
    {.name = "NonZeroEmpty", .check = EntryCheck::NonZeroValue, .text = "", .passes = false},
    {.name = "NonZeroZero", .check = EntryCheck::NonZeroValue, .text = "0", .passes = false},
    {.name = "NonZeroPointZero", .check = EntryCheck::NonZeroValue, .text = "0.0", .passes = false},
    {.name = "NonZeroMinusZero", .check = EntryCheck::NonZeroValue, .text = "-0", .passes = false},
    {.name = "NonZeroZeroThenLetters",
     .check = EntryCheck::NonZeroValue,
     .text = "0abc",
     .passes = false},
    {.name = "NonZeroLetters", .check = EntryCheck::NonZeroValue, .text = "abc", .passes = false},
    {.name = "NonZeroWordFirst",
     .check = EntryCheck::NonZeroValue,
     .text = "km 5",
     .passes = false},
    {.name = "NonZeroSign", .check = EntryCheck::NonZeroValue, .text = "-", .passes = false},
    {.name = "NonZeroPoint", .check = EntryCheck::NonZeroValue, .text = ".", .passes = false},
    {.name = "NonZeroTooSmall",
     .check = EntryCheck::NonZeroValue,
     .text = "1e-400",
     .passes = false},
    {.name = "NonEmptyZero", .check = EntryCheck::NonEmptyText, .text = "0", .passes = true},
    {.name = "NonEmptyBlank", .check = EntryCheck::NonEmptyText, .text = " ", .passes = true},
    {.name = "NonEmptyLetters", .check = EntryCheck::NonEmptyText, .text = "abc", .passes = true},
    {.name = "NonEmptyEmpty", .check = EntryCheck::NonEmptyText, .text = "", .passes = false},
};

class PassesEntryCheck : public ::testing::TestWithParam<EntryCheckCase> {};

TEST_P(PassesEntryCheck, DecidesWhetherTheConversionGoesAhead) {
    EXPECT_EQ(passesEntryCheck(GetParam().check, GetParam().text), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Texts, PassesEntryCheck, ::testing::ValuesIn(entryCheckCases),
                         testing::RowName{});

// ---- runConversion ---------------------------------------------------------------------------

// A source text just below the largest double over 1.1: the product stays finite but rounds past
// the largest double at 15 digits, the one case where a one-step row needs its round trip.
std::string textJustBelowLargestOver(double factor) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::numeric_limits<double>::max() / factor);
    return {buffer, end.ptr};
}

struct ConversionCase {
    std::string name;
    std::string_view from;
    std::string_view to;
    std::string text;
    ConversionOutcome outcome;
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& each) {
    return out << each.name;
}

const std::vector<ConversionCase> conversionCases = {
    // The unit conversion edge cases, one row per line.
    {.name = "InchesTwelve",
     .from = "inches",
     .to = "centimeters",
     .text = "12",
     .outcome = converted("30.48")},
    {.name = "InchesNegative",
     .from = "inches",
     .to = "centimeters",
     .text = "-3",
     .outcome = converted("-7.62")},
    {.name = "InchesHalf",
     .from = "inches",
     .to = "centimeters",
     .text = "0.5",
     .outcome = converted("1.27")},
    {.name = "InchesExponent",
     .from = "inches",
     .to = "centimeters",
     .text = "1e3",
     .outcome = converted("2540")},
    {.name = "InchesEmpty", .from = "inches", .to = "centimeters", .text = "", .outcome = warning},
    {.name = "InchesZero", .from = "inches", .to = "centimeters", .text = "0", .outcome = warning},
    {.name = "InchesLetters",
     .from = "inches",
     .to = "centimeters",
     .text = "abc",
     .outcome = warning},
    {.name = "InchesUnitAfter",
     .from = "inches",
     .to = "centimeters",
     .text = "5 km",
     .outcome = warning},
    {.name = "CentimetersBack",
     .from = "centimeters",
     .to = "inches",
     .text = "30.48",
     .outcome = converted("12")},
    {.name = "CentimetersTwelve",
     .from = "centimeters",
     .to = "inches",
     .text = "12",
     .outcome = converted("4.7244094488189")},
    {.name = "CentimetersOne",
     .from = "centimeters",
     .to = "inches",
     .text = "1",
     .outcome = converted("0.393700787401575")},
    {.name = "CelsiusZero",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "0",
     .outcome = converted("32")},
    {.name = "CelsiusBoiling",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "100",
     .outcome = converted("212")},
    {.name = "CelsiusBody",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "37",
     .outcome = converted("98.6")},
    {.name = "CelsiusMinusForty",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "-40",
     .outcome = converted("-40")},
    {.name = "CelsiusRoundTripMatters",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "-17.7777777777778",
     .outcome = converted("0")},
    {.name = "FahrenheitBoiling",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "212",
     .outcome = converted("100")},
    {.name = "FahrenheitBody",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "98.6",
     .outcome = converted("37")},
    {.name = "FahrenheitFreezing",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "32",
     .outcome = converted("0")},
    {.name = "FahrenheitZero",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "0",
     .outcome = converted("-17.7777777777778")},
    {.name = "CelsiusEmpty", .from = "celsius", .to = "fahrenheit", .text = "", .outcome = warning},
    {.name = "CelsiusLetters",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "abc",
     .outcome = warning},
    {.name = "CelsiusUnitAfter",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "5 km",
     .outcome = warning},
    {.name = "FahrenheitEmpty",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "",
     .outcome = warning},
    {.name = "FahrenheitLetters",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "abc",
     .outcome = warning},
    {.name = "FahrenheitUnitAfter",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "5 km",
     .outcome = warning},
    {.name = "MilesOne",
     .from = "miles",
     .to = "kilometers",
     .text = "1",
     .outcome = converted("1.6")},
    {.name = "KilometersBack",
     .from = "kilometers",
     .to = "miles",
     .text = "1.6",
     .outcome = converted("0.96")},
    {.name = "KilometersNegative",
     .from = "kilometers",
     .to = "miles",
     .text = "-3",
     .outcome = converted("-1.8")},
    {.name = "GallonsOne",
     .from = "gallons",
     .to = "liters",
     .text = "1",
     .outcome = converted("3.78541")},
    {.name = "LitersBack",
     .from = "liters",
     .to = "gallons",
     .text = "3.78541",
     .outcome = converted("0.99934824")},
    {.name = "OuncesOne",
     .from = "ounces",
     .to = "grams",
     .text = "1",
     .outcome = converted("28.3495231")},
    {.name = "GramsBack",
     .from = "grams",
     .to = "ounces",
     .text = "28.3495231",
     .outcome = converted("0.999999943848476")},
    {.name = "PoundsOne",
     .from = "pounds",
     .to = "kilograms",
     .text = "1",
     .outcome = converted("0.453592")},
    {.name = "KilogramsBack",
     .from = "kilograms",
     .to = "pounds",
     .text = "0.453592",
     .outcome = converted("0.99999799504")},
    {.name = "YardsOne", .from = "yards", .to = "meters", .text = "1", .outcome = converted("0.9")},
    {.name = "TonsOne",
     .from = "tons",
     .to = "metric tons",
     .text = "1",
     .outcome = converted("0.9")},
    {.name = "MetersBack",
     .from = "meters",
     .to = "yards",
     .text = "0.9",
     .outcome = converted("0.99")},
    {.name = "MetricTonsBack",
     .from = "metric tons",
     .to = "tons",
     .text = "0.9",
     .outcome = converted("0.99")},
    // Zero, blanks and texts that are numbers only in part.
    {.name = "CelsiusMinusZero",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "-0",
     .outcome = converted("32")},
    {.name = "CelsiusBlanksAround",
     .from = "celsius",
     .to = "fahrenheit",
     .text = " 100\t",
     .outcome = converted("212")},
    {.name = "CelsiusBlanksOnly",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "  ",
     .outcome = warning},
    {.name = "CelsiusTooSmall",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "1e-400",
     .outcome = converted("32")},
    {.name = "InchesTooSmall",
     .from = "inches",
     .to = "centimeters",
     .text = "1e-400",
     .outcome = warning},
    {.name = "InchesBlanksAround",
     .from = "inches",
     .to = "centimeters",
     .text = " 12 ",
     .outcome = converted("30.48")},
    {.name = "InchesCommaDecimal",
     .from = "inches",
     .to = "centimeters",
     .text = "1,5",
     .outcome = warning},
    {.name = "InchesHexadecimal",
     .from = "inches",
     .to = "centimeters",
     .text = "0x10",
     .outcome = warning},
    {.name = "InchesInfinityWord",
     .from = "inches",
     .to = "centimeters",
     .text = "inf",
     .outcome = warning},
    {.name = "FahrenheitInfinityWord",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "inf",
     .outcome = warning},
    {.name = "InchesExponentForm",
     .from = "inches",
     .to = "centimeters",
     .text = "1e15",
     .outcome = converted("2.54e+15")},
    {.name = "GramsSubnormal",
     .from = "grams",
     .to = "ounces",
     .text = "-1e-320",
     .outcome = converted("-3.50786608547285e-322")},
    // Beyond the range of a double, in the source, a step or the round trip.
    {.name = "OuncesProductOverflows",
     .from = "ounces",
     .to = "grams",
     .text = "1e308",
     .outcome = outOfRange},
    {.name = "InchesSourceTooLarge",
     .from = "inches",
     .to = "centimeters",
     .text = "1e400",
     .outcome = outOfRange},
    {.name = "CelsiusSourceTooLarge",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "-1e400",
     .outcome = outOfRange},
    {.name = "CelsiusFirstStepOverflows",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "1e308",
     .outcome = outOfRange},
    {.name = "FahrenheitRoundTripOverflows",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "1.7976931348623157e308",
     .outcome = outOfRange},
    // A middle step passes the largest double where the result does not.
    {.name = "CelsiusMiddleStepOverflowsResultFits",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "9e307",
     .outcome = converted("1.62e+308")},
    {.name = "CelsiusMiddleStepOverflowsResultFitsNegative",
     .from = "celsius",
     .to = "fahrenheit",
     .text = "-9e307",
     .outcome = converted("-1.62e+308")},
    {.name = "FahrenheitMiddleStepOverflowsResultFits",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "1e308",
     .outcome = converted("5.55555555555556e+307")},
    {.name = "FahrenheitMiddleStepOverflowsResultFitsNegative",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "-1e308",
     .outcome = converted("-5.55555555555556e+307")},
    {.name = "FahrenheitLargestAfterRoundTrip",
     .from = "fahrenheit",
     .to = "celsius",
     .text = "1.79769313486231e308",
     .outcome = converted("9.98718408256839e+307")},
    {.name = "MetersRoundTripOverflows",
     .from = "meters",
     .to = "yards",
     .text = textJustBelowLargestOver(1.1),
     .outcome = outOfRange},
    {.name = "MetersRoundTripOverflowsNegative",
     .from = "meters",
     .to = "yards",
     .text = "-" + textJustBelowLargestOver(1.1),
     .outcome = outOfRange},
    // A product strictly below the largest double that still rounds past it at 15 digits.
    {.name = "MetersProductJustBelowLargest",
     .from = "meters",
     .to = "yards",
     .text = "1.6342664862384686e308",
     .outcome = outOfRange},
    {.name = "MetersProductJustBelowLargestNegative",
     .from = "meters",
     .to = "yards",
     .text = "-1.6342664862384686e308",
     .outcome = outOfRange},
    {.name = "MetersProductBelowTheBoundaryStaysFinite",
     .from = "meters",
     .to = "yards",
     .text = "1.634266486238468e308",
     .outcome = converted("1.79769313486231e+308")},
    {.name = "YardsLargestStaysFinite",
     .from = "yards",
     .to = "meters",
     .text = "1.7976931348623157e308",
     .outcome = converted("1.61792382137608e+308")},
    {.name = "CentimetersNearLargest",
     .from = "centimeters",
     .to = "inches",
     .text = "4e308",
     .outcome = outOfRange},
};

class RunConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(RunConversion, GivesTheOutcome) {
    EXPECT_EQ(runConversion(row(GetParam().from, GetParam().to), GetParam().text),
              GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunConversion, ::testing::ValuesIn(conversionCases),
                         testing::RowName{});

TEST(RunConversion, RefusalsFollowTheEntryCheckOfEachRow) {
    for (const UnitConversion& each : conversionTable) {
        SCOPED_TRACE(std::string(each.from));
        const bool acceptsZero = each.entryCheck == EntryCheck::NonEmptyText;
        for (const std::string_view text : {"", "abc", "5 km", "12abc", "1 2", "1e", "-", "."}) {
            EXPECT_EQ(runConversion(each, text), warning) << "'" << text << "'";
        }
        for (const std::string_view text : {"0", "-0", "0.0", "+0e5", "1e-400"}) {
            EXPECT_EQ(runConversion(each, text).kind,
                      acceptsZero ? OutcomeKind::Converted : OutcomeKind::Warning)
                << "'" << text << "'";
        }
        EXPECT_EQ(runConversion(each, "0abc"), warning);
        EXPECT_EQ(runConversion(each, "1e400"), outOfRange);
    }
}

// Multiplying and dividing keep the sign: a negative amount gives the negative of its result.
TEST(RunConversion, NegativeAmountsConvertLikePositiveOnes) {
    testing::Engine engine(5);
    for (const UnitConversion& each : conversionTable) {
        if (isTemperature(each)) {
            continue;
        }
        SCOPED_TRACE(std::string(each.from));
        for (int index = 0; index < 500; ++index) {
            const std::string text = formatNumber(std::abs(testing::randomTypedDouble(engine)));
            const ConversionOutcome positive = runConversion(each, text);
            if (positive.kind != OutcomeKind::Converted) {
                continue;
            }
            EXPECT_EQ(runConversion(each, "-" + text), converted("-" + positive.targetText));
        }
    }
}

// The shortcuts of runConversion (one scan, no round trip in one-step rows) must not show.
TEST(RunConversion, EqualsTheLiteralAlgorithm) {
    testing::Engine engine(6);
    std::uniform_real_distribution<double> nearLargest(1e307, std::numeric_limits<double>::max());
    for (int index = 0; index < 4000; ++index) {
        std::vector<std::string> texts = {
            testing::randomNumberishText(engine),
            formatNumber(testing::randomFiniteDouble(engine)),
            formatNumber(testing::randomTypedDouble(engine)),
        };
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, nearLargest(engine));
        texts.emplace_back(buffer, end.ptr);
        for (const std::string& text : texts) {
            for (const UnitConversion& each : conversionTable) {
                ASSERT_EQ(runConversion(each, text), testing::literalConversion(each, text))
                    << each.from << " '" << text << "'";
            }
        }
    }
}

}  // namespace
}  // namespace tarvelo
