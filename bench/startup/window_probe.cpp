// Measures a windowed program from outside, in the X server it draws to, one line per figure:
//
//   tarvelo_window_probe startup PROGRAM [ARGUMENT...]
//       start-up: spawn to first "Tarvelo" window mapped and drawn, and resident memory after it
//   tarvelo_window_probe cycles COUNT PROGRAM [ARGUMENT...]
//       opens and closes converter windows COUNT times by clicking options in "Tarvelo": the time
//       from each click to the converter window being mapped, and resident memory on the way
//
// Lines are "key=value" pairs separated by blanks; times in milliseconds, memory in KiB.
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>
#include <thread>

#include "child_process.h"
#include "window_watch.h"

namespace tarvelo::bench {
namespace {

constexpr std::string_view selectionTitle = "Tarvelo";
constexpr auto windowTimeout = std::chrono::seconds(20);
// Long enough for the program to finish what it does lazily after the first paint.
constexpr auto settleTime = std::chrono::milliseconds(300);

// The selection window's client area below its menu bar, in twips.
constexpr int selectionWidth = 5475;
constexpr int selectionHeight = 3090;

// Where to click to mark an option: inside its caption, in twips from the client area's corner
// (the frame's corner 600, 480 plus the option's place in the frame). Two options alternate, so
// that every click marks an option anew.
struct OptionTarget {
    std::string_view converterTitle;
    int left;
    int top;
};
constexpr std::array<OptionTarget, 2> optionTargets{{
    {.converterTitle = "Inches and Centimeters", .left = 600 + 240 + 400, .top = 480 + 600 + 190},
    {.converterTitle = "Yards And Meters", .left = 600 + 240 + 400, .top = 480 + 960 + 130},
}};

// After these many cycles the resident memory is reported.
constexpr std::array<int, 6> memoryCheckpoints{10, 50, 100, 200, 500, 1000};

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
    const auto selection = watch.waitForNewWindow(selectionTitle, Clock::now() + windowTimeout);
    if (!selection) {
        return fail("no window titled \"Tarvelo\" appeared");
    }
    std::this_thread::sleep_for(settleTime);
    const auto geometry = watch.geometry(selection->id);
    if (!geometry) {
        return fail("cannot read the selection window's geometry");
    }
    // The program scales twips uniformly; the menu bar is what the window has above its design.
    const double pixelsPerTwip = geometry->width / double{selectionWidth};
    const double menuBar = geometry->height - selectionHeight * pixelsPerTwip;
    printMemory("started", program);

    for (int cycle = 1; cycle <= count; ++cycle) {
        const OptionTarget& target = optionTargets[static_cast<std::size_t>(cycle % 2)];
        const int x = geometry->left + static_cast<int>(std::lround(target.left * pixelsPerTwip));
        const int y =
            geometry->top + static_cast<int>(std::lround(menuBar + target.top * pixelsPerTwip));
        const Clock::time_point clicked = Clock::now();
        watch.click(x, y);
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
        int count = 0;
        const std::string_view text = arguments[2];
        if (std::from_chars(text.data(), text.data() + text.size(), count).ec == std::errc{} &&
            count > 0) {
            return tarvelo::bench::measureCycles(count, arguments.subspan(3));
        }
    }
    std::fputs(
        "usage: tarvelo_window_probe startup PROGRAM [ARGUMENT...]\n"
        "       tarvelo_window_probe cycles COUNT PROGRAM [ARGUMENT...]\n",
        stderr);
    return 2;
}
