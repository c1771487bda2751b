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

// One conversion: the window and button that request it, the fields it reads and writes, and its
// arithmetic. The round trip of numeric_text.h lies between the two lists of steps.
struct UnitConversion {
    std::string_view window;
    std::string_view button;  // unique in the program; identifies the row
    std::string_view caption;
    std::string_view sourceField;
    std::string_view targetField;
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

// Two rows for each converter window; the first converts from the unit its caption names first.
// clang-format off
inline constexpr std::array<UnitConversion, 16> conversionTable{{
    {.window = "Inch",   .button = "convinch",  .caption = "Convert Inches",      .sourceField = "txtinch",  .targetField = "txtcent",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(2.54)},                   .stepsAfterRoundTrip = {}},
    {.window = "Inch",   .button = "convcent",  .caption = "Convert Centimeters", .sourceField = "txtcent",  .targetField = "txtinch",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::divide(2.54)},                     .stepsAfterRoundTrip = {}},
    {.window = "Yard",   .button = "convyrd",   .caption = "Convert Yards",       .sourceField = "txtyrd",   .targetField = "txtmet",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.9)},                    .stepsAfterRoundTrip = {}},
    {.window = "Yard",   .button = "convmet",   .caption = "Convert Meters",      .sourceField = "txtmet",   .targetField = "txtyrd",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.1)},                    .stepsAfterRoundTrip = {}},
    {.window = "Mile",   .button = "convmile",  .caption = "Convert Miles",       .sourceField = "txtmile",  .targetField = "txtkilo",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.6)},                    .stepsAfterRoundTrip = {}},
    {.window = "Mile",   .button = "convkilo",  .caption = "Convert Kilometers",  .sourceField = "txtkilo",  .targetField = "txtmile",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.6)},                    .stepsAfterRoundTrip = {}},
    {.window = "Cels",   .button = "convcels",  .caption = "Convert Celsius",     .sourceField = "txtCels",  .targetField = "txtFahr",  .entryCheck = EntryCheck::NonEmptyText, .stepsBeforeRoundTrip = {steps::multiply(9), steps::divide(5)},    .stepsAfterRoundTrip = {steps::add(32)}},
    {.window = "Cels",   .button = "convfahr",  .caption = "Convert Fahrenheit",  .sourceField = "txtFahr",  .targetField = "txtCels",  .entryCheck = EntryCheck::NonEmptyText, .stepsBeforeRoundTrip = {steps::subtract(32)},                     .stepsAfterRoundTrip = {steps::multiply(5), steps::divide(9)}},
    {.window = "Gallon", .button = "convgal",   .caption = "Convert Gallons",     .sourceField = "txtgal",   .targetField = "txtlit",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(3.78541)},                .stepsAfterRoundTrip = {}},
    {.window = "Gallon", .button = "convlit",   .caption = "Convert Liters",      .sourceField = "txtlit",   .targetField = "txtgal",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.264)},                  .stepsAfterRoundTrip = {}},
    {.window = "Ounce",  .button = "convoz",    .caption = "Convert Ounces",      .sourceField = "txtoz",    .targetField = "txtgrm",   .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(28.3495231)},             .stepsAfterRoundTrip = {}},
    {.window = "Ounce",  .button = "convgrm",   .caption = "Convert Grams",       .sourceField = "txtgrm",   .targetField = "txtoz",    .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.03527396)},             .stepsAfterRoundTrip = {}},
    {.window = "Pound",  .button = "convpound", .caption = "Convert Pounds",      .sourceField = "txtpound", .targetField = "txtkgrm",  .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.453592)},               .stepsAfterRoundTrip = {}},
    {.window = "Pound",  .button = "convkgrm",  .caption = "Convert Kilograms",   .sourceField = "txtkgrm",  .targetField = "txtpound", .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(2.20462)},                .stepsAfterRoundTrip = {}},
    {.window = "Ton",    .button = "convton",   .caption = "Convert Tons",        .sourceField = "txton",    .targetField = "txtmeton", .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(0.9)},                    .stepsAfterRoundTrip = {}},
    {.window = "Ton",    .button = "convmeton", .caption = "Convert Metric Tons", .sourceField = "txtmeton", .targetField = "txton",    .entryCheck = EntryCheck::NonZeroValue, .stepsBeforeRoundTrip = {steps::multiply(1.1)},                    .stepsAfterRoundTrip = {}},
}};
// clang-format on

// The row whose button has this name, letters compared without regard to case; null if none.
//   "convinch" -> the Inch row to centimeters   "ConvInch" -> the same row   "retmenu" -> null
const UnitConversion* findConversion(std::string_view button);

// Whether a conversion may go ahead on this source text.
//   NonZeroValue: "5 km" -> true   "-3" -> true   "0" -> false   "0abc" -> false   "abc" -> false
//   NonEmptyText: "0" -> true      " " -> true    "abc" -> true  "" -> false
bool passesEntryCheck(EntryCheck check, std::string_view text);

// Applies a row to the current text of its source field: the entry check, the parse, the steps
// before the round trip, the round trip, the steps after it, and the text of the result.
//   convinch "12" -> Converted "30.48"       convcels "-17.7777777777778" -> Converted "0"
//   convinch "0" -> Warning    convcels "5 km" -> Warning    convoz "1e308" -> OutOfRange
ConversionOutcome runConversion(const UnitConversion& row, std::string_view text);

}  // namespace tarvelo
