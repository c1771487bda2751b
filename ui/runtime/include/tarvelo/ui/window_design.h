// A window's design as constant data: what the runtime builds a window from each time it is
// loaded. Every position and size is in twips (1/1440 inch, 15 to a pixel at 96 dpi).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tarvelo::ui {

enum class ControlKind { Label, TextField, PushButton, Frame, OptionButton, Image, Line };

enum class BorderStyle { FixedSingle };

// A picture compiled into the program: the same drawing at 32 x 32 and at 16 x 16 pixels,
// each as XPM source (which is C and which Qt reads).
struct Picture {
    const char* const* image32;
    const char* const* image16;
    // A resource folder of larger renderings of the same picture, where the build has made them
    // (square .argb32 files of QImage::Format_ARGB32 pixels, in folders of their own if need
    // be); none otherwise.
    const char* largerSizes = nullptr;
};

struct ScreenPosition {
    int left;  // twips from the screen's left edge to the client area's left edge
    int top;   // twips from the screen's top edge to the client area's top edge
};

inline constexpr int noTabIndex = -1;

struct ControlDesign {
    ControlKind kind;
    std::string_view name;
    std::string_view caption = {};    // "&" marks an access key in push buttons
    std::string_view container = {};  // a frame's name; empty for the window's client area
    // For a Line: from (left, top) to (left + width, top + height).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = noTabIndex;
    bool wordWrap = false;             // labels: wrap the caption at word boundaries
    bool defaultButton = false;        // push buttons: Enter anywhere in the window presses it
    const Picture* picture = nullptr;  // images
};

struct MenuItemDesign {
    std::string_view name;
    std::string_view caption;
};

struct MenuDesign {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItemDesign> items = {};
};

struct WindowDesign {
    std::string_view name;
    std::string_view caption;
    BorderStyle border = BorderStyle::FixedSingle;  // the frame the runtime asks the system for
    const Picture* icon = nullptr;
    int width = 0;   // client area, twips
    int height = 0;  // client area below the menu bar, twips
    std::optional<ScreenPosition> placement =
        std::nullopt;  // empty: where the window system puts a new window
    std::span<const ControlDesign> controls = {};
    std::span<const MenuDesign> menus = {};  // empty: no menu bar
};

}  // namespace tarvelo::ui
