// Qt ends a program that can open no display with an abort (a core dump where they are enabled)
// and the advice to reinstall it. This program says plainly which display it tried instead.
#pragma once

#include <optional>
#include <string>

namespace tarvelo::app {

// What chooses the display: Qt's platform (the -platform argument, else QT_QPA_PLATFORM) and
// what names each window system's display (for X11 the -display argument, else DISPLAY).
// Empty variables count as not set.
struct DisplaySettings {
    std::optional<std::string> platform;        // "xcb", "wayland", "wayland;xcb", ...
    std::optional<std::string> x11Display;      // -display, else DISPLAY
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> runtimeFolder;   // XDG_RUNTIME_DIR
    std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
};

// The window systems whose displays the line can name: X11 and Wayland, or Windows, where Qt has
// one platform of its own and no display to name.
enum class DisplaySystem { x11AndWayland, windows };

#ifdef _WIN32
inline constexpr DisplaySystem thisDisplaySystem = DisplaySystem::windows;
#else
inline constexpr DisplaySystem thisDisplaySystem = DisplaySystem::x11AndWayland;
#endif

// The settings as this process was started with them.
DisplaySettings displaySettingsOf(int argc, char** argv);

// The line that says no display could be opened, naming the displays Qt tries, in its order:
// the platforms named, else on a Wayland session Wayland then X11, else X11. On Windows only
// the platforms are named (the platforms named, else Qt's "windows"), never an X11 display.
//   {x11Display ":7"} -> "tarvelo: no display could be opened: tried the X11 display \":7\""
//   {} -> "tarvelo: no display could be opened: tried the X11 display (DISPLAY is not set)"
//   {platform "wayland", waylandDisplay "wayland-1", runtimeFolder "/run/user/1000"} ->
//     "tarvelo: no display could be opened: tried the Wayland display \"wayland-1\" in
//     /run/user/1000"
//   {x11Display ":7"}, windows -> "tarvelo: no display could be opened: tried the \"windows\"
//     platform"
std::string noDisplayLine(const DisplaySettings& settings, DisplaySystem system);

// Call before the QApplication is made. Holds back Qt's messages until its platform is open,
// then lets them through as they came. If no platform opens, writes the line above on standard
// error instead of Qt's messages, and ends the program with exit status 1.
void reportMissingDisplayPlainly(int argc, char** argv);

}  // namespace tarvelo::app
