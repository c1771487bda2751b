#include "window_builder.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "accessible_interfaces.h"
#include "captioned_frame.h"
#include "control_widgets.h"
#include "rule_line.h"
#include "text_field.h"

namespace tarvelo::ui {

namespace {

// A fixed single border: caption bar with system menu and close box, no minimize or maximize
// button; with a fixed size the window manager is asked for exactly that. Windows needs telling
// apart: without MSWindowsFixedSizeDialogHint it draws a sizing border (its size stays fixed,
// but the edges offer to resize), and Wine hands X window managers a resizable window.
constexpr Qt::WindowFlags fixedSingleFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;

// The frame that the design's border style asks the window system for; with the fixed size
// that layOutWindow sets.
void applyBorder(DesignedWindow& window, BorderStyle border) {
    switch (border) {
        case BorderStyle::FixedSingle:
            window.setWindowFlags(fixedSingleFlags);
            return;
    }
}

using BuiltControl = DesignedWindow::Control;

QRect lineGeometry(const ControlDesign& line, const TwipsScale& scale) {
    // The line's pixel row (or column) along its run, with the rule's margin on either side.
    const QRect box = scale.toPixels(line);
    constexpr int across = 1 + 2 * ruleMargin;
    if (line.height == 0) {
        return {box.left(), box.top() - ruleMargin, std::max(box.width(), 1), across};
    }
    return {box.left() - ruleMargin, box.top(), across, std::max(box.height(), 1)};
}

void addMenuBar(DesignedWindow& window) {
    const WindowDesign& design = *window.definition().design;
    if (design.menus.empty()) {
        return;
    }
    auto* menuBar = new QMenuBar(&window);
    // Inside the window even on desktops with a global menu, so the client area stays below it.
    menuBar->setNativeMenuBar(false);
    for (const MenuDesign& menuDesign : design.menus) {
        QMenu* menu = menuBar->addMenu(toQString(menuDesign.caption));
        menu->setObjectName(toQString(menuDesign.name));
        menu->menuAction()->setObjectName(toQString(menuDesign.name));
        for (const MenuItemDesign& item : menuDesign.items) {
            QAction* action = menu->addAction(toQString(item.caption));
            action->setObjectName(toQString(item.name));
            const std::string_view name = item.name;
            // Queued: the menu (or an assistive tool's "Press") has returned before a handler
            // opens a modal window with its nested loop.
            QObject::connect(
                action, &QAction::triggered, &window, [&window, name] { window.reportClick(name); },
                Qt::QueuedConnection);
        }
    }
}

QWidget* containerOf(const ControlDesign& control, const std::vector<BuiltControl>& built,
                     QWidget* clientArea) {
    if (control.container.empty()) {
        return clientArea;
    }
    for (const BuiltControl& candidate : built) {
        if (candidate.design->name == control.container) {
            return candidate.widget;
        }
    }
    return clientArea;
}

void addControl(DesignedWindow& window, const ControlDesign& control) {
    QWidget* container = containerOf(control, window.controls(), window.clientArea());
    QWidget* widget = makeControlWidget(control, container);
    if (control.kind == ControlKind::PushButton || control.kind == ControlKind::OptionButton) {
        // `clicked` is Qt's Click: a mouse click, Space, the access key, and for options the
        // arrow key that moves the mark; the focus arriving by Tab marks nothing and is none.
        const std::string_view name = control.name;
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, &window,
                         [&window, name] { window.reportClick(name); });
    }
    if (control.defaultButton && control.kind == ControlKind::PushButton) {
        window.setDefaultButton(static_cast<QPushButton*>(widget));
    }
    window.addControl(control, widget);
}

bool overlapVertically(const ControlDesign& a, const ControlDesign& b) {
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

// Each text field is announced by the caption of the label that stands left of it on its row.
void nameTextFieldsByTheirLabels(const std::vector<BuiltControl>& built) {
    for (const BuiltControl& label : built) {
        if (label.design->kind != ControlKind::Label || label.design->caption.empty()) {
            continue;
        }
        const BuiltControl* nearest = nullptr;
        for (const BuiltControl& field : built) {
            const bool candidate = field.design->kind == ControlKind::TextField &&
                                   field.design->container == label.design->container &&
                                   field.design->left >= label.design->left &&
                                   overlapVertically(*field.design, *label.design);
            if (candidate && (nearest == nullptr || field.design->left < nearest->design->left)) {
                nearest = &field;
            }
        }
        if (nearest != nullptr) {
            static_cast<QLabel*>(label.widget)->setBuddy(nearest->widget);
            nearest->widget->setAccessibleName(toQString(label.design->caption));
        }
    }
}

void setTabOrder(DesignedWindow& window, std::vector<BuiltControl> built) {
    std::erase_if(built, [](const BuiltControl& control) {
        return control.design->tabIndex == noTabIndex ||
               (control.widget->focusPolicy() & Qt::TabFocus) == 0;
    });
    std::stable_sort(built.begin(), built.end(), [](const BuiltControl& a, const BuiltControl& b) {
        return a.design->tabIndex < b.design->tabIndex;
    });
    for (std::size_t index = 1; index < built.size(); ++index) {
        QWidget::setTabOrder(built[index - 1].widget, built[index].widget);
    }
    if (!built.empty()) {
        window.setFirstFocus(built.front().widget);
    }
}

}  // namespace

DesignedWindow* buildWindow(const WindowDefinition& definition, const TwipsScale& scale,
                            WindowIcons& icons) {
    const WindowDesign& design = *definition.design;
    auto* window = new DesignedWindow(definition);
    window->setObjectName(toQString(design.name));
    window->setWindowTitle(toQString(design.caption));
    if (design.icon != nullptr) {
        window->setWindowIcon(icons.iconOf(*design.icon));
    }

    addMenuBar(*window);
    window->setClientArea(new QWidget(window));

    // Frames first, so that the options they hold have their container whatever the order of
    // the design's rows.
    for (const ControlDesign& control : design.controls) {
        if (control.kind == ControlKind::Frame) {
            addControl(*window, control);
        }
    }
    for (const ControlDesign& control : design.controls) {
        if (control.kind != ControlKind::Frame) {
            addControl(*window, control);
        }
    }
    nameTextFieldsByTheirLabels(window->controls());
    setTabOrder(*window, window->controls());

    applyBorder(*window, design.border);
    layOutWindow(*window, scale);
    useOwnAccessibleInterface(*window);
    for (TextField* field : window->findChildren<TextField*>()) {
        useOwnAccessibleInterface(*field);
    }
    for (CaptionedFrame* frame : window->findChildren<CaptionedFrame*>()) {
        useOwnAccessibleInterface(*frame);
    }
    return window;
}

void layOutWindow(DesignedWindow& window, const TwipsScale& scale) {
    const WindowDesign& design = *window.definition().design;
    const QSize clientSize{scale.toPixels(design.width), scale.toPixels(design.height)};
    int menuBarHeight = 0;
    if (auto* menuBar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        menuBarHeight = menuBar->sizeHint().height();
        menuBar->setGeometry(0, 0, clientSize.width(), menuBarHeight);
    }
    window.clientArea()->setGeometry(QRect{QPoint{0, menuBarHeight}, clientSize});
    for (const auto& [control, widget] : window.controls()) {
        widget->setGeometry(control->kind == ControlKind::Line ? lineGeometry(*control, scale)
                                                               : scale.toPixels(*control));
    }
    window.setFixedSize(clientSize.width(), menuBarHeight + clientSize.height());
}

}  // namespace tarvelo::ui
