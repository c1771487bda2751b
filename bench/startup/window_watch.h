// An X client that watches other programs' top-level windows from outside: when each is mapped,
// when it is first drawn into (through the DAMAGE extension), and when it goes away; and that
// clicks and closes them the way a user and a window manager would (XTEST, WM_DELETE_WINDOW).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

namespace tarvelo::bench {

using Clock = std::chrono::steady_clock;

struct WatchedWindow {
    std::uint32_t damage = 0;
    std::optional<Clock::time_point> mappedAt;
    std::optional<Clock::time_point> firstDrawnAt;
    bool gone = false;  // unmapped or destroyed since it was last mapped
    std::string title;  // read when the window is mapped
};

struct SeenWindow {
    xcb_window_t id;
    Clock::time_point mappedAt;
    Clock::time_point paintedAt;  // the first drawing into it, never before it was mapped
};

struct WindowGeometry {
    int left, top;  // of the window's own area on the screen, inside the window manager's frame
    int width, height;
};

class WindowWatch {
public:
    // Connects to $DISPLAY; check connected() before use.
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool connected() const { return connection_ != nullptr; }
    std::string_view failure() const { return failure_; }

    // Waits until a window titled `title` that was not seen before has been mapped and drawn.
    std::optional<SeenWindow> waitForNewWindow(std::string_view title, Clock::time_point deadline);
    // Waits until the window is unmapped or destroyed.
    bool waitUntilGone(xcb_window_t window, Clock::time_point deadline);

    std::optional<WindowGeometry> geometry(xcb_window_t window);
    // A real click of a mouse button (1 the left, 3 the right) at a screen position, through the
    // X server's test extension.
    void click(int x, int y, std::uint8_t button = 1);
    // A key pressed and released while `modifier` is held, both given as X keysyms (Control_L
    // and v for Ctrl+V), through the X server's test extension; false if a keysym has no key.
    bool pressKey(std::uint32_t modifier, std::uint32_t key);
    // A key pressed and released alone (Escape).
    bool pressKey(std::uint32_t key);
    // What a window manager's close box sends: WM_DELETE_WINDOW.
    void askToClose(xcb_window_t window);

private:
    void handle(xcb_generic_event_t* event);
    void startWatching(xcb_window_t window);
    std::string titleOf(xcb_window_t window);
    xcb_atom_t atom(std::string_view name);
    std::optional<std::uint8_t> keycodeOf(std::uint32_t keysym);
    // Handles the events that arrive before the deadline; false once it has passed.
    bool handleEventsUntil(Clock::time_point deadline);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEventBase_ = 0;
    xcb_atom_t netWmName_ = 0, utf8String_ = 0, wmProtocols_ = 0, wmDeleteWindow_ = 0;
    std::map<xcb_window_t, WatchedWindow> windows_;
    std::string failure_;
};

}  // namespace tarvelo::bench
