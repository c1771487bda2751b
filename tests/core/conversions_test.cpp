/*
 * Checks the unit conversions from the table inwards: the shape of conversionTable, the look-up of
 * a row by its button, the entry check on the typed text, and runConversion as a whole. Named
 * cases stand in vectors that parameterized tests run one at a time, with row() turning a button
 * name into the table row. Loops over the table then tie refusals to the entry check of each row
 * and compare amounts with their negatives. The last test holds runConversion against
 * literalConversion, a plain step-by-step version, over random texts drawn with a fixed seed.
 */
#include <tarvelo/conversions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "literal_conversion.h"
#include "random_values.h"
#include "row_name.h"

namespace tarvelo {
namespace {

// Finds the table row for a button. A failed EXPECT does not leave the function, so the first row
// stands in for an unknown button: the test is already marked as failed, and no null pointer is
// dereferenced.
const UnitConversion& row(std::string_view button) {
    const UnitConversion* const found = findConversion(button);
    EXPECT_NE(found, nullptr) << button;
    return found != nullptr ? *found : conversionTable.front();
}

ConversionOutcome converted(std::string text) {
    return {.kind = OutcomeKind::Converted, .targetText = std::move(text)};
}
// The expected outcome of a refused text. conversionCases copies this and outOfRange while
// namespace-scope objects are initialised, which goes from top to bottom in a file, so both must
// stay above that table.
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

TEST(ConversionTable, TwoRowsPerWindowInOppositeDirections) {
    std::map<std::string_view, std::vector<const UnitConversion*>> byWindow;
    for (const UnitConversion& each : conversionTable) {
        byWindow[each.window].push_back(&each);
    }
    EXPECT_EQ(byWindow.size(), 8u);
    for (const auto& [window, rows] : byWindow) {
        SCOPED_TRACE(std::string(window));
        // This has to be an ASSERT: the lines below index rows[0] and rows[1], which would read
        // past the end of a shorter vector.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->sourceField, rows[1]->targetField);
        EXPECT_EQ(rows[1]->sourceField, rows[0]->targetField);
        // Without this check, a window whose two rows name one single field throughout would pass
        // both comparisons above.
        EXPECT_NE(rows[0]->sourceField, rows[0]->targetField);
    }
}

TEST(ConversionTable, ButtonsAreUniqueWhateverTheCase) {
    std::set<std::string> buttons;
    for (const UnitConversion& each : conversionTable) {
        // findConversion ignores case, so two buttons that differ only in case could not be told
        // apart. Lower-casing first makes such a pair collide in the set, and insert then reports
        // false in second.
        std::string lower(each.button);
        // std::tolower is defined only for EOF and values that fit an unsigned char. A plain char
        // can be negative, hence the cast before the call.
        std::ranges::transform(lower, lower.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        EXPECT_TRUE(buttons.insert(lower).second) << each.button;
    }
}

TEST(ConversionTable, OnlyTemperatureRowsAcceptZeroAndHaveStepsAfterTheRoundTrip) {
    for (const UnitConversion& each : conversionTable) {
        SCOPED_TRACE(std::string(each.button));
        // Zero is a real temperature (0 Celsius converts to 32), so these two rows ask only for
        // some text, while the others refuse a zero amount.
        const bool temperature = each.window == "Cels";
        EXPECT_EQ(each.entryCheck,
                  temperature ? EntryCheck::NonEmptyText : EntryCheck::NonZeroValue);
        // For -17.7777777777778 in convcels, the steps before the round trip give about
        // -32.00000000000004. The round trip makes that -32, and adding 32 afterwards reaches
        // exactly 0 instead of a tiny remainder.
        EXPECT_EQ(each.stepsAfterRoundTrip.empty(), !temperature);
        EXPECT_EQ(each.stepsBeforeRoundTrip.size(), each.button == "convcels" ? 2u : 1u);
    }
}

// ---- findConversion --------------------------------------------------------------------------

TEST(FindConversion, FindsEveryRowByItsButtonInAnyCase) {
    for (const UnitConversion& each : conversionTable) {
        // Compares addresses: the look-up must hand out the row in conversionTable itself, not a
        // copy.
        EXPECT_EQ(findConversion(each.button), &each);
        std::string upper(each.button);
        std::ranges::transform(upper, upper.begin(), [](char c) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        });
        EXPECT_EQ(findConversion(upper), &each);
    }
    EXPECT_EQ(findConversion("ConvInch"), &conversionTable[0]);
}

TEST(FindConversion, OtherNamesFindNothing) {
    // Near misses show that the whole name counts: "convinc" is one letter short of a button and
    // "convinchx" one letter too long. The empty name must not match as a prefix either.
    for (const std::string_view name : {"retmenu", "", "convinc", "convinchx", "txtinch", "Inch"}) {
        EXPECT_EQ(findConversion(name), nullptr) << name;
    }
}

// ---- passesEntryCheck ------------------------------------------------------------------------

struct EntryCheckCase {
    std::string name;
    EntryCheck check;
    std::string text;
    // The answer of the entry check alone. True does not promise a result: "5 km" passes
    // NonZeroValue, and runConversion still answers it with a warning.
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const EntryCheckCase& each) {
    return out << each.name;
}

// NonZeroValue goes by the number at the start of the text: "5 km" passes with 5, while "abc" and
// "0abc" count as 0 and are refused. The ends of the double range follow the same rule, as "1e400"
// reads as infinity, which is not zero, and "1e-400" reads as 0. NonEmptyText asks for at least
// one character of whatever kind, so a single blank passes.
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

// ValuesIn copies the vector while namespace-scope objects are initialised, so the table has to be
// defined above this line; further down it would not be filled yet.
INSTANTIATE_TEST_SUITE_P(Texts, PassesEntryCheck, ::testing::ValuesIn(entryCheckCases),
                         testing::RowName{});

// ---- runConversion ---------------------------------------------------------------------------

// A source text just below the largest double over 1.1: the product stays finite but rounds past
// the largest double at 15 digits, the one case where a one-step row needs its round trip.
std::string textJustBelowLargestOver(double factor) {
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double, at most 24 characters. formatNumber would not do here, as its 15 digits would move
    // the value off the boundary. No terminating zero is written, so the end pointer marks the
    // length.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::numeric_limits<double>::max() / factor);
    return {buffer, end.ptr};
}

struct ConversionCase {
    std::string name;
    std::string_view button;
    std::string text;
    ConversionOutcome outcome;
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& each) {
    return out << each.name;
}

// Expected texts have 15 significant digits with trailing zeros dropped: 12 / 2.54 is
// 4.72440944881890 at 15 digits and appears as 4.7244094488189. The two directions of a window
// need not undo each other: 1 mile gives 1.6, but 1.6 kilometers give 0.96. "5 km" gets past the
// entry check of convinch and is refused because the whole text must be a number. Near the top of
// the range, 9e307 in convcels has to give 1.62e+308 although a step on the way overflows.
const std::vector<ConversionCase> conversionCases = {
    // The unit conversion edge cases, one row per line.
    {.name = "InchesTwelve", .button = "convinch", .text = "12", .outcome = converted("30.48")},
    {.name = "InchesNegative", .button = "convinch", .text = "-3", .outcome = converted("-7.62")},
    {.name = "InchesHalf", .button = "convinch", .text = "0.5", .outcome = converted("1.27")},
    {.name = "InchesExponent", .button = "convinch", .text = "1e3", .outcome = converted("2540")},
    {.name = "InchesEmpty", .button = "convinch", .text = "", .outcome = warning},
    {.name = "InchesZero", .button = "convinch", .text = "0", .outcome = warning},
    {.name = "InchesLetters", .button = "convinch", .text = "abc", .outcome = warning},
    {.name = "InchesUnitAfter", .button = "convinch", .text = "5 km", .outcome = warning},
    {.name = "CentimetersBack", .button = "convcent", .text = "30.48", .outcome = converted("12")},
    {.name = "CentimetersTwelve",
     .button = "convcent",
     .text = "12",
     .outcome = converted("4.7244094488189")},
    {.name = "CentimetersOne",
     .button = "convcent",
     .text = "1",
     .outcome = converted("0.393700787401575")},
    {.name = "CelsiusZero", .button = "convcels", .text = "0", .outcome = converted("32")},
    {.name = "CelsiusBoiling", .button = "convcels", .text = "100", .outcome = converted("212")},
    {.name = "CelsiusBody", .button = "convcels", .text = "37", .outcome = converted("98.6")},
    {.name = "CelsiusMinusForty", .button = "convcels", .text = "-40", .outcome = converted("-40")},
    {.name = "CelsiusRoundTripMatters",
     .button = "convcels",
     .text = "-17.7777777777778",
     .outcome = converted("0")},
    {.name = "FahrenheitBoiling", .button = "convfahr", .text = "212", .outcome = converted("100")},
    {.name = "FahrenheitBody", .button = "convfahr", .text = "98.6", .outcome = converted("37")},
    {.name = "FahrenheitFreezing", .button = "convfahr", .text = "32", .outcome = converted("0")},
    {.name = "FahrenheitZero",
     .button = "convfahr",
     .text = "0",
     .outcome = converted("-17.7777777777778")},
    {.name = "CelsiusEmpty", .button = "convcels", .text = "", .outcome = warning},
    {.name = "CelsiusLetters", .button = "convcels", .text = "abc", .outcome = warning},
    {.name = "CelsiusUnitAfter", .button = "convcels", .text = "5 km", .outcome = warning},
    {.name = "FahrenheitEmpty", .button = "convfahr", .text = "", .outcome = warning},
    {.name = "FahrenheitLetters", .button = "convfahr", .text = "abc", .outcome = warning},
    {.name = "FahrenheitUnitAfter", .button = "convfahr", .text = "5 km", .outcome = warning},
    {.name = "MilesOne", .button = "convmile", .text = "1", .outcome = converted("1.6")},
    {.name = "KilometersBack", .button = "convkilo", .text = "1.6", .outcome = converted("0.96")},
    {.name = "KilometersNegative",
     .button = "convkilo",
     .text = "-3",
     .outcome = converted("-1.8")},
    {.name = "GallonsOne", .button = "convgal", .text = "1", .outcome = converted("3.78541")},
    {.name = "LitersBack",
     .button = "convlit",
     .text = "3.78541",
     .outcome = converted("0.99934824")},
    {.name = "OuncesOne", .button = "convoz", .text = "1", .outcome = converted("28.3495231")},
    {.name = "GramsBack",
     .button = "convgrm",
     .text = "28.3495231",
     .outcome = converted("0.999999943848476")},
    {.name = "PoundsOne", .button = "convpound", .text = "1", .outcome = converted("0.453592")},
    {.name = "KilogramsBack",
     .button = "convkgrm",
     .text = "0.453592",
     .outcome = converted("0.99999799504")},
    {.name = "YardsOne", .button = "convyrd", .text = "1", .outcome = converted("0.9")},
    {.name = "TonsOne", .button = "convton", .text = "1", .outcome = converted("0.9")},
    {.name = "MetersBack", .button = "convmet", .text = "0.9", .outcome = converted("0.99")},
    {.name = "MetricTonsBack", .button = "convmeton", .text = "0.9", .outcome = converted("0.99")},
    // Zero, blanks and texts that are numbers only in part.
    {.name = "CelsiusMinusZero", .button = "convcels", .text = "-0", .outcome = converted("32")},
    {.name = "CelsiusBlanksAround",
     .button = "convcels",
     .text = " 100\t",
     .outcome = converted("212")},
    {.name = "CelsiusBlanksOnly", .button = "convcels", .text = "  ", .outcome = warning},
    {.name = "CelsiusTooSmall", .button = "convcels", .text = "1e-400", .outcome = converted("32")},
    {.name = "InchesTooSmall", .button = "convinch", .text = "1e-400", .outcome = warning},
    {.name = "InchesBlanksAround",
     .button = "convinch",
     .text = " 12 ",
     .outcome = converted("30.48")},
    {.name = "InchesCommaDecimal", .button = "convinch", .text = "1,5", .outcome = warning},
    {.name = "InchesHexadecimal", .button = "convinch", .text = "0x10", .outcome = warning},
    {.name = "InchesInfinityWord", .button = "convinch", .text = "inf", .outcome = warning},
    {.name = "FahrenheitInfinityWord", .button = "convfahr", .text = "inf", .outcome = warning},
    {.name = "InchesExponentForm",
     .button = "convinch",
     .text = "1e15",
     .outcome = converted("2.54e+15")},
    {.name = "GramsSubnormal",
     .button = "convgrm",
     .text = "-1e-320",
     .outcome = converted("-3.50786608547285e-322")},
    // Beyond the range of a double, in the source, a step or the round trip.
    {.name = "OuncesProductOverflows", .button = "convoz", .text = "1e308", .outcome = outOfRange},
    {.name = "InchesSourceTooLarge", .button = "convinch", .text = "1e400", .outcome = outOfRange},
    {.name = "CelsiusSourceTooLarge",
     .button = "convcels",
     .text = "-1e400",
     .outcome = outOfRange},
    {.name = "CelsiusFirstStepOverflows",
     .button = "convcels",
     .text = "1e308",
     .outcome = outOfRange},
    {.name = "FahrenheitRoundTripOverflows",
     .button = "convfahr",
     .text = "1.7976931348623157e308",
     .outcome = outOfRange},
    // A middle step passes the largest double where the result does not.
    {.name = "CelsiusMiddleStepOverflowsResultFits",
     .button = "convcels",
     .text = "9e307",
     .outcome = converted("1.62e+308")},
    {.name = "CelsiusMiddleStepOverflowsResultFitsNegative",
     .button = "convcels",
     .text = "-9e307",
     .outcome = converted("-1.62e+308")},
    {.name = "FahrenheitMiddleStepOverflowsResultFits",
     .button = "convfahr",
     .text = "1e308",
     .outcome = converted("5.55555555555556e+307")},
    {.name = "FahrenheitMiddleStepOverflowsResultFitsNegative",
     .button = "convfahr",
     .text = "-1e308",
     .outcome = converted("-5.55555555555556e+307")},
    {.name = "FahrenheitLargestAfterRoundTrip",
     .button = "convfahr",
     .text = "1.79769313486231e308",
     .outcome = converted("9.98718408256839e+307")},
    {.name = "MetersRoundTripOverflows",
     .button = "convmet",
     .text = textJustBelowLargestOver(1.1),
     .outcome = outOfRange},
    {.name = "MetersRoundTripOverflowsNegative",
     .button = "convmet",
     .text = "-" + textJustBelowLargestOver(1.1),
     .outcome = outOfRange},
    // A product strictly below the largest double that still rounds past it at 15 digits.
    {.name = "MetersProductJustBelowLargest",
     .button = "convmet",
     .text = "1.6342664862384686e308",
     .outcome = outOfRange},
    {.name = "MetersProductJustBelowLargestNegative",
     .button = "convmet",
     .text = "-1.6342664862384686e308",
     .outcome = outOfRange},
    {.name = "MetersProductBelowTheBoundaryStaysFinite",
     .button = "convmet",
     .text = "1.634266486238468e308",
     .outcome = converted("1.79769313486231e+308")},
    {.name = "YardsLargestStaysFinite",
     .button = "convyrd",
     .text = "1.7976931348623157e308",
     .outcome = converted("1.61792382137608e+308")},
    {.name = "CentimetersNearLargest",
     .button = "convcent",
     .text = "4e308",
     .outcome = outOfRange},
};

class RunConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(RunConversion, GivesTheOutcome) {
    // A misspelt button in the table fails inside row(), and the comparison then runs on the first
    // row, so read that message first.
    EXPECT_EQ(runConversion(row(GetParam().button), GetParam().text), GetParam().outcome);
}

// The prefix names this suite "Texts/RunConversion", which keeps it apart from the plain
// RunConversion tests below.
INSTANTIATE_TEST_SUITE_P(Texts, RunConversion, ::testing::ValuesIn(conversionCases),
                         testing::RowName{});

TEST(RunConversion, RefusalsFollowTheEntryCheckOfEachRow) {
    for (const UnitConversion& each : conversionTable) {
        SCOPED_TRACE(std::string(each.button));
        const bool acceptsZero = each.entryCheck == EntryCheck::NonEmptyText;
        // "5 km", "12abc", "1 2" and "1e" start with a non-zero number and so pass either entry
        // check, but they are not a number as a whole. The other texts hold no number at their
        // start.
        for (const std::string_view text : {"", "abc", "5 km", "12abc", "1 2", "1e", "-", "."}) {
            EXPECT_EQ(runConversion(each, text), warning) << "'" << text << "'";
        }
        // All of these read as zero, "1e-400" because it lies far below the smallest subnormal.
        // Only the kind is compared, since the converted text depends on the row.
        for (const std::string_view text : {"0", "-0", "0.0", "+0e5", "1e-400"}) {
            EXPECT_EQ(runConversion(each, text).kind,
                      acceptsZero ? OutcomeKind::Converted : OutcomeKind::Warning)
                << "'" << text << "'";
        }
        // Refused by two routes: NonZeroValue sees a leading 0, while NonEmptyText lets the text
        // through and the letters then keep it from being a whole number.
        EXPECT_EQ(runConversion(each, "0abc"), warning);
        EXPECT_EQ(runConversion(each, "1e400"), outOfRange);
    }
}

// Multiplying and dividing keep the sign: a negative amount gives the negative of its result.
TEST(RunConversion, NegativeAmountsConvertLikePositiveOnes) {
    testing::Engine engine(5);
    for (const UnitConversion& each : conversionTable) {
        // The offset of 32 breaks the symmetry: 100 Celsius give 212, but -100 give -148, not
        // -212.
        if (each.window == "Cels") {
            continue;
        }
        SCOPED_TRACE(std::string(each.button));
        for (int index = 0; index < 500; ++index) {
            // std::abs keeps a sign out of the text, so that "-" can be put in front below.
            // scanNumber takes one sign at most, and "--5" would be no number.
            const std::string text = formatNumber(std::abs(testing::randomTypedDouble(engine)));
            const ConversionOutcome positive = runConversion(each, text);
            // A zero is refused and too large a product is out of range; neither has a target text
            // that could be negated.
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
    // Amounts near the top of the range, where the rows part ways: multiplying by 2.54 overflows
    // from about 7.08e307 on, while dividing by 2.54 always fits.
    std::uniform_real_distribution<double> nearLargest(1e307, std::numeric_limits<double>::max());
    for (int index = 0; index < 4000; ++index) {
        std::vector<std::string> texts = {
            testing::randomNumberishText(engine),
            formatNumber(testing::randomFiniteDouble(engine)),
            formatNumber(testing::randomTypedDouble(engine)),
        };
        char buffer[32];
        // This text keeps up to 17 digits. Rounding the amount to 15 with formatNumber could skip
        // those whose result overflows only when it is rounded itself.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, nearLargest(engine));
        texts.emplace_back(buffer, end.ptr);
        for (const std::string& text : texts) {
            for (const UnitConversion& each : conversionTable) {
                // literalConversion calls the entry check and the parse separately and makes the
                // round trip in every row, so a difference means that a shortcut changed a result.
                // ASSERT ends the test at the first one, with the button and the text needed to
                // repeat it.
                ASSERT_EQ(runConversion(each, text), testing::literalConversion(each, text))
                    << each.button << " '" << text << "'";
            }
        }
    }
}

}  // namespace
}  // namespace tarvelo
