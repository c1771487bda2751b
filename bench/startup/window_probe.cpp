// Measures a windowed program from outside, in the X server it draws to, one line per figure:
//
//   tarvelo_window_probe startup PROGRAM [ARGUMENT...]
//       start-up: spawn to first "Tarvelo" window mapped and drawn, and resident memory after it
//   tarvelo_window_probe cycles COUNT PROGRAM [ARGUMENT...]
//       opens and closes converter windows COUNT times by clicking options in "Tarvelo": the time
//       from each click to the converter window being mapped, and resident memory on the way
//   tarvelo_window_probe paste LENGTH PROGRAM [ARGUMENT...]
//       opens "Inches and Centimeters" and pastes LENGTH characters into its focused field (a 1
//       and zeros, served on the clipboard by xclip): when the program is idle again, its CPU
//       share from 1 s to 3 s after the paste, the time from a click on "Convert Inches" to the
//       message it brings (out of range, or the entry warning if the field refused the text),
//       the time the converter window takes to close, and peak resident memory
//   tarvelo_window_probe repeat LENGTH COUNT ctrl+v|context-menu PROGRAM [ARGUMENT...]
//       opens "Inches and Centimeters" and reads the same clipboard text of LENGTH characters
//       COUNT times, by Ctrl+V or by opening the field's context menu: resident memory once idle
//       before the first reading and after each
//
// Lines are "key=value" pairs separated by blanks; times in milliseconds, memory in KiB.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <tarvelo/conversions.h>
#include <tarvelo/ui/twips.h>

#include "child_process.h"
#include "converter_window_spec.h"
#include "selection_design.h"
#include "window_watch.h"

namespace tarvelo::bench {
namespace {

namespace designs = tarvelo::windows;

consteval const ui::ControlDesign& selectionControl(std::string_view name) {
    for (const ui::ControlDesign& control : designs::selection::controls) {
        if (control.name == name) {
            return control;
        }
    }
    throw "the selection window has no control of this name";
}

consteval const designs::ConverterWindowSpec& converterOf(std::string_view window) {
    for (const designs::ConverterWindowSpec& converter : designs::converterWindowSpecs) {
        if (converter.window() == window) {
            return converter;
        }
    }
    throw "no converter window has this name";
}

constexpr std::string_view selectionTitle = designs::selection::design.caption;
constexpr auto windowTimeout = std::chrono::seconds(20);
// Long enough for the program to finish what it does lazily after the first paint.
constexpr auto settleTime = std::chrono::milliseconds(300);

// The selection window's client area below its menu bar, in twips.
constexpr int selectionWidth = designs::selection::design.width;
constexpr int selectionHeight = designs::selection::design.height;

// Where to click to mark an option, in twips from the client area's corner: half its height down,
// and as far in as it is high (but at most half its width), over its mark or the start of its
// caption, which are what take the click. Two options alternate, so that every click marks an
// option anew.
struct OptionTarget {
    std::string_view converterTitle;
    int left;
    int top;
};
consteval OptionTarget optionTarget(std::string_view option, std::string_view converter) {
    const ui::ControlDesign& control = selectionControl(option);
    const ui::ControlDesign& frame = selectionControl(control.container);
    return {.converterTitle = converterOf(converter).caption,
            .left = frame.left + control.left + std::min(control.height, control.width / 2),
            .top = frame.top + control.top + control.height / 2};
}
// The options and the converter windows their handlers open.
constexpr std::array<OptionTarget, 2> optionTargets{
    optionTarget("inches", "Inch"),
    optionTarget("yrd", "Yard"),
};

// After these many cycles the resident memory is reported.
constexpr std::array<int, 6> memoryCheckpoints{10, 50, 100, 200, 500, 1000};

// The converter window of the first option, and the middle of its "Convert Inches" button, in
// twips from its client area's corner.
constexpr std::string_view inchTitle = optionTargets[0].converterTitle;
constexpr const designs::ConverterWindowSpec& inchConverter = converterOf("Inch");
constexpr int inchWidth = inchConverter.width;
constexpr int inchHeight = inchConverter.height;
constexpr const designs::ControlPlace& convertInches = inchConverter.firstUnit.convertPlace;
constexpr int convertInchesLeft = convertInches.left + convertInches.width / 2;
constexpr int convertInchesTop = convertInches.top + convertInches.height / 2;
// Either warning the click can bring.
static_assert(EntryWarning.title == OutOfRangeWarning.title);
constexpr std::string_view messageTitle = EntryWarning.title;

// Idle: below this CPU share over a whole second.
constexpr double idleShare = 0.02;
constexpr auto idleWindow = std::chrono::seconds(1);
constexpr auto idleSearch = std::chrono::seconds(30);
constexpr auto sampleInterval = std::chrono::milliseconds(20);
constexpr auto outcomeTimeout = std::chrono::seconds(120);
// X keysyms of Control_L and v, of the Menu key (which opens a text field's context menu) and of
// Escape.
constexpr std::uint32_t controlKeysym = 0xffe3;
constexpr std::uint32_t vKeysym = 0x76;
constexpr std::uint32_t menuKeysym = 0xff67;
constexpr std::uint32_t escapeKeysym = 0xff1b;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

int fail(const char* what) {
    std::fprintf(stderr, "tarvelo_window_probe: %s\n", what);
    return 1;
}

void printMemory(const char* label, const ChildProcess& program) {
    if (const auto memory = program.residentMemory()) {
        std::printf("%s peak_rss_kib=%ld rss_kib=%ld\n", label, memory->peakKibibytes,
                    memory->currentKibibytes);
    }
}

// A window with a design, as it stands on the screen once settled: the program scales twips
// uniformly, and the menu bar is what the window has above its design.
struct PlacedWindow {
    WindowGeometry geometry;
    double pixelsPerTwip;
    int menuBar;

    // A click at (left, top) twips from the corner of the client area below the menu bar.
    void click(WindowWatch& watch, int left, int top) const {
        watch.click(geometry.left + ui::twipsToPixels(left, pixelsPerTwip),
                    geometry.top + menuBar + ui::twipsToPixels(top, pixelsPerTwip));
    }
};

// Waits for the window to settle, then reads where it stands; empty if the X server cannot
// tell.
std::optional<PlacedWindow> settled(WindowWatch& watch, xcb_window_t window, int designWidth,
                                    int designHeight) {
    std::this_thread::sleep_for(settleTime);
    const auto geometry = watch.geometry(window);
    if (!geometry) {
        return std::nullopt;
    }
    const double pixelsPerTwip = geometry->width / static_cast<double>(designWidth);
    return PlacedWindow{
        .geometry = *geometry,
        .pixelsPerTwip = pixelsPerTwip,
        .menuBar = geometry->height - ui::twipsToPixels(designHeight, pixelsPerTwip)};
}

// The program's selection window once settled, after saying why on standard error if there is
// none.
std::optional<PlacedWindow> settledSelection(WindowWatch& watch) {
    const auto selection = watch.waitForNewWindow(selectionTitle, Clock::now() + windowTimeout);
    if (!selection) {
        fail("no window titled \"Tarvelo\" appeared");
        return std::nullopt;
    }
    auto place = settled(watch, selection->id, selectionWidth, selectionHeight);
    if (!place) {
        fail("cannot read the selection window's geometry");
    }
    return place;
}

// The converter "Inches and Centimeters" opened by a click on its option in the program's settled
// selection window, after saying why on standard error if either does not come.
std::optional<SeenWindow> openInchConverter(WindowWatch& watch) {
    const auto selectionPlace = settledSelection(watch);
    if (!selectionPlace) {
        return std::nullopt;
    }
    const OptionTarget& inches = optionTargets[0];
    selectionPlace->click(watch, inches.left, inches.top);
    auto converter = watch.waitForNewWindow(inchTitle, Clock::now() + windowTimeout);
    if (!converter) {
        fail("no \"Inches and Centimeters\" window appeared");
    }
    return converter;
}

int measureStartup(std::span<char* const> command) {
    WindowWatch watch;
    if (!watch.connected()) {
        return fail(watch.failure().data());
    }
    const Clock::time_point start = Clock::now();
    ChildProcess program(command);
    const auto window = watch.waitForNewWindow(selectionTitle, start + windowTimeout);
    if (!window) {
        return fail("no window titled \"Tarvelo\" appeared");
    }
    std::this_thread::sleep_for(settleTime);
    if (!program.running()) {
        return fail("the program ended by itself");
    }
    const auto memory = program.residentMemory();
    if (!memory) {
        return fail("cannot read the program's resident memory");
    }
    std::printf("startup mapped_ms=%.2f painted_ms=%.2f peak_rss_kib=%ld rss_kib=%ld\n",
                milliseconds(window->mappedAt - start), milliseconds(window->paintedAt - start),
                memory->peakKibibytes, memory->currentKibibytes);
    return 0;
}

int measureCycles(int count, std::span<char* const> command) {
    WindowWatch watch;
    if (!watch.connected()) {
        return fail(watch.failure().data());
    }
    ChildProcess program(command);
    const auto place = settledSelection(watch);
    if (!place) {
        return 1;
    }
    printMemory("started", program);

    for (int cycle = 1; cycle <= count; ++cycle) {
        const OptionTarget& target = optionTargets[static_cast<std::size_t>(cycle % 2)];
        const Clock::time_point clicked = Clock::now();
        place->click(watch, target.left, target.top);
        const auto converter =
            watch.waitForNewWindow(target.converterTitle, clicked + windowTimeout);
        if (!converter) {
            std::fprintf(stderr, "tarvelo_window_probe: cycle %d: no \"%.*s\" window\n", cycle,
                         static_cast<int>(target.converterTitle.size()),
                         target.converterTitle.data());
            return 1;
        }
        std::printf("open cycle=%d mapped_ms=%.2f painted_ms=%.2f\n", cycle,
                    milliseconds(converter->mappedAt - clicked),
                    milliseconds(converter->paintedAt - clicked));
        watch.askToClose(converter->id);
        if (!watch.waitUntilGone(converter->id, Clock::now() + windowTimeout)) {
            return fail("a converter window did not close");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const int checkpoint : memoryCheckpoints) {
            if (cycle == checkpoint || (cycle == count && checkpoint > count)) {
                std::this_thread::sleep_for(settleTime);
                char label[32];
                std::snprintf(label, sizeof label, "cycles count=%d", cycle);
                printMemory(label, program);
                break;
            }
        }
        if (!program.running()) {
            return fail("the program ended by itself");
        }
    }
    return 0;
}

struct CpuSample {
    Clock::time_point at;
    long long nanoseconds;
};

// The CPU share between two samples, 1.0 for one full core.
double shareBetween(const CpuSample& from, const CpuSample& to) {
    const double wall = std::chrono::duration<double, std::nano>(to.at - from.at).count();
    return wall > 0 ? static_cast<double>(to.nanoseconds - from.nanoseconds) / wall : 0.0;
}

// The first sample at or after `at`; the last one if none is.
const CpuSample& sampleAt(const std::vector<CpuSample>& samples, Clock::time_point at) {
    for (const CpuSample& sample : samples) {
        if (sample.at >= at) {
            return sample;
        }
    }
    return samples.back();
}

// Serves a 1 and zeros, `length` characters, on the clipboard with xclip (ended with the returned
// process); empty after saying why on standard error.
std::unique_ptr<ChildProcess> serveOnClipboard(long length) {
    char textFile[] = "/tmp/tarvelo-paste-XXXXXX";
    const int descriptor = mkstemp(textFile);
    if (descriptor < 0) {
        fail("cannot make the file of the pasted text");
        return nullptr;
    }
    close(descriptor);
    {
        std::ofstream text(textFile);
        text << '1' << std::string(static_cast<std::size_t>(length - 1), '0');
    }
    // xclip stays in the foreground with -quiet, so that it is ended by its id with the probe.
    std::string fileArgument = textFile;
    std::array<char*, 7> clipboardCommand{const_cast<char*>("xclip"),
                                          const_cast<char*>("-quiet"),
                                          const_cast<char*>("-selection"),
                                          const_cast<char*>("clipboard"),
                                          const_cast<char*>("-i"),
                                          fileArgument.data(),
                                          nullptr};
    auto clipboard = std::make_unique<ChildProcess>(clipboardCommand);
    std::this_thread::sleep_for(settleTime);
    std::remove(textFile);
    if (!clipboard->running()) {
        fail("xclip did not start");
        return nullptr;
    }
    return clipboard;
}

int measurePaste(long length, std::span<char* const> command) {
    WindowWatch watch;
    if (!watch.connected()) {
        return fail(watch.failure().data());
    }
    const auto clipboard = serveOnClipboard(length);
    if (!clipboard) {
        return 1;
    }

    ChildProcess program(command);
    const auto converter = openInchConverter(watch);
    if (!converter) {
        return 1;
    }
    const auto converterPlace = settled(watch, converter->id, inchWidth, inchHeight);
    if (!converterPlace) {
        return fail("cannot read the converter window's geometry");
    }

    // The focus is in the first field when the window opens.
    std::vector<CpuSample> samples;
    const auto sample = [&] {
        if (const auto used = program.cpuNanoseconds()) {
            samples.push_back({Clock::now(), *used});
        }
    };
    sample();
    const Clock::time_point pasted = Clock::now();
    if (!watch.pressKey(controlKeysym, vKeysym)) {
        return fail("the keyboard has no Control_L or no v");
    }
    std::optional<Clock::time_point> idleFrom;
    while (Clock::now() < pasted + idleSearch) {
        std::this_thread::sleep_for(sampleInterval);
        sample();
        const Clock::time_point now = samples.back().at;
        if (!idleFrom) {
            for (const CpuSample& from : samples) {
                if (from.at + idleWindow > now) {
                    break;
                }
                if (shareBetween(from, sampleAt(samples, from.at + idleWindow)) < idleShare) {
                    idleFrom = from.at;
                    break;
                }
            }
        }
        if (idleFrom && now >= pasted + std::chrono::seconds(3)) {
            break;
        }
    }
    if (samples.size() < 2) {
        return fail("cannot read the program's CPU time");
    }
    const double laterShare = shareBetween(sampleAt(samples, pasted + std::chrono::seconds(1)),
                                           sampleAt(samples, pasted + std::chrono::seconds(3)));

    const Clock::time_point clicked = Clock::now();
    converterPlace->click(watch, convertInchesLeft, convertInchesTop);
    const auto message = watch.waitForNewWindow(messageTitle, clicked + outcomeTimeout);
    if (!message) {
        return fail("no message followed the click on \"Convert Inches\"");
    }
    const double clickMilliseconds = milliseconds(message->paintedAt - clicked);
    watch.askToClose(message->id);
    if (!watch.waitUntilGone(message->id, Clock::now() + outcomeTimeout)) {
        return fail("the message did not close");
    }
    std::this_thread::sleep_for(settleTime);

    const Clock::time_point closing = Clock::now();
    watch.askToClose(converter->id);
    if (!watch.waitUntilGone(converter->id, closing + outcomeTimeout)) {
        return fail("the converter window did not close");
    }
    const double closeMilliseconds = milliseconds(Clock::now() - closing);
    const auto memory = program.residentMemory();
    if (!memory) {
        return fail("cannot read the program's resident memory");
    }
    std::printf(
        "paste length=%ld idle_after_ms=%.0f cpu_after_1s_percent=%.1f click_ms=%.1f "
        "close_ms=%.1f peak_rss_kib=%ld\n",
        length, idleFrom ? std::max(0.0, milliseconds(*idleFrom - pasted)) : -1.0,
        laterShare * 100.0, clickMilliseconds, closeMilliseconds, memory->peakKibibytes);
    return 0;
}

// Waits until the program has used below the idle share of a core over a whole idle window;
// false if it has not by the deadline or its CPU time cannot be read.
bool waitUntilIdle(const ChildProcess& program, Clock::time_point deadline) {
    std::vector<CpuSample> samples;
    while (Clock::now() < deadline) {
        const auto used = program.cpuNanoseconds();
        if (!used) {
            return false;
        }
        samples.push_back({Clock::now(), *used});
        const CpuSample& latest = samples.back();
        for (const CpuSample& from : samples) {
            if (from.at + idleWindow > latest.at) {
                break;
            }
            if (shareBetween(from, latest) < idleShare) {
                return true;
            }
        }
        std::this_thread::sleep_for(sampleInterval);
    }
    return false;
}

// How a repeated paste reads the clipboard: Ctrl+V, or the context menu, which reads the whole
// text to tell whether Paste can be offered (opened with the Menu key, closed with Escape).
enum class ReadingWay { keys, menu };

// Opens "Inches and Centimeters", then reads a clipboard text of LENGTH characters into its
// focused field COUNT times, the field refusing it when it is longer than a field takes: the
// resident memory once idle before the first reading and after each.
int measureRepeatedPastes(long length, int count, ReadingWay way, std::span<char* const> command) {
    WindowWatch watch;
    if (!watch.connected()) {
        return fail(watch.failure().data());
    }
    const auto clipboard = serveOnClipboard(length);
    if (!clipboard) {
        return 1;
    }
    ChildProcess program(command);
    if (!openInchConverter(watch)) {
        return 1;
    }
    const char* wayName = way == ReadingWay::keys ? "ctrl+v" : "context-menu";
    for (int round = 0; round <= count; ++round) {
        if (round > 0) {
            const bool pressed = way == ReadingWay::keys ? watch.pressKey(controlKeysym, vKeysym)
                                                         : watch.pressKey(menuKeysym);
            if (!pressed) {
                return fail("the keyboard lacks a key the reading needs");
            }
            if (way == ReadingWay::menu) {
                if (!waitUntilIdle(program, Clock::now() + outcomeTimeout)) {
                    return fail("the program did not become idle with the context menu open");
                }
                watch.pressKey(escapeKeysym);
            }
        }
        if (!waitUntilIdle(program, Clock::now() + outcomeTimeout)) {
            return fail("the program did not become idle after a paste");
        }
        std::this_thread::sleep_for(settleTime);
        const auto memory = program.residentMemory();
        if (!memory || !program.running()) {
            return fail("cannot read the program's resident memory");
        }
        std::printf("repeat way=%s length=%ld round=%d rss_kib=%ld peak_rss_kib=%ld\n", wayName,
                    length, round, memory->currentKibibytes, memory->peakKibibytes);
        std::fflush(stdout);
    }
    return 0;
}

// The number an argument starts with, if it is above 0.
template <typename Number>
std::optional<Number> positive(std::string_view text) {
    Number value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{} &&
        value > 0) {
        return value;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace tarvelo::bench

int main(int argc, char* argv[]) {
    using namespace std::string_view_literals;
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    // execvp wants the list of arguments to end in a null pointer, as argv does.
    if (argc >= 3 && arguments[1] == "startup"sv) {
        return tarvelo::bench::measureStartup(arguments.subspan(2));
    }
    if (argc >= 4 && arguments[1] == "cycles"sv) {
        if (const auto count = tarvelo::bench::positive<int>(arguments[2])) {
            return tarvelo::bench::measureCycles(*count, arguments.subspan(3));
        }
    }
    if (argc >= 4 && arguments[1] == "paste"sv) {
        if (const auto length = tarvelo::bench::positive<long>(arguments[2])) {
            return tarvelo::bench::measurePaste(*length, arguments.subspan(3));
        }
    }
    if (argc >= 6 && arguments[1] == "repeat"sv &&
        (arguments[4] == "ctrl+v"sv || arguments[4] == "context-menu"sv)) {
        const auto length = tarvelo::bench::positive<long>(arguments[2]);
        const auto count = tarvelo::bench::positive<int>(arguments[3]);
        if (length && count) {
            const auto way = arguments[4] == "ctrl+v"sv ? tarvelo::bench::ReadingWay::keys
                                                        : tarvelo::bench::ReadingWay::menu;
            return tarvelo::bench::measureRepeatedPastes(*length, *count, way,
                                                         arguments.subspan(5));
        }
    }
    std::fputs(
        "usage: tarvelo_window_probe startup PROGRAM [ARGUMENT...]\n"
        "       tarvelo_window_probe cycles COUNT PROGRAM [ARGUMENT...]\n"
        "       tarvelo_window_probe paste LENGTH PROGRAM [ARGUMENT...]\n"
        "       tarvelo_window_probe repeat LENGTH COUNT ctrl+v|context-menu PROGRAM "
        "[ARGUMENT...]\n",
        stderr);
    return 2;
}
