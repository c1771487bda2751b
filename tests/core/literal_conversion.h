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

// The steps in order; where one on the way passes the largest double, the same steps again on the
// value and the added or subtracted operands scaled down by 2^-64, which is exact for numbers this
// large, and the result scaled back up (infinite where it does not fit).
inline double applySteps(const ArithmeticSteps& steps, double value) {
    double plain = value;
    for (const ArithmeticStep& step : steps) {
        plain = applyStep(step, plain);
    }
    if (std::isfinite(plain) || !std::isfinite(value)) {
        return plain;
    }
    constexpr int scale = 64;
    double scaled = std::ldexp(value, -scale);
    for (const ArithmeticStep& step : steps) {
        const bool additive =
            step.operation == Operation::Add || step.operation == Operation::Subtract;
        const double operand = additive ? std::ldexp(step.operand, -scale) : step.operand;
        scaled = applyStep({.operation = step.operation, .operand = operand}, scaled);
    }
    return std::ldexp(scaled, scale);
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
    value = applySteps(row.stepsBeforeRoundTrip, value);
    if (!std::isfinite(value)) {
        return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
    }
    value = roundTrip(value);
    value = applySteps(row.stepsAfterRoundTrip, value);
    if (!std::isfinite(value)) {
        return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
    }
    return {.kind = OutcomeKind::Converted, .targetText = formatNumber(value)};
}

}  // namespace tarvelo::testing
