#include <tarvelo/conversions.h>
#include <tarvelo/letter_case.h>

#include <algorithm>
#include <cmath>

#include "number_scan.h"

namespace tarvelo {
namespace {

constexpr double apply(const ArithmeticStep& step, double value) {
    switch (step.operation) {
        case Operation::Multiply:
            return value * step.operand;
        case Operation::Divide:
            return value / step.operand;
        case Operation::Subtract:
            return value - step.operand;
        case Operation::Add:
            return value + step.operand;
    }
    return value;
}

constexpr double applyAll(const ArithmeticSteps& steps, double value) {
    for (const ArithmeticStep& step : steps) {
        value = apply(step, value);
    }
    return value;
}

// Below this magnitude the rounding to 15 digits cannot reach past the largest double, so a round
// trip right before the final formatNumber changes nothing and can be left out.
constexpr double roundTripCannotOverflowBelow = 1e308;

ConversionOutcome warning() {
    return {.kind = OutcomeKind::Warning, .targetText = {}};
}
ConversionOutcome outOfRange() {
    return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
}

}  // namespace

const UnitConversion* findConversion(std::string_view button) {
    const auto row = std::ranges::find_if(conversionTable, [button](const UnitConversion& each) {
        return equalIgnoringCase(each.button, button);
    });
    return row == conversionTable.end() ? nullptr : &*row;
}

bool passesEntryCheck(EntryCheck check, std::string_view text) {
    switch (check) {
        case EntryCheck::NonZeroValue:
            return readLeadingNumber(text) != 0;
        case EntryCheck::NonEmptyText:
            return !text.empty();
    }
    return false;
}

ConversionOutcome runConversion(const UnitConversion& row, std::string_view text) {
    // One scan serves the entry check and the parse. A text that is not one number gives a
    // Warning under either check, so its leading number need not be converted at all; an empty
    // text is never one number, which covers NonEmptyText.
    const detail::NumberScan scan = detail::scanNumber(text);
    if (!scan.isWholeText) {
        return warning();
    }
    double value = detail::valueOfNumber(scan.number);
    if (row.entryCheck == EntryCheck::NonZeroValue && value == 0) {
        return warning();
    }

    value = applyAll(row.stepsBeforeRoundTrip, value);
    if (!std::isfinite(value)) {
        return outOfRange();
    }
    // formatNumber gives the same text for roundTrip(value) as for value, so with no steps after
    // it the round trip matters only where it overflows.
    if (!row.stepsAfterRoundTrip.empty() || std::abs(value) >= roundTripCannotOverflowBelow) {
        value = applyAll(row.stepsAfterRoundTrip, roundTrip(value));
        if (!std::isfinite(value)) {
            return outOfRange();
        }
    }
    return {.kind = OutcomeKind::Converted, .targetText = formatNumber(value)};
}

}  // namespace tarvelo
