// Small window designs for the runtime's own tests, independent of the program's windows, and
// handlers that record what they were called for.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::test {

using ui::ControlDesign;
using ui::ControlKind;
using ui::HandlerBinding;
using ui::MenuDesign;
using ui::MenuItemDesign;
using ui::WindowDefinition;
using ui::WindowDesign;
using ui::WindowOperations;

// Every handler call, in order, as "<control>_Click" or a step a handler reports.
inline std::vector<std::string>& handlerLog() {
    // Built on the first call and, since the function is inline, shared by every source file that
    // includes this header. Callers get a reference, so tests compare the live log. Nothing in
    // this header clears it, so a test that compares the whole log needs it empty at its start.
    static std::vector<std::string> log;
    return log;
}

// Set in scenarios that run in a child process, whose parent reads the log from standard output.
inline bool echoLogToOutput = false;

// Handlers report every step through here, so that the log and the echoed output hold the same
// steps in the same order. The step is taken by value so that it can be moved into the log.
inline void note(std::string step) {
    // Printing has to come before the push below, which moves the text out of `step`.
    if (echoLogToOutput) {
        std::printf("%s\n", step.c_str());
        // Standard output to a pipe is buffered in blocks. Flushing after each step gets it to the
        // parent even if the child process ends before its buffer would be written.
        std::fflush(stdout);
    }
    handlerLog().push_back(std::move(step));
}

// One handler for many bindings: the control's name arrives as an argument and keeps the design's
// spelling, not the binding's. The item bound as "OpenItem" is logged as "openitem_Click".
inline void recordClick(WindowOperations&, std::string_view control) {
    note(std::string(control) + "_Click");
}

// clang-format off
// A red box with a cross: a picture whose pixels the tests can tell from a blank one.
inline const char* const boxedCross32[] = {
    "32 32 2 1",
    "  c None",
    ". c #C00000",
    "................................",
    "..                            ..",
    ". .                          . .",
    ".  .                        .  .",
    ".   .                      .   .",
    ".    .                    .    .",
    ".     .                  .     .",
    ".      .                .      .",
    ".       .              .       .",
    ".        .            .        .",
    ".         .          .         .",
    ".          .        .          .",
    ".           .      .           .",
    ".            .    .            .",
    ".             .  .             .",
    ".              ..              .",
    ".              ..              .",
    ".             .  .             .",
    ".            .    .            .",
    ".           .      .           .",
    ".          .        .          .",
    ".         .          .         .",
    ".        .            .        .",
    ".       .              .       .",
    ".      .                .      .",
    ".     .                  .     .",
    ".    .                    .    .",
    ".   .                      .   .",
    ".  .                        .  .",
    ". .                          . .",
    "..                            ..",
    "................................"
};

// The same drawing at half the size, stored as a picture of its own, so that an icon built from
// both offers 16 and 32 pixels without scaling.
inline const char* const boxedCross16[] = {
    "16 16 2 1",
    "  c None",
    ". c #C00000",
    "................",
    "..            ..",
    ". .          . .",
    ".  .        .  .",
    ".   .      .   .",
    ".    .    .    .",
    ".     .  .     .",
    ".      ..      .",
    ".      ..      .",
    ".     .  .     .",
    ".    .    .    .",
    ".   .      .   .",
    ".  .        .  .",
    ". .          . .",
    "..            ..",
    "................"
};

// Holds pointers to the two arrays, not copies of them. It serves both as the sample window's icon
// and as the picture of its `pic` control, each of which takes its address.
inline constexpr ui::Picture boxedCross{.image32 = boxedCross32, .image16 = boxedCross16};

// ---- sample: one control of every kind, a frame of options, a menu bar and a placement.

inline constexpr std::array sampleControls{
    ControlDesign{.kind = ControlKind::Label, .name = "lblname", .caption = "Name:", .left = 240, .top = 240, .width = 735, .height = 255, .tabIndex = 2},
    ControlDesign{.kind = ControlKind::TextField, .name = "txtname", .left = 1080, .top = 240, .width = 2415, .height = 285, .tabIndex = 0},
    ControlDesign{.kind = ControlKind::Label, .name = "lblother", .caption = "Other:", .left = 240, .top = 600, .width = 735, .height = 255, .tabIndex = 3},
    ControlDesign{.kind = ControlKind::TextField, .name = "txtother", .left = 1080, .top = 600, .width = 2415, .height = 285, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::PushButton, .name = "Apply", .caption = "Apply", .left = 240, .top = 1080, .width = 1335, .height = 375, .tabIndex = 4},
    ControlDesign{.kind = ControlKind::PushButton, .name = "fill", .caption = "Fill", .left = 1800, .top = 1080, .width = 1335, .height = 375, .tabIndex = 9},
    ControlDesign{.kind = ControlKind::Line, .name = "rule", .left = 0, .top = 960, .width = 4800, .height = 0},
    ControlDesign{.kind = ControlKind::OptionButton, .name = "first", .caption = "First", .container = "grp", .left = 240, .top = 240, .width = 1500, .height = 255, .tabIndex = 7},
    ControlDesign{.kind = ControlKind::OptionButton, .name = "second", .caption = "Second", .container = "grp", .left = 240, .top = 600, .width = 1500, .height = 255, .tabIndex = 6},
    ControlDesign{.kind = ControlKind::OptionButton, .name = "third", .caption = "Third", .container = "grp", .left = 2040, .top = 240, .width = 1500, .height = 255, .tabIndex = 8},
    ControlDesign{.kind = ControlKind::Frame, .name = "grp", .caption = "Choices", .left = 240, .top = 1560, .width = 4200, .height = 1200, .tabIndex = 5},
    ControlDesign{.kind = ControlKind::Image, .name = "pic", .left = 3960, .top = 120, .width = 480, .height = 480, .picture = &boxedCross},
};

// Only "openitem" is bound in `sampleHandlers`. "plainitem" is there to show that an item without
// a handler can be chosen and logs nothing.
inline constexpr std::array sampleFileItems{
    MenuItemDesign{.name = "openitem", .caption = "Open"},
    MenuItemDesign{.name = "plainitem", .caption = "Plain"},
};
// Also unbound, so that a second menu has an item without a handler.
inline constexpr std::array sampleHelpItems{MenuItemDesign{.name = "aboutitem", .caption = "About"}};
// The order here is the order on the menu bar: the tests expect "filemenu" as the first title and
// "helpmenu" as the second. The item arrays are only referred to, so they must outlive this one.
inline constexpr std::array sampleMenus{
    MenuDesign{.name = "filemenu", .caption = "File", .items = sampleFileItems},
    MenuDesign{.name = "helpmenu", .caption = "Help", .items = sampleHelpItems},
};

// Writes as "TXTNAME" and reads back as "txtname", so both calls must find the control without
// regard to letter case. The 100,000 characters exceed the 32,767 a QLineEdit accepts by default.
// Only the length is logged, as "length 100000", because the text would swamp a failure report.
inline void fillName(WindowOperations& window, std::string_view) {
    window.setText("TXTNAME", std::string(100'000, '7'));
    note("length " + std::to_string(window.getText("txtname").size()));
}

// Bound in other letter cases than the controls' names, as "Miles_Click" serves "miles".
inline constexpr std::array sampleHandlers{
    HandlerBinding{.control = "apply", .handler = recordClick},
    HandlerBinding{.control = "FIRST", .handler = recordClick},
    HandlerBinding{.control = "Third", .handler = recordClick},
    HandlerBinding{.control = "fill", .handler = fillName},
    HandlerBinding{.control = "OpenItem", .handler = recordClick},
};

// Sizes and positions are in twips, and the height leaves out the menu bar. At 15 twips to a pixel
// the client area is 320 by 200 pixels (4800 / 15, 3000 / 15) and its corner sits at 80, 60 on the
// screen (1200 / 15, 900 / 15).
inline constexpr WindowDesign sampleDesign{
    .name = "sample", .caption = "Sample Window", .icon = &boxedCross, .width = 4800, .height = 3000,
    .placement = ui::ScreenPosition{.left = 1200, .top = 900}, .controls = sampleControls, .menus = sampleMenus};

// ---- bottom, middle, top: a stack of modal windows.

inline void openMiddle(WindowOperations& window, std::string_view) {
    // Noted before the modal call, which returns only once the opened window is gone. Whatever
    // happens in the middle window is therefore logged between this step and "after middle".
    note("open middle");
    // Spelled "Middle" although the design is named "middle", so the lookup of windows has to
    // ignore letter case as well.
    window.showModal("Middle");
    note("after middle");
}

// The second level of the stack. With bottom's handler still waiting in its own `showModal`, the
// steps nest: "open middle", "open top", "after top", "after middle".
inline void openTop(WindowOperations& window, std::string_view) {
    note("open top");
    window.showModal("top");
    note("after top");
}

// Shared by "leave", "close" and "done", which is why the control's name goes into each step: the
// log then tells which window's handler was running.
inline void unloadAndGoOn(WindowOperations& window, std::string_view control) {
    note(std::string(control) + " before unload");
    // Unloading does not end the handler. Control comes back here and the remaining lines still
    // run, which is the case this handler exists to exercise.
    window.unloadWindow();
    // The handler runs on to its end: its window's widgets must still be safe to reach.
    window.setText("txtnote", "too late");
    // Reads the field back after the late write, so the log shows both that the handler got this
    // far and what the field held by then.
    note(std::string(control) + " after unload, text '" + window.getText("txtnote") + "'");
}

// Unloads its own window first and then ends the program, both from inside one handler. "ending"
// is noted up front, so the log shows that the handler was entered whatever follows.
inline void unloadAndEnd(WindowOperations& window, std::string_view) {
    note("ending");
    window.unloadWindow();
    window.endProgram();
}

// The step is noted after the call, so its place in the log shows when `showMessage` gave control
// back to the handler.
inline void warn(WindowOperations& window, std::string_view) {
    window.showMessage("Please enter a Number.", MessageIcon::Exclamation, "Tarvelo Error");
    note("after message");
}

// Opens the sample window on top of the caller. "after sample" is logged once per opening and only
// after that window has closed, so the entries count completed rounds.
inline void sample(WindowOperations& window, std::string_view) {
    window.showModal("sample");
    note("after sample");
}

// The root of the stack. Each button leads to a different way on: open the next window, unload
// this one, show a message, or open the sample window.
inline constexpr std::array bottomControls{
    ControlDesign{.kind = ControlKind::PushButton, .name = "openmiddle", .caption = "Open Middle", .left = 240, .top = 240, .width = 1935, .height = 375, .tabIndex = 0},
    ControlDesign{.kind = ControlKind::PushButton, .name = "leave", .caption = "Leave", .left = 240, .top = 720, .width = 1935, .height = 375, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::PushButton, .name = "warn", .caption = "Warn", .left = 240, .top = 1200, .width = 1935, .height = 375, .tabIndex = 2},
    ControlDesign{.kind = ControlKind::PushButton, .name = "opensample", .caption = "Open Sample", .left = 2400, .top = 240, .width = 1935, .height = 375, .tabIndex = 3},
};
// Every button of the window is bound, here in the controls' own spelling; the spellings that
// differ are left to `sampleHandlers`.
inline constexpr std::array bottomHandlers{
    HandlerBinding{.control = "openmiddle", .handler = openMiddle},
    HandlerBinding{.control = "leave", .handler = unloadAndGoOn},
    HandlerBinding{.control = "warn", .handler = warn},
    HandlerBinding{.control = "opensample", .handler = sample},
};
// Has neither a stored placement nor menus, in contrast to the sample design, which has both.
inline constexpr WindowDesign bottomDesign{
    .name = "bottom", .caption = "Bottom", .width = 4800, .height = 1800, .controls = bottomControls};

// "txtnote" is the field `unloadAndGoOn` writes to and reads after it has unloaded the window.
// Renaming it would leave that handler without its target.
inline constexpr std::array middleControls{
    ControlDesign{.kind = ControlKind::PushButton, .name = "opentop", .caption = "Open Top", .left = 240, .top = 240, .width = 1935, .height = 375, .tabIndex = 0},
    ControlDesign{.kind = ControlKind::PushButton, .name = "close", .caption = "Close", .left = 240, .top = 720, .width = 1935, .height = 375, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::TextField, .name = "txtnote", .left = 240, .top = 1200, .width = 1935, .height = 285, .tabIndex = 2},
};
// "close" goes through the same handler as top's "done", so an unload can be tried at either level
// of the stack.
inline constexpr std::array middleHandlers{
    HandlerBinding{.control = "opentop", .handler = openTop},
    HandlerBinding{.control = "close", .handler = unloadAndGoOn},
};
// Carries its own placement, 1500 twips each way, which is 100 pixels at 15 twips to a pixel.
inline constexpr WindowDesign middleDesign{
    .name = "middle", .caption = "Middle", .width = 3600, .height = 1800,
    .placement = ui::ScreenPosition{.left = 1500, .top = 1500}, .controls = middleControls};

// The field has the same name as the one in middle, so that `unloadAndGoOn` serves both windows
// unchanged.
inline constexpr std::array topControls{
    ControlDesign{.kind = ControlKind::PushButton, .name = "done", .caption = "Done", .left = 240, .top = 240, .width = 1335, .height = 375, .tabIndex = 0},
    ControlDesign{.kind = ControlKind::PushButton, .name = "quit", .caption = "Quit", .left = 240, .top = 720, .width = 1335, .height = 375, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::TextField, .name = "txtnote", .left = 240, .top = 1200, .width = 1935, .height = 285, .tabIndex = 2},
};
// The two ways out of the stack: "done" unloads this window and lets the handlers below carry on,
// while "quit" also ends the program, even with those handlers still waiting.
inline constexpr std::array topHandlers{
    HandlerBinding{.control = "done", .handler = unloadAndGoOn},
    HandlerBinding{.control = "quit", .handler = unloadAndEnd},
};
// No placement is stored, unlike in middle, which opens it.
inline constexpr WindowDesign topDesign{
    .name = "top", .caption = "Top", .width = 2400, .height = 1800, .controls = topControls};

// ---- keys: a window with no default button, and one whose "&OK" is the default.

inline constexpr std::array plainKeysControls{
    ControlDesign{.kind = ControlKind::TextField, .name = "txtvalue", .left = 240, .top = 240, .width = 2415, .height = 285, .tabIndex = 0},
    ControlDesign{.kind = ControlKind::PushButton, .name = "convert", .caption = "Convert", .left = 240, .top = 720, .width = 1335, .height = 375, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::PushButton, .name = "other", .caption = "Other", .left = 1800, .top = 720, .width = 1335, .height = 375, .tabIndex = 2},
};
// Both buttons record, so the log tells which one a key pressed, or, by staying empty, that it
// pressed none.
inline constexpr std::array plainKeysHandlers{
    HandlerBinding{.control = "convert", .handler = recordClick},
    HandlerBinding{.control = "other", .handler = recordClick},
};
inline constexpr WindowDesign plainKeysDesign{
    .name = "plainkeys", .caption = "No Default", .width = 3600, .height = 1500, .controls = plainKeysControls};

// The label has tab index 0 but takes no focus, so the first stop is "txtvalue" at 1. "other" is
// listed before "ok" although its tab index is higher (3 against 2), so list order and tab order
// can be told apart. The "&" in the caption marks O as the shortcut key; the control's name stays
// "ok", which is what the log shows.
inline constexpr std::array defaultKeysControls{
    ControlDesign{.kind = ControlKind::Label, .name = "Label1", .caption = "Some words that wrap within the label", .left = 240, .top = 120, .width = 3000, .height = 495, .tabIndex = 0, .wordWrap = true},
    ControlDesign{.kind = ControlKind::TextField, .name = "txtvalue", .left = 240, .top = 720, .width = 2415, .height = 285, .tabIndex = 1},
    ControlDesign{.kind = ControlKind::PushButton, .name = "other", .caption = "Other", .left = 1800, .top = 1200, .width = 1335, .height = 375, .tabIndex = 3},
    ControlDesign{.kind = ControlKind::PushButton, .name = "ok", .caption = "&OK", .left = 240, .top = 1200, .width = 1335, .height = 375, .tabIndex = 2, .defaultButton = true},
};
// As in the window without a default button, both buttons record, so the same key can be compared
// between the two windows.
inline constexpr std::array defaultKeysHandlers{
    HandlerBinding{.control = "ok", .handler = recordClick},
    HandlerBinding{.control = "other", .handler = recordClick},
};
// Differs from `plainKeysDesign` in what matters for keys: one of its buttons is marked as the
// default.
inline constexpr WindowDesign defaultKeysDesign{
    .name = "defaultkeys", .caption = "With Default", .width = 3600, .height = 1800, .controls = defaultKeysControls};

// Pairs each design with its handlers. Designs are held by address, so they must be objects that
// live as long as the program, as the inline constants above do. A window that a handler opens by
// name, such as "middle" or "sample", has to be listed here.
inline constexpr std::array testWindows{
    WindowDefinition{.design = &sampleDesign, .handlers = sampleHandlers},
    WindowDefinition{.design = &bottomDesign, .handlers = bottomHandlers},
    WindowDefinition{.design = &middleDesign, .handlers = middleHandlers},
    WindowDefinition{.design = &topDesign, .handlers = topHandlers},
    WindowDefinition{.design = &plainKeysDesign, .handlers = plainKeysHandlers},
    WindowDefinition{.design = &defaultKeysDesign, .handlers = defaultKeysHandlers},
};

// clang-format on

}  // namespace tarvelo::test
