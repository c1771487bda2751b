#include "display_failure.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

namespace tarvelo::app {

namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string{value};
}

// "wayland;xcb" -> {"wayland", "xcb"}; a platform's own options after ':' are left out.
std::vector<std::string> platformNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty()) {
            names.emplace_back(name);
        }
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return names;
}

std::vector<std::string> platformsTried(const DisplaySettings& settings, DisplaySystem system) {
    if (settings.platform) {
        std::vector<std::string> names = platformNames(*settings.platform);
        if (!names.empty()) {
            return names;
        }
    }
    if (system == DisplaySystem::windows) {
        return {"windows"};
    }
    if (settings.waylandDisplay || settings.sessionType == "wayland") {
        return {"wayland", "xcb"};
    }
    return {"xcb"};
}

std::string inQuotes(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string.
    std::string result;
    result.reserve(text.size() + 2);
    result.append(1, '"').append(text).append(1, '"');
    return result;
}

std::string displayOf(const std::string& platform, const DisplaySettings& settings,
                      DisplaySystem system) {
    if (system == DisplaySystem::windows) {
        // Whatever the platform's name, no X11 or Wayland display is behind it there.
        return "the " + inQuotes(platform) + " platform";
    }
    if (platform == "xcb") {
        return settings.x11Display ? "the X11 display " + inQuotes(*settings.x11Display)
                                   : "the X11 display (DISPLAY is not set)";
    }
    if (platform.starts_with("wayland")) {
        // Wayland's own default when WAYLAND_DISPLAY is not set.
        const std::string name = settings.waylandDisplay.value_or("wayland-0");
        const std::string display = "the Wayland display " + inQuotes(name);
        if (name.starts_with('/')) {
            return display;
        }
        return settings.runtimeFolder ? display + " in " + *settings.runtimeFolder
                                      : display + " (XDG_RUNTIME_DIR is not set)";
    }
    return "the " + inQuotes(platform) + " platform";
}

// Messages are held back while Qt opens its platform. Any thread may log meanwhile, so the
// held messages and the flag that says whether to hold are shared under one lock.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct Holding {
    std::mutex lock;
    bool active = false;
    QtMessageHandler previousHandler = nullptr;
    std::string noDisplay;  // written once, before the handler is installed
    std::vector<HeldMessage> messages;
};

Holding& holding() {
    static Holding state;
    return state;
}

// To the handler that was there before: Qt's own where none was installed, for
// qInstallMessageHandler gives that back. It is called by hand, since Qt sends a message logged
// from inside a handler straight to standard error.
void passOn(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context,
            const QString& text) {
    if (handler != nullptr) {
        handler(type, context, text);
    } else {
        qt_message_output(type, context, text);
    }
}

void letHeldMessagesThrough() {
    Holding& state = holding();
    const std::scoped_lock guard(state.lock);
    if (!state.active) {
        return;
    }
    // Written out under the lock and before the previous handler is back: a message another
    // thread logs meanwhile waits in holdBack, and comes after them.
    state.active = false;
    for (const HeldMessage& message : state.messages) {
        const QMessageLogContext context{message.file, message.line, message.function,
                                         message.category};
        passOn(state.previousHandler, message.type, context, message.text);
    }
    state.messages.clear();
    state.messages.shrink_to_fit();
    qInstallMessageHandler(state.previousHandler);
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Holding& state = holding();
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        // Qt found no platform that opens: its own messages would only mislead.
        std::fprintf(stderr, "%s\n", state.noDisplay.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    QtMessageHandler previous = nullptr;
    {
        const std::scoped_lock guard(state.lock);
        if (state.active && type != QtFatalMsg) {
            // A copy of its own: the logged text's data stays with Qt on the logging thread,
            // where ThreadSanitizer cannot see its reference count.
            state.messages.push_back({type, context.file, context.line, context.function,
                                      context.category, QString(text.constData(), text.size())});
            return;
        }
        previous = state.previousHandler;
    }
    // A fatal message, or one that reached this handler as the held ones were let through.
    letHeldMessagesThrough();
    passOn(previous, type, context, text);
}

}  // namespace

DisplaySettings displaySettingsOf(int argc, char** argv) {
    DisplaySettings settings{.platform = environmentValue("QT_QPA_PLATFORM"),
                             .x11Display = environmentValue("DISPLAY"),
                             .waylandDisplay = environmentValue("WAYLAND_DISPLAY"),
                             .runtimeFolder = environmentValue("XDG_RUNTIME_DIR"),
                             .sessionType = environmentValue("XDG_SESSION_TYPE")};
    // Qt takes the arguments over the variables, spelt with one dash or two.
    for (int index = 1; index + 1 < argc; ++index) {
        const std::string_view argument{argv[index]};
        if (argument == "-platform" || argument == "--platform") {
            settings.platform = std::string{argv[index + 1]};
        } else if (argument == "-display" || argument == "--display") {
            settings.x11Display = std::string{argv[index + 1]};
        }
    }
    return settings;
}

std::string noDisplayLine(const DisplaySettings& settings, DisplaySystem system) {
    std::string tried;
    for (const std::string& platform : platformsTried(settings, system)) {
        tried += (tried.empty() ? "" : ", then ") + displayOf(platform, settings, system);
    }
    return "tarvelo: no display could be opened: tried " + tried;
}

void reportMissingDisplayPlainly(int argc, char** argv) {
    Holding& state = holding();
    state.noDisplay = noDisplayLine(displaySettingsOf(argc, argv), thisDisplaySystem);
    {
        const std::scoped_lock guard(state.lock);
        state.active = true;
        state.previousHandler = qInstallMessageHandler(holdBack);
    }
    // Qt calls these once its platform is open, while it makes the application.
    qAddPreRoutine(letHeldMessagesThrough);
}

}  // namespace tarvelo::app
