// runConversion against two plain paths on the C library (strtod and snprintf "%.15g"), for each
// of the sixteen rows on a typical field text:
//   everyStepByC      every step of a conversion separately, with no shortcut: the leading number
//                     read for the entry check and the whole text read again for the parse, the
//                     round trip always;
//   sameShortcutsByC  the shortcuts runConversion takes: the text read once, the round trip only
//                     where it can change the result text.
// After the runs it prints each path's time over runConversion's, per row and as the median.

#include <tarvelo/conversions.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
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

ConversionOutcome warning() {
    return {.kind = OutcomeKind::Warning, .targetText = {}};
}
ConversionOutcome outOfRange() {
    return {.kind = OutcomeKind::OutOfRange, .targetText = {}};
}

// strtod's reading of a whole text, blanks around it allowed; false where it is not one number.
bool parseWholeText(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return false;
    }
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    return *end == '\0';
}

double roundTripByC(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::strtod(buffer, nullptr);
}

ConversionOutcome convertedText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value == 0 ? 0.0 : value);
    return {.kind = OutcomeKind::Converted, .targetText = buffer};
}

double applyAll(const tarvelo::ArithmeticSteps& steps, double value) {
    for (const auto& step : steps) {
        value = apply(step, value);
    }
    return value;
}

// Every step of a conversion in order, each on its own call into the C library: the entry check
// (strtod's leading number, or the text's emptiness), the parse of the whole text, the steps
// before the round trip, the round trip to 15 digits, the steps after it, and the result's text.
// The parse reads the text a second time, and the round trip always runs.
ConversionOutcome everyStepByC(const UnitConversion& row, const std::string& text) {
    if (row.entryCheck == tarvelo::EntryCheck::NonZeroValue
            ? std::strtod(text.c_str(), nullptr) == 0
            : text.empty()) {
        return warning();
    }
    double value = 0;
    if (!parseWholeText(text, value)) {
        return warning();
    }
    value = applyAll(row.stepsBeforeRoundTrip, value);
    if (!std::isfinite(value)) {
        return outOfRange();
    }
    value = applyAll(row.stepsAfterRoundTrip, roundTripByC(value));
    if (!std::isfinite(value)) {
        return outOfRange();
    }
    return convertedText(value);
}

// The C library taking runConversion's shortcuts: the text is read once, and its value then
// serves the entry check of the rows that refuse zero (a text that is not one number is refused
// under either check); the round trip runs only where steps follow it or where it can overflow,
// since elsewhere it cannot change the text.
ConversionOutcome sameShortcutsByC(const UnitConversion& row, const std::string& text) {
    double value = 0;
    if (!parseWholeText(text, value) ||
        (row.entryCheck == tarvelo::EntryCheck::NonZeroValue && value == 0)) {
        return warning();
    }
    value = applyAll(row.stepsBeforeRoundTrip, value);
    if (!std::isfinite(value)) {
        return outOfRange();
    }
    if (!row.stepsAfterRoundTrip.empty() || std::abs(value) >= 1e308) {
        value = applyAll(row.stepsAfterRoundTrip, roundTripByC(value));
        if (!std::isfinite(value)) {
            return outOfRange();
        }
    }
    return convertedText(value);
}

// The paths measured, each under its own name prefix; the first is the one compared with.
struct Path {
    std::string name;
    ConversionOutcome (*convert)(const UnitConversion& row, const std::string& text);
};

ConversionOutcome coreConversion(const UnitConversion& row, const std::string& text) {
    return tarvelo::runConversion(row, text);
}

const std::vector<Path> paths = {
    {.name = "runConversion", .convert = coreConversion},
    {.name = "everyStepByC", .convert = everyStepByC},
    {.name = "sameShortcutsByC", .convert = sameShortcutsByC},
};

std::string benchmarkName(const Path& path, std::string_view button) {
    return path.name + "/" + std::string(button);
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratios: the median of
// the repetitions where --benchmark_repetitions asks for several, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedCPUTime();
                medians_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians_.contains(name)) {
                times_[name] = run.GetAdjustedCPUTime();
            }
        }
    }

    // One line per row: each path's time and each C path's time over runConversion's.
    void printRatios() const {
        std::printf("\n%-12s", "row (ns)");
        for (const Path& path : paths) {
            std::printf(" %17s", path.name.c_str());
        }
        for (std::size_t index = 1; index < paths.size(); ++index) {
            std::printf(" %22s", (paths[index].name + " ratio").c_str());
        }
        std::printf("\n");
        std::vector<std::vector<double>> ratios(paths.size());
        for (const TypicalText& each : typicalTexts) {
            std::vector<double> times;
            for (const Path& path : paths) {
                const auto time = times_.find(benchmarkName(path, each.button));
                if (time == times_.end()) {
                    break;  // filtered out on the command line
                }
                times.push_back(time->second);
            }
            if (times.size() != paths.size()) {
                continue;
            }
            std::printf("%-12s", std::string(each.button).c_str());
            for (const double time : times) {
                std::printf(" %17.1f", time);
            }
            for (std::size_t index = 1; index < paths.size(); ++index) {
                ratios[index].push_back(times[index] / times[0]);
                std::printf(" %22.2f", ratios[index].back());
            }
            std::printf("\n");
        }
        for (std::size_t index = 1; index < paths.size(); ++index) {
            if (ratios[index].empty()) {
                continue;
            }
            const auto [lowest, highest] = std::ranges::minmax(ratios[index]);
            std::printf("%s / %s: median %.2f (%.2f to %.2f by row)\n", paths[index].name.c_str(),
                        paths[0].name.c_str(), median(ratios[index]), lowest, highest);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const TypicalText& each : typicalTexts) {
        const UnitConversion* const row = tarvelo::findConversion(each.button);
        if (row == nullptr) {
            std::fprintf(stderr, "no row is named %s\n", std::string(each.button).c_str());
            return 1;
        }
        for (const Path& path : paths) {
            if (path.convert(*row, each.text) != tarvelo::runConversion(*row, each.text)) {
                std::fprintf(stderr, "%s disagrees with runConversion on %s\n", path.name.c_str(),
                             std::string(each.button).c_str());
                return 1;
            }
            benchmark::RegisterBenchmark(benchmarkName(path, each.button).c_str(),
                                         [row, &each, &path](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 auto outcome = path.convert(*row, each.text);
                                                 benchmark::DoNotOptimize(outcome);
                                             }
                                         });
        }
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
