// runConversion against a plain path on the C library (strtod and snprintf "%.15g") doing the
// same work, for each of the sixteen rows on a typical field text. After the runs it prints the
// ratio of the two times per row and the median over the rows.

#include <tarvelo/conversions.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using tarvelo::ConversionOutcome;
using tarvelo::OutcomeKind;
using tarvelo::UnitConversion;

struct TypicalText {
    std::string_view button;
    std::string text;
};

const std::vector<TypicalText> typicalTexts = {
    {.button = "convinch", .text = "12"},   {.button = "convcent", .text = "30.48"},
    {.button = "convyrd", .text = "100"},   {.button = "convmet", .text = "91.44"},
    {.button = "convmile", .text = "26.2"}, {.button = "convkilo", .text = "42.195"},
    {.button = "convcels", .text = "37"},   {.button = "convfahr", .text = "98.6"},
    {.button = "convgal", .text = "5"},     {.button = "convlit", .text = "18.9"},
    {.button = "convoz", .text = "8"},      {.button = "convgrm", .text = "250"},
    {.button = "convpound", .text = "150"}, {.button = "convkgrm", .text = "68.5"},
    {.button = "convton", .text = "3.5"},   {.button = "convmeton", .text = "2.25"},
};

double apply(const tarvelo::ArithmeticStep& step, double value) {
    switch (step.operation) {
        case tarvelo::Operation::Multiply:
            return value * step.operand;
        case tarvelo::Operation::Divide:
            return value / step.operand;
        case tarvelo::Operation::Subtract:
            return value - step.operand;
        case tarvelo::Operation::Add:
            return value + step.operand;
    }
    return value;
}

// Every step of the algorithm as written, each on its own call into the C library.
ConversionOutcome referenceConversion(const UnitConversion& row, const std::string& text) {
    const ConversionOutcome warning{.kind = OutcomeKind::Warning, .targetText = {}};
    const ConversionOutcome outOfRange{.kind = OutcomeKind::OutOfRange, .targetText = {}};
    if (row.entryCheck == tarvelo::EntryCheck::NonZeroValue
            ? std::strtod(text.c_str(), nullptr) == 0
            : text.empty()) {
        return warning;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return warning;
    }
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    if (*end != '\0') {
        return warning;
    }
    for (const auto& step : row.stepsBeforeRoundTrip) {
        value = apply(step, value);
    }
    if (!std::isfinite(value)) {
        return outOfRange;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    value = std::strtod(buffer, nullptr);
    for (const auto& step : row.stepsAfterRoundTrip) {
        value = apply(step, value);
    }
    if (!std::isfinite(value)) {
        return outOfRange;
    }
    std::snprintf(buffer, sizeof buffer, "%.15g", value == 0 ? 0.0 : value);
    return {.kind = OutcomeKind::Converted, .targetText = buffer};
}

const std::string corePrefix = "runConversion/";
const std::string referencePrefix = "reference/";

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }

    void printRatios() const {
        std::vector<double> ratios;
        std::printf("\n%-12s %14s %14s %8s\n", "row", "reference ns", "core ns", "ratio");
        for (const TypicalText& each : typicalTexts) {
            const std::string button(each.button);
            const auto core = times_.find(corePrefix + button);
            const auto reference = times_.find(referencePrefix + button);
            if (core == times_.end() || reference == times_.end()) {
                continue;  // filtered out on the command line
            }
            const double ratio = reference->second / core->second;
            ratios.push_back(ratio);
            std::printf("%-12s %14.1f %14.1f %8.2f\n", button.c_str(), reference->second,
                        core->second, ratio);
        }
        if (ratios.empty()) {
            return;
        }
        std::ranges::sort(ratios);
        const std::size_t middle = ratios.size() / 2;
        const double median =
            ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
        std::printf("median ratio (reference / runConversion): %.2f\n", median);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const TypicalText& each : typicalTexts) {
        const UnitConversion* const row = tarvelo::findConversion(each.button);
        if (row == nullptr ||
            tarvelo::runConversion(*row, each.text) != referenceConversion(*row, each.text)) {
            std::fprintf(stderr, "the two paths disagree on %s\n",
                         std::string(each.button).c_str());
            return 1;
        }
        const std::string button(each.button);
        benchmark::RegisterBenchmark((corePrefix + button).c_str(),
                                     [row, &each](benchmark::State& state) {
                                         for (auto _ : state) {
                                             auto outcome = tarvelo::runConversion(*row, each.text);
                                             benchmark::DoNotOptimize(outcome);
                                         }
                                     });
        benchmark::RegisterBenchmark((referencePrefix + button).c_str(),
                                     [row, &each](benchmark::State& state) {
                                         for (auto _ : state) {
                                             auto outcome = referenceConversion(*row, each.text);
                                             benchmark::DoNotOptimize(outcome);
                                         }
                                     });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
