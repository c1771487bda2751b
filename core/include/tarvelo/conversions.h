#pragma once

// The sixteen unit conversions of the converter windows, and the one procedure that applies a
// conversion to the text of its source field.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <tarvelo/numeric_text.h>
#include <tarvelo/user_message.h>

namespace tarvelo {

enum class OutcomeKind {
    Converted,   // targetText goes into the target field
    Warning,     // show EntryWarning, change no field
    OutOfRange,  // a value lies beyond the range of a double: show OutOfRangeWarning, change no
                 // field
};

struct ConversionOutcome {
    OutcomeKind kind;
    std::string targetText;  // only for Converted; empty otherwise

    friend bool operator==(const ConversionOutcome&, const ConversionOutcome&) = default;
};

inline constexpr UserMessage EntryWarning{"Please enter a Number.", "Tarvelo Error",
                                          MessageIcon::Exclamation};
inline constexpr UserMessage OutOfRangeWarning{"The number is too large to convert.",
                                               "Tarvelo Error", MessageIcon::Exclamation};

enum class EntryCheck {
    NonZeroValue,  // the leading number of the text is not 0
    NonEmptyText,  // the text is not empty; a text of blanks passes
};

enum class Operation { Multiply, Divide, Subtract, Add };

// Replaces the current value v with v × operand, v ÷ operand, v − operand or v + operand.
struct ArithmeticStep {
    Operation operation;
    double operand;
};

// The steps on one side of the round trip, in order: none, one or two.
class ArithmeticSteps {
public:
    static constexpr std::size_t capacity = 2;

    // Built at compile time only, where a list longer than capacity stops the build.
    consteval ArithmeticSteps(std::initializer_list<ArithmeticStep> steps) : count_(steps.size()) {
        std::size_t index = 0;
        for (const ArithmeticStep& step : steps) {
            steps_[index++] = step;
        }
    }

    constexpr const ArithmeticStep* begin() const { return steps_.data(); }
    constexpr const ArithmeticStep* end() const { return steps_.data() + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }

private:
    std::array<ArithmeticStep, capacity> steps_{};
    std::size_t count_;
};

// One conversion: the two units it converts between, the check its source text must pass, and its
// arithmetic. The round trip of numeric_text.h lies between the two lists of steps. The windows
// that request conversions name them by their units.
struct UnitConversion {
    std::string_view from;  // the unit converted from, in lower case: "inches"
    std::string_view to;    // the unit converted into: "centimeters"
    EntryCheck entryCheck;
    ArithmeticSteps stepsBeforeRoundTrip;
    ArithmeticSteps stepsAfterRoundTrip;
};

namespace steps {
constexpr ArithmeticStep multiply(double operand) {
    return {Operation::Multiply, operand};
}
constexpr ArithmeticStep divide(double operand) {
    return {Operation::Divide, operand};
}
constexpr ArithmeticStep subtract(double operand) {
    return {Operation::Subtract, operand};
}
constexpr ArithmeticStep add(double operand) {
    return {Operation::Add, operand};
}
}  // namespace steps

// Two rows for each pair of units, in opposite directions.
// clang-format off
inline constexpr std::array<UnitConversion, 16> conversionTable{{
    {.from = "inches",      .to = "centimeters", .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(2.54)},                   .stepsAfterRoundTrip = {}},
    {.from = "centimeters", .to = "inches",      .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::divide(2.54)},                     .stepsAfterRoundTrip = {}},
    {.from = "yards",       .to = "meters",      .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.9)},                    .stepsAfterRoundTrip = {}},
    {.from = "meters",      .to = "yards",       .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.1)},                    .stepsAfterRoundTrip = {}},
    {.from = "miles",       .to = "kilometers",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.6)},                    .stepsAfterRoundTrip = {}},
    {.from = "kilometers",  .to = "miles",       .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.6)},                    .stepsAfterRoundTrip = {}},
    {.from = "celsius",     .to = "fahrenheit",  .entryCheck = EntryCheck::NonEmptyText, .stepsBeforeRoundTrip = {steps::multiply(9), steps::divide(5)},    .stepsAfterRoundTrip = {steps::add(32)}},
    {.from = "fahrenheit",  .to = "celsius",     .entryCheck = EntryCheck::NonEmptyText, .stepsBeforeRoundTrip = {steps::subtract(32)},                     .stepsAfterRoundTrip = {steps::multiply(5), steps::divide(9)}},
    {.from = "gallons",     .to = "liters",      .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(3.78541)},                .stepsAfterRoundTrip = {}},
    {.from = "liters",      .to = "gallons",     .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.264)},                  .stepsAfterRoundTrip = {}},
    {.from = "ounces",      .to = "grams",       .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(28.3495231)},             .stepsAfterRoundTrip = {}},
    {.from = "grams",       .to = "ounces",      .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.03527396)},             .stepsAfterRoundTrip = {}},
    {.from = "pounds",      .to = "kilograms",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.453592)},               .stepsAfterRoundTrip = {}},
    {.from = "kilograms",   .to = "pounds",      .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(2.20462)},                .stepsAfterRoundTrip = {}},
    {.from = "tons",        .to = "metric tons", .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.9)},                    .stepsAfterRoundTrip = {}},
    {.from = "metric tons", .to = "tons",        .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.1)},                    .stepsAfterRoundTrip = {}},
}};
// clang-format on

// The row converting `from` into `to`; null if none. Usable at compile time, where the windows
// find the rows their convert buttons run.
//   "inches", "centimeters" -> the first row   "inches", "meters" -> null
constexpr const UnitConversion* findConversion(std::string_view from, std::string_view to) {
    for (const UnitConversion& row : conversionTable) {
        if (row.from == from && row.to == to) {
            return &row;
        }
    }
    return nullptr;
}

// Whether a conversion may go ahead on this source text.
//   NonZeroValue: "5 km" -> true   "-3" -> true   "0" -> false   "0abc" -> false   "abc" -> false
//   NonEmptyText: "0" -> true      " " -> true    "abc" -> true  "" -> false
bool passesEntryCheck(EntryCheck check, std::string_view text);

// Applies a row to the current text of its source field: the entry check, the parse, the steps
// before the round trip, the round trip, the steps after it, and the text of the result.
//   inches "12" -> Converted "30.48"       celsius "-17.7777777777778" -> Converted "0"
//   inches "0" -> Warning    celsius "5 km" -> Warning    ounces "1e308" -> OutOfRange
ConversionOutcome runConversion(const UnitConversion& row, std::string_view text);

}  // namespace tarvelo
