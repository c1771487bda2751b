// The yardstick for the start-up benchmark: a plain Qt Widgets program showing a window with the
// selection window's controls (menu bar, frame, nine options, one button) at the places its design
// gives, written the ordinary way and with no logic behind any control.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <map>
#include <string_view>

#include <tarvelo/ui/twips_scale.h>

#include "selection_design.h"

namespace {

namespace selection = tarvelo::windows::selection;
using tarvelo::ui::ControlDesign;
using enum tarvelo::ui::ControlKind;

// Twips, 15 to a pixel at 96 dpi, rounded as the program rounds them.
const tarvelo::ui::TwipsScale scale;

// The window's own figures, read at compile time: its design also names the program's icon,
// which lives with the pictures the yardstick does not link.
constexpr std::string_view title = selection::design.caption;
constexpr int width = selection::design.width;
constexpr int height = selection::design.height;
constexpr tarvelo::ui::ScreenPosition placement = selection::design.placement.value();

consteval bool onlyKindsTheYardstickMakes() {
    for (const ControlDesign& control : selection::controls) {
        if (control.kind != PushButton && control.kind != Frame && control.kind != OptionButton) {
            return false;
        }
    }
    return true;
}
static_assert(onlyKindsTheYardstickMakes(), "the yardstick makes push buttons, frames and options");

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QWidget* made(const ControlDesign& control, QWidget* parent) {
    if (control.kind == Frame) {
        return new QGroupBox(text(control.caption), parent);
    }
    if (control.kind == OptionButton) {
        return new QRadioButton(text(control.caption), parent);
    }
    return new QPushButton(text(control.caption), parent);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle(text(title));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    for (const tarvelo::ui::MenuDesign& menu : selection::menus) {
        QMenu* added = window.menuBar()->addMenu(text(menu.caption));
        for (const tarvelo::ui::MenuItemDesign& item : menu.items) {
            added->addAction(text(item.caption));
        }
    }

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    // A frame comes before the options it holds.
    std::map<std::string_view, QWidget*> frames;
    for (const ControlDesign& control : selection::controls) {
        QWidget* widget =
            made(control, control.container.empty() ? client : frames.at(control.container));
        widget->setGeometry(scale.toPixels(control));
        if (control.kind == Frame) {
            frames[control.name] = widget;
        }
    }

    window.setFixedSize(scale.toPixels(width),
                        scale.toPixels(height) + window.menuBar()->sizeHint().height());
    window.move(scale.toPixels(placement));
    window.show();
    return QApplication::exec();
}
