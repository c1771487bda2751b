/*
 * Turns X events into one record per window in windows_ and answers both waits from those records.
 * Events pass from handleEventsUntil to handle, which times them and updates the record; a wait
 * then looks at the records again until its condition holds or the deadline passes. No thread runs
 * in the background, so the records advance only while a wait is running. Clicks, key presses and
 * close requests are flushed and not confirmed, so their effect shows only through a later wait.
 * Everything but connected() and failure() needs a constructor that succeeded.
 */
#include "window_watch.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace tarvelo::bench {
namespace {

// XCB hands out replies and events as malloc'ed structures.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

// The top bit of an event's type marks events sent by another client.
constexpr std::uint8_t eventType(const xcb_generic_event_t* event) {
    // An UnmapNotify is 18 and arrives as 146 when another client sent it; 146 & 0x7F gives 18
    // again, so handle treats both alike.
    return static_cast<std::uint8_t>(event->response_type & 0x7F);
}

}  // namespace

WindowWatch::WindowWatch() {
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed object still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        // Null makes connected() false and keeps the destructor from disconnecting a second time.
        connection_ = nullptr;
        failure_ = "cannot connect to the X display";
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    // These replies belong to the connection's own cache and must not be freed, hence plain
    // pointers and not Owned.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        failure_ = "the X server lacks the DAMAGE or the XTEST extension";
        return;
    }
    // The server assigns extension event numbers at run time, so handle has to recognise a damage
    // event relative to this base.
    damageEventBase_ = damage->first_event;
    // The server refuses DAMAGE requests from a client that has not agreed on a version.
    Owned<xcb_damage_query_version_reply_t> version{xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr)};

    netWmName_ = atom("_NET_WM_NAME");
    utf8String_ = atom("UTF8_STRING");
    wmProtocols_ = atom("WM_PROTOCOLS");
    wmDeleteWindow_ = atom("WM_DELETE_WINDOW");

    // Every top-level window starts as a child of the root: hear of each as it is created.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Windows that already exist are not looked up: only those created after this request takes
    // effect get a record.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

WindowWatch::~WindowWatch() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

xcb_atom_t WindowWatch::atom(std::string_view name) {
    Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr)};
    // A failed request yields XCB_ATOM_NONE, not an error for the caller.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void WindowWatch::startWatching(xcb_window_t window) {
    // A second pass would create another damage object and wipe the times already recorded.
    if (windows_.contains(window)) {
        return;
    }
    // A window manager may move the window into a frame of its own, after which the root no longer
    // reports its mapping and unmapping. Selecting on the window itself keeps those events coming.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    // Level NonEmpty reports once, when the first drawing lands: that is all that is measured.
    const std::uint32_t damage = xcb_generate_id(connection_);
    xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    WatchedWindow watched;
    watched.damage = damage;
    windows_[window] = watched;
    xcb_flush(connection_);
}

std::string WindowWatch::titleOf(xcb_window_t window) {
    // The UTF-8 title is tried first, then the older WM_NAME in whatever type it has. The bytes
    // are returned unconverted.
    for (const auto& [property, type] :
         {std::pair{netWmName_, utf8String_},
          std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_GET_PROPERTY_TYPE_ANY}}}) {
        // The length counts 32-bit units, so 256 reads at most 1024 bytes of the title.
        Owned<xcb_get_property_reply_t> reply{xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 256),
            nullptr)};
        // A property that is missing or of another type has length 0, which moves on to the next
        // pair.
        if (reply && xcb_get_property_value_length(reply.get()) > 0) {
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
        }
    }
    return {};
}

void WindowWatch::handle(xcb_generic_event_t* event) {
    // Taken before anything else, because titleOf waits for a server reply and would make the
    // recorded time late.
    const Clock::time_point now = Clock::now();
    const std::uint8_t type = eventType(event);
    if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root_) {
            startWatching(created->window);
        }
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        auto found = windows_.find(mapped->window);
        // While a window is a child of the root, its mapping is reported twice, through the root
        // and through the window itself. The first report sets mappedAt and the second is ignored
        // here; the unmap branch filters its duplicate the same way.
        if (found != windows_.end() && !found->second.mappedAt) {
            found->second.gone = false;
            found->second.mappedAt = now;
            // The title is read only at this moment; a change made while the window stays mapped
            // is not noticed.
            found->second.title = titleOf(mapped->window);
        }
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        auto found = windows_.find(unmapped->window);
        if (found != windows_.end() && found->second.mappedAt) {
            // A window shown again counts as new: forget its drawing so that the next is heard.
            WatchedWindow unmappedWindow;
            // The damage object outlives the unmapping, so its id is carried over while times and
            // title return to empty.
            unmappedWindow.damage = found->second.damage;
            unmappedWindow.gone = true;
            found->second = unmappedWindow;
            // Level NonEmpty reports only a change from empty to non-empty, so the whole region is
            // emptied here; otherwise a second showing would bring no damage event.
            xcb_damage_subtract(connection_, found->second.damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection_);
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        auto found = windows_.find(destroyed->window);
        if (found != windows_.end()) {
            found->second.gone = true;
            found->second.title.clear();
        }
    } else if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
        const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        auto found = windows_.find(damaged->drawable);
        if (found != windows_.end() && !found->second.firstDrawnAt) {
            found->second.firstDrawnAt = now;
        }
    }
    // Errors (a window gone before it could be watched, type 0) need no answer.
}

bool WindowWatch::handleEventsUntil(Clock::time_point deadline) {
    // Waiting for a reply, as titleOf does, can move events from the socket into XCB's queue,
    // where poll cannot see them. The queue is therefore emptied before sleeping.
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        handle(event.get());
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A lost connection ends the wait like a passed deadline, since no further event can come.
    if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
        return false;
    }
    pollfd descriptor{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
    // The cast above rounds down, so one millisecond is added back, and a sleep lasts at most 50
    // ms: 20 left sleeps up to 21, 300 left up to 50. The caller then checks its condition again,
    // whether or not anything arrived.
    poll(&descriptor, 1, static_cast<int>(std::min<long long>(left.count() + 1, 50)));
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        handle(event.get());
    }
    return true;
}

std::optional<SeenWindow> WindowWatch::waitForNewWindow(std::string_view title,
                                                        Clock::time_point deadline) {
    // The records are checked before any event is handled, so a window that became ready during an
    // earlier wait is found at once, even with a deadline already past.
    do {
        for (auto& [id, window] : windows_) {
            if (window.mappedAt && window.firstDrawnAt && !window.gone && window.title == title) {
                const SeenWindow seen{
                    .id = id,
                    .mappedAt = *window.mappedAt,
                    .paintedAt = std::max(*window.mappedAt, *window.firstDrawnAt)};
                // Reported once: the next wait for the same title looks for a new window.
                window.title.clear();
                return seen;
            }
        }
    } while (handleEventsUntil(deadline));
    return std::nullopt;
}

bool WindowWatch::waitUntilGone(xcb_window_t window, Clock::time_point deadline) {
    do {
        // A window without a record counts as gone.
        auto found = windows_.find(window);
        if (found == windows_.end() || found->second.gone) {
            return true;
        }
    } while (handleEventsUntil(deadline));
    return false;
}

std::optional<WindowGeometry> WindowWatch::geometry(xcb_window_t window) {
    Owned<xcb_get_geometry_reply_t> size{
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr)};
    // A window's own position is relative to its parent, which may be a frame, so its corner (0,
    // 0) is translated to root coordinates instead.
    Owned<xcb_translate_coordinates_reply_t> place{xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr)};
    if (!size || !place) {
        return std::nullopt;
    }
    return WindowGeometry{
        .left = place->dst_x, .top = place->dst_y, .width = size->width, .height = size->height};
}

void WindowWatch::click(int x, int y, std::uint8_t button) {
    // The pointer moves first because a faked button event carries no position and acts wherever
    // the pointer is.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_flush(connection_);
}

std::optional<std::uint8_t> WindowWatch::keycodeOf(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // Both ends are included: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Owned<xcb_get_keyboard_mapping_reply_t> mapping{xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr)};
    if (!mapping) {
        return std::nullopt;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int index = 0; index < count * perKeycode; ++index) {
        if (keysyms[index] == keysym) {
            // The table is flat, with perKeycode entries for each keycode. With 7 per keycode and
            // a lowest code of 8, index 44 gives 8 + 44 / 7 = 14. The lowest matching keycode
            // wins, whichever column holds the keysym.
            return static_cast<std::uint8_t>(setup->min_keycode + index / perKeycode);
        }
    }
    return std::nullopt;
}

bool WindowWatch::pressKey(std::uint32_t modifier, std::uint32_t key) {
    const auto modifierCode = keycodeOf(modifier);
    const auto keyCode = keycodeOf(key);
    // Both keys are resolved before anything is sent, so a failure never leaves the modifier held
    // down.
    if (!modifierCode || !keyCode) {
        return false;
    }
    struct KeyEvent {
        std::uint8_t type;
        std::uint8_t code;
    };
    const std::array<KeyEvent, 4> events{{{XCB_KEY_PRESS, *modifierCode},
                                          {XCB_KEY_PRESS, *keyCode},
                                          {XCB_KEY_RELEASE, *keyCode},
                                          {XCB_KEY_RELEASE, *modifierCode}}};
    for (const KeyEvent& event : events) {
        xcb_test_fake_input(connection_, event.type, event.code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    }
    xcb_flush(connection_);
    return true;
}

bool WindowWatch::pressKey(std::uint32_t key) {
    const auto keyCode = keycodeOf(key);
    if (!keyCode) {
        return false;
    }
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, *keyCode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *keyCode, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_flush(connection_);
    return true;
}

void WindowWatch::askToClose(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols_;
    // This asks and does not force: the receiving program decides whether to close, so
    // waitUntilGone has to confirm it.
    message.data.data32[0] = wmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events that client selected.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

}  // namespace tarvelo::bench
