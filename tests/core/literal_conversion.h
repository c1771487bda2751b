#pragma once

// runConversion written out step by step from the public operations, with none of the shortcuts
// of the real one; tests and the fuzzer hold the real one against it.

#include <tarvelo/conversions.h>

#include <cmath>
#include <string_view>
#include <variant>

namespace tarvelo::testing {

inline double applyStep(const ArithmeticStep& step, double value) {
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

inline ConversionOutcome literalConversion(const UnitConversion& row, std::string_view text) {
    if (!passesEntryCheck(row.entryCheck, text)) {
        return {.kind = OutcomeKind::Warning, .targetText = {}};
    }
    const ParsedNumber parsed = parseNumber(text);
    if (std::holds_alternative<ParseFailure>(parsed)) {
        return {.kind = OutcomeKind::Warning, .targetText = {}};
    }
    double value = std::get<double>(parsed);
    for (const ArithmeticStep& step : row.stepsBeforeRoundTrip) {
        value = applyStep(step, value);
    }
    if (!std::isfinite(value)) {
        return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
    }
    value = roundTrip(value);
    for (const ArithmeticStep& step : row.stepsAfterRoundTrip) {
        value = applyStep(step, value);
    }
    if (!std::isfinite(value)) {
        return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
    }
    return {.kind = OutcomeKind::Converted, .targetText = formatNumber(value)};
}

}  // namespace tarvelo::testing
