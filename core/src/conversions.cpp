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

// A value held as fraction × 2^exponent with the fraction in [0.5, 1), so that a chain of steps
// may pass the largest double on its way. Each step rounds the fraction exactly as double
// arithmetic rounds the value, the exponent aside: what comes out is what the same steps give
// without an upper limit.
struct WideValue {
    double fraction;
    int exponent;
};

WideValue widen(double fraction, int exponent) {
    int extra = 0;
    const double normal = std::frexp(fraction, &extra);
    return {.fraction = normal, .exponent = exponent + extra};
}

WideValue apply(const ArithmeticStep& step, WideValue value) {
    switch (step.operation) {
        case Operation::Multiply:
            return widen(value.fraction * step.operand, value.exponent);
        case Operation::Divide:
            return widen(value.fraction / step.operand, value.exponent);
        case Operation::Subtract:
            return widen(value.fraction - std::ldexp(step.operand, -value.exponent),
                         value.exponent);
        case Operation::Add:
            return widen(value.fraction + std::ldexp(step.operand, -value.exponent),
                         value.exponent);
    }
    return value;
}

// The steps in their written order. Where a step on the way passes the largest double, the chain
// is worked again without that limit, and its result stands if it fits after all
// (1e308 Fahrenheit: 1e308 × 5 overflows, 1e308 × 5 ÷ 9 does not). Any other chain keeps its
// plain double result, subnormal rounding included.
double applySteps(const ArithmeticSteps& steps, double value) {
    const double plain = applyAll(steps, value);
    if (std::isfinite(plain) || !std::isfinite(value)) {
        return plain;
    }
    WideValue wide = widen(value, 0);
    for (const ArithmeticStep& step : steps) {
        wide = apply(step, wide);
    }
    return std::ldexp(wide.fraction, wide.exponent);  // infinite where the result does not fit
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

    value = applySteps(row.stepsBeforeRoundTrip, value);
    if (!std::isfinite(value)) {
        return outOfRange();
    }
    // formatNumber gives the same text for roundTrip(value) as for value, so with no steps after
    // it the round trip matters only where it overflows.
    if (!row.stepsAfterRoundTrip.empty() || std::abs(value) >= roundTripCannotOverflowBelow) {
        value = applySteps(row.stepsAfterRoundTrip, roundTrip(value));
        if (!std::isfinite(value)) {
            return outOfRange();
        }
    }
    return {.kind = OutcomeKind::Converted, .targetText = formatNumber(value)};
}

}  // namespace tarvelo
