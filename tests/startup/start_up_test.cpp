/*
 * Checks two parts of starting a Qt program: the line reported when no display opens, and the log
 * messages that arrive while Qt opens its platform. The first part is table-driven: a row's
 * environment is put into the process, its arguments become an argv, and the resulting line is
 * compared with the row's text. The second runs a logging thread across the lifetime of a
 * QGuiApplication. What comes through lands in a list behind a mutex, which is compared with the
 * sequence logged once the thread has ended.
 */
#include <display_failure.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "row_name.h"

namespace tarvelo::app {
namespace {

// ---- The line for a display that does not open ------------------------------------------------

struct Environment {
    // An empty optional means the variable is absent, which differs from one set to an empty
    // string.
    std::optional<std::string> display = std::nullopt;
    std::optional<std::string> platform = std::nullopt;
    std::optional<std::string> sessionType = std::nullopt;
};

struct LineCase {
    std::string name;
    Environment environment;
    std::vector<std::string> arguments;  // after the program's name
    std::string tried;                   // the line after "...opened: tried "
    // Handed to noDisplayLine as an argument, so the Windows rows do not depend on the system the
    // test runs on.
    DisplaySystem system = DisplaySystem::x11AndWayland;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }
};

// An absent value removes the variable instead of leaving what the shell or an earlier row put
// there; NothingSet relies on this for DISPLAY.
void setVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The environment belongs to the whole process, so every variable is written or cleared for each
// row and nothing carries over from the row before.
void useEnvironment(const Environment& environment) {
    setVariable("DISPLAY", environment.display);
    setVariable("QT_QPA_PLATFORM", environment.platform);
    setVariable("XDG_SESSION_TYPE", environment.sessionType);
    // These two are the same for every row, because the text in waylandZero names this directory
    // and the socket expected when WAYLAND_DISPLAY is unset.
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
}

// Defined above lineCases because the rows copy it while they are initialized, and objects in one
// source file are initialized in order of definition.
const std::string waylandZero = "the Wayland display \"wayland-0\" in /run/user/1000";

// clang-format off
const LineCase lineCases[] = {
    {.name = "VariableAlone",                .environment = {.display = ":55"}, .arguments = {},                           .tried = "the X11 display \":55\""},
    {.name = "NothingSet",                   .environment = {},                 .arguments = {},                           .tried = "the X11 display (DISPLAY is not set)"},
    {.name = "ArgumentOverVariable",         .environment = {.display = ":55"}, .arguments = {"-display", ":77"},          .tried = "the X11 display \":77\""},
    {.name = "ArgumentWithoutVariable",      .environment = {},                 .arguments = {"-display", ":77"},          .tried = "the X11 display \":77\""},
    {.name = "ArgumentWithTwoDashes",        .environment = {.display = ":55"}, .arguments = {"--display", ":78"},         .tried = "the X11 display \":78\""},
    {.name = "LastArgumentCounts",           .environment = {},                 .arguments = {"-display", ":1", "-display", ":2"}, .tried = "the X11 display \":2\""},
    {.name = "ArgumentWithoutValue",         .environment = {.display = ":55"}, .arguments = {"-display"},                 .tried = "the X11 display \":55\""},
    {.name = "ArgumentBesidePlatform",       .environment = {},                 .arguments = {"-platform", "xcb", "-display", ":77"}, .tried = "the X11 display \":77\""},
    {.name = "ArgumentUnusedOnWayland",      .environment = {.platform = "wayland"}, .arguments = {"-display", ":77"},     .tried = waylandZero},
    {.name = "WaylandSessionThenArgument",   .environment = {.display = ":55", .sessionType = "wayland"}, .arguments = {"-display", ":77"}, .tried = waylandZero + ", then the X11 display \":77\""},
    // On Windows Qt has its own platform and no display: nothing of X11 or Wayland is named.
    {.name = "WindowsNothingSet",            .environment = {},                 .arguments = {},                           .tried = "the \"windows\" platform", .system = DisplaySystem::windows},
    {.name = "WindowsDisplaySet",            .environment = {.display = ":55", .sessionType = "wayland"}, .arguments = {"-display", ":77"}, .tried = "the \"windows\" platform", .system = DisplaySystem::windows},
    {.name = "WindowsPlatformOptions",       .environment = {.platform = "windows:darkmode=2"}, .arguments = {},         .tried = "the \"windows\" platform", .system = DisplaySystem::windows},
    {.name = "WindowsPlatformNamed",         .environment = {.platform = "xcb;wayland"}, .arguments = {},               .tried = "the \"xcb\" platform, then the \"wayland\" platform", .system = DisplaySystem::windows},
    {.name = "WindowsArgumentOverVariable",  .environment = {.platform = "windows"}, .arguments = {"-platform", "offscreen"}, .tried = "the \"offscreen\" platform", .system = DisplaySystem::windows},
};
// clang-format on

class NoDisplayLine : public ::testing::TestWithParam<LineCase> {};

// The environment has to be in place before displaySettingsOf runs. For
// WaylandSessionThenArgument, DISPLAY is ":55", the session type is "wayland" and argc is 3; the
// line must name the Wayland display first, then ":77" from the argument rather than ":55".
TEST_P(NoDisplayLine, NamesTheDisplayQtTries) {
    const LineCase& row = GetParam();
    useEnvironment(row.environment);
    std::vector<std::string> words{"tarvelo"};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    std::vector<char*> argv;
    // Pointers are taken only once words is complete: a later insertion could move the strings and
    // leave argv dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    EXPECT_EQ(
        noDisplayLine(displaySettingsOf(static_cast<int>(argv.size()), argv.data()), row.system),
        "tarvelo: no display could be opened: tried " + row.tried);
}

INSTANTIATE_TEST_SUITE_P(Settings, NoDisplayLine, ::testing::ValuesIn(lineCases),
                         testing::RowName{});

// ---- Messages held back while the platform opens ----------------------------------------------

std::mutex receivedLock;
std::vector<std::string> received;

// The worker's messages only: Qt may say something of its own as its platform opens.
void receive(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text) {
    // Checked before the lock, so unrelated messages neither wait for it nor upset the count
    // compared at the end.
    if (!text.startsWith(QStringLiteral("message "))) {
        return;
    }
    // A handler can be called from whichever thread logs or passes a message on, so the list is
    // changed only under the lock.
    const std::scoped_lock guard(receivedLock);
    received.push_back(text.toStdString());
}

// Spins, giving up its time slice, until the count reaches the target; returns at once if it
// already has.
void waitUntil(const std::atomic<int>& count, int target) {
    while (count.load() < target) {
        std::this_thread::yield();
    }
}

// Another thread logs all along, before, while and after Qt opens its platform and the held
// messages are let through: each of its messages comes out once, in the order logged.
TEST(HeldMessages, ComeOutOnceEachInOrderWhileAnotherThreadLogs) {
    // Installed ahead of reportMissingDisplayPlainly, so it is the handler in place when that call
    // is made.
    qInstallMessageHandler(receive);
    std::string name = "tarvelo_start_up_test";
    std::string platformOption = "-platform";
    std::string platform = "offscreen";
    // QGuiApplication keeps using argc and argv while it lives, so these strings and the int are
    // locals that outlast it.
    std::vector<char*> argv{name.data(), platformOption.data(), platform.data()};
    int argc = static_cast<int>(argv.size());
    reportMissingDisplayPlainly(argc, argv.data());

    constexpr int fewest = 300;
    std::atomic<int> logged{0};
    std::atomic<bool> stop{false};
    // A QThread, whose data Qt takes back when it ends, where a plain thread's would stay.
    const std::unique_ptr<QThread> worker{QThread::create([&] {
        // Ends only when both conditions are met: a stop seen at index 250 still lets it run on to
        // 300, while without a stop it continues past 300.
        for (int index = 0; index < fewest || !stop.load(); ++index) {
            qWarning("message %d", index);
            // Stored after the logging call returns, so a count of 100 means messages 0 to 99 have
            // been logged.
            logged.store(index + 1);
        }
    })};
    worker->start();
    waitUntil(logged, 100);
    {
        const QGuiApplication application(argc, argv.data());
        // Counts from the current value, so the messages waited for overlap the application's
        // lifetime: at 180 it waits for 280.
        waitUntil(logged, logged.load() + 100);
    }
    // Set after the application is gone, so logging also spans its destruction, and before the
    // wait, which would otherwise not end.
    stop.store(true);
    // After this the count is final and the thread logs nothing more, so the expected list can be
    // built from it.
    worker->wait();
    qInstallMessageHandler(nullptr);

    std::vector<std::string> expected;
    for (int index = 0; index < logged.load(); ++index) {
        expected.push_back("message " + std::to_string(index));
    }
    const std::scoped_lock guard(receivedLock);
    // Equal sizes are required first: a lost or repeated message shows here, and a mismatch found
    // below then has a valid element in both lists for the failure text, which is evaluated only
    // on failure.
    ASSERT_EQ(received.size(), expected.size());
    const auto [receivedAt, expectedAt] = std::ranges::mismatch(received, expected);
    EXPECT_TRUE(receivedAt == received.end())
        << "the first out of place: '" << *receivedAt << "' where '" << *expectedAt << "'";
}

}  // namespace
}  // namespace tarvelo::app
