// tarvelo_window_harness WINDOW [--screenshot FILE.png]: opens one window of the program from
// its design with the real runtime, as the program's first window. For tests, screenshots and
// manual checks only; the program itself reads no command line.
//
// With --screenshot the harness waits until the window is on the screen, saves a picture of the
// whole screen (so that the window manager's frame shows) and ends with status 0.
//
// tarvelo_window_harness --catalogue: prints every window's design as JSON and ends, so that
// scenarios driving the program from outside take their figures from the designs themselves:
// each window's caption, size and placement, its controls (kind, name, caption, box), tab order
// and menus. Boxes are given in twips and in the pixels the runtime lays them out at on this
// display (after its caption-fit scale; before the device pixel ratio), both counted from the
// top-left corner of the client area below the menu bar; beside them the name of the style in
// use and the screen's device pixel ratio.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/ui/twips_scale.h>
#include <tarvelo/windows/window_catalog.h>

namespace {

using tarvelo::ui::ControlDesign;
using tarvelo::ui::ControlKind;
using tarvelo::ui::TwipsScale;
using tarvelo::ui::WindowDesign;

int usage() {
    std::fputs("usage: tarvelo_window_harness WINDOW [--screenshot FILE.png]\n"
               "       tarvelo_window_harness --catalogue\nwindows:",
               stderr);
    for (const auto& window : tarvelo::windows::windowCatalog()) {
        if (window.design != nullptr) {
            std::fprintf(stderr, " %.*s", static_cast<int>(window.design->name.size()),
                         window.design->name.data());
        }
    }
    std::fputs("\n", stderr);
    return 2;
}

bool knownWindow(std::string_view name) {
    for (const auto& window : tarvelo::windows::windowCatalog()) {
        if (window.design != nullptr && window.design->name == name) {
            return true;
        }
    }
    return false;
}

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

constexpr std::string_view kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::TextField: return "text_field";
    case ControlKind::PushButton: return "push_button";
    case ControlKind::Frame: return "frame";
    case ControlKind::OptionButton: return "option_button";
    case ControlKind::Image: return "image";
    case ControlKind::Line: return "line";
    }
    return "unknown";
}

QJsonObject box(int left, int top, int width, int height) {
    return {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

QJsonObject box(const QRect& rect) {
    return box(rect.left(), rect.top(), rect.width(), rect.height());
}

const ControlDesign* containerOf(const WindowDesign& window, const ControlDesign& control) {
    for (const ControlDesign& candidate : window.controls) {
        if (!control.container.empty() && candidate.name == control.container) {
            return &candidate;
        }
    }
    return nullptr;
}

// A control's box in the client area, as the runtime places it: its own box in its container's
// pixels, shifted by where the container lies.
QJsonObject control(const WindowDesign& window, const ControlDesign& design,
                    const TwipsScale& scale) {
    const ControlDesign* container = containerOf(window, design);
    const int left = container != nullptr ? container->left : 0;
    const int top = container != nullptr ? container->top : 0;
    const QPoint shift = container != nullptr ? scale.toPixels(*container).topLeft() : QPoint{};
    QJsonObject entry{
        {"kind", text(kindName(design.kind))},
        {"name", text(design.name)},
        {"caption", text(design.caption)},
        {"container", text(design.container)},
        {"twips", box(left + design.left, top + design.top, design.width, design.height)},
        {"pixels", box(scale.toPixels(design).translated(shift))},
    };
    if (design.tabIndex != tarvelo::ui::noTabIndex) {
        entry.insert("tab_index", design.tabIndex);
    }
    return entry;
}

QJsonArray tabOrder(const WindowDesign& window) {
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& design : window.controls) {
        if (design.tabIndex != tarvelo::ui::noTabIndex && design.kind != ControlKind::Label &&
            design.kind != ControlKind::Frame && design.kind != ControlKind::Image &&
            design.kind != ControlKind::Line) {
            order.push_back(&design);
        }
    }
    std::ranges::stable_sort(order, {}, &ControlDesign::tabIndex);
    QJsonArray names;
    for (const ControlDesign* design : order) {
        names.append(text(design->name));
    }
    return names;
}

QJsonArray menus(const WindowDesign& window) {
    QJsonArray entries;
    for (const auto& menu : window.menus) {
        QJsonArray items;
        for (const auto& item : menu.items) {
            items.append(QJsonObject{{"name", text(item.name)}, {"caption", text(item.caption)}});
        }
        entries.append(QJsonObject{
            {"name", text(menu.name)}, {"caption", text(menu.caption)}, {"items", items}});
    }
    return entries;
}

QJsonObject window(const WindowDesign& design, const TwipsScale& scale) {
    QJsonArray controls;
    for (const ControlDesign& entry : design.controls) {
        controls.append(control(design, entry, scale));
    }
    QJsonObject entry{
        {"name", text(design.name)},
        {"caption", text(design.caption)},
        {"twips", box(0, 0, design.width, design.height)},
        {"pixels", box(0, 0, scale.toPixels(design.width), scale.toPixels(design.height))},
        {"controls", controls},
        {"tab_order", tabOrder(design)},
        {"menus", menus(design)},
    };
    if (design.placement) {
        const QPoint place = scale.toPixels(*design.placement);
        entry.insert("placement",
                     QJsonObject{{"twips", QJsonObject{{"left", design.placement->left},
                                                       {"top", design.placement->top}}},
                                 {"pixels", QJsonObject{{"left", place.x()}, {"top", place.y()}}}});
    }
    return entry;
}

int printCatalogue(const tarvelo::ui::Runtime& runtime) {
    const TwipsScale scale = TwipsScale::ofPixelsPerTwip(runtime.pixelsPerTwip());
    QJsonArray windows;
    for (const auto& definition : tarvelo::windows::windowCatalog()) {
        if (definition.design != nullptr) {
            windows.append(window(*definition.design, scale));
        }
    }
    // The style and the device pixel ratio the windows are drawn with, as Qt reports them on
    // this display: the platform's own choice, which the program makes alike.
    const QJsonObject catalogue{
        {"pixels_per_twip", runtime.pixelsPerTwip()},
        {"style", QApplication::style()->name()},
        {"device_pixel_ratio", QGuiApplication::primaryScreen()->devicePixelRatio()},
        {"windows", windows}};
    const QByteArray json = QJsonDocument(catalogue).toJson(QJsonDocument::Indented);
    return std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout) ==
                   static_cast<std::size_t>(json.size())
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == "--catalogue") {
        return printCatalogue(tarvelo::ui::Runtime(tarvelo::windows::windowCatalog()));
    }
    const bool screenshot = arguments.size() == 4 && arguments[2] == "--screenshot";
    if ((arguments.size() != 2 && !screenshot) || !knownWindow(argv[1])) {
        return usage();
    }
    tarvelo::ui::Runtime runtime(tarvelo::windows::windowCatalog());
    std::printf("pixels per twip: %.5f (scale %.4f)\n", runtime.pixelsPerTwip(),
                runtime.pixelsPerTwip() * 15.0);
    std::fflush(stdout);
    runtime.showFirstWindow(argv[1]);
    if (screenshot) {
        // Time for the window manager to frame and place the window before the picture.
        const QString file = arguments[3];
        QTimer::singleShot(1500, [file] {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool saved = screen->grabWindow(0).save(file);
            std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
