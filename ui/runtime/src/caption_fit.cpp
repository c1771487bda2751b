#include "caption_fit.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <tarvelo/letter_case.h>
#include <tarvelo/ui/twips_scale.h>

#include "control_widgets.h"

namespace tarvelo::ui {

namespace {

QSize optionButtonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int indicatorHeight =
        button.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, &button);
    const int textHeight = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).height();
    // The width hint keeps room for the indicator and the focus frame beside the text. Qt's
    // height hint pads the focus frame above and below as well, which the designs' 13-pixel-high
    // options have no room for; the caption and the indicator themselves are what must fit.
    return {button.sizeHint().width(), std::max(indicatorHeight, textHeight)};
}

QSize labelRoom(const QLabel& label, int width) {
    if (label.text().isEmpty()) {
        return {};
    }
    if (!label.wordWrap()) {
        return label.sizeHint();
    }
    // A wrapped label needs its longest word on one line and every line within its height.
    return {label.minimumSizeHint().width(), label.heightForWidth(width)};
}

}  // namespace

QSize captionRoom(const ControlDesign& control, const QWidget& widget, int width) {
    switch (control.kind) {
        case ControlKind::Label:
            return labelRoom(static_cast<const QLabel&>(widget), width);
        case ControlKind::PushButton:
            return widget.sizeHint();
        case ControlKind::OptionButton:
            return optionButtonRoom(static_cast<const QAbstractButton&>(widget));
        case ControlKind::Frame:
            return widget.minimumSizeHint();
        case ControlKind::TextField:
            // Any width scrolls the text; too little height would cut off the typed text.
            return {0, widget.sizeHint().height()};
        case ControlKind::Image:
        case ControlKind::Line:
            break;
    }
    return {};
}

bool captionFits(const ControlDesign& control, const QWidget& widget, QSize size) {
    const QSize room = captionRoom(control, widget, size.width());
    return room.width() <= size.width() && room.height() <= size.height();
}

namespace {

struct MeasuredControl {
    const ControlDesign* control;
    QWidget* widget;
    // The room the caption needs, where it does not depend on the width (all but wrapped
    // labels), measured once for the controls that share a stand-in: Qt keeps no size hint of
    // an option button's caption, so each step of the search would shape it again.
    std::optional<QSize> room;
};

bool everyCaptionFits(const std::vector<MeasuredControl>& controls, double factor) {
    const TwipsScale scale{factor};
    return std::all_of(controls.begin(), controls.end(), [&](const MeasuredControl& measured) {
        const QSize size = scale.toPixels(*measured.control).size();
        if (!measured.room) {
            return captionFits(*measured.control, *measured.widget, size);
        }
        return measured.room->width() <= size.width() && measured.room->height() <= size.height();
    });
}

// The factor this control alone needs, leaving aside the width-dependent height of wrapped
// labels, which the search in captionFitFactor settles.
double lowerBound(const MeasuredControl& measured) {
    const ControlDesign& control = *measured.control;
    if (control.width <= 0 || control.height <= 0) {
        return 1.0;
    }
    QSize room = measured.room ? *measured.room : captionRoom(control, *measured.widget, 0);
    if (control.wordWrap) {
        room.setHeight(0);
    }
    return std::max(static_cast<double>(room.width()) * twipsPerPixel / control.width,
                    static_cast<double>(room.height()) * twipsPerPixel / control.height);
}

// Whether makeControlWidget makes the same widget for both controls: it reads their kind,
// caption and the settings below, and their names only matter to a style sheet.
bool madeAlike(const ControlDesign& a, const ControlDesign& b, bool namesMatter) {
    return a.kind == b.kind && a.caption == b.caption && a.wordWrap == b.wordWrap &&
           a.defaultButton == b.defaultButton && a.picture == b.picture &&
           (a.height == 0) == (b.height == 0) && (!namesMatter || a.name == b.name);
}

// The factor over the controls of `windows` that `included` names.
template <typename Included>
double fitFactor(std::span<const WindowDefinition> windows, Included included) {
    // Unshown stand-ins of the controls, in the same kind of parent as in a real window, so that
    // style and font are those of the running program. Controls whose widgets would come out
    // alike share one: the sixteen text fields, the eight "Return to Menu" buttons, the captions
    // the windows repeat. Measuring each caption once is most of what this costs at start.
    QWidget scratch;
    const bool namesMatter = !qApp->styleSheet().isEmpty();
    std::vector<MeasuredControl> standIns;
    const auto standInFor = [&](const ControlDesign& control) {
        for (const MeasuredControl& standIn : standIns) {
            if (madeAlike(*standIn.control, control, namesMatter)) {
                return MeasuredControl{&control, standIn.widget, standIn.room};
            }
        }
        QWidget* widget = makeControlWidget(control, &scratch);
        const MeasuredControl made{
            &control, widget,
            control.wordWrap ? std::nullopt : std::optional{captionRoom(control, *widget, 0)}};
        standIns.push_back(made);
        return made;
    };
    std::vector<MeasuredControl> controls;
    for (const WindowDefinition& window : windows) {
        if (window.design == nullptr) {
            continue;
        }
        for (const ControlDesign& control : window.design->controls) {
            if (included(*window.design, control)) {
                controls.push_back(standInFor(control));
            }
        }
    }

    double factor = 1.0;
    for (const MeasuredControl& measured : controls) {
        factor = std::max(factor, lowerBound(measured));
    }
    // Rounding to whole pixels and the wrapping of labels can still leave a caption short of
    // room; grow in small steps until none is. The cap only guards against a design whose
    // control has no size at all.
    constexpr double step = 1.0 / 256.0;
    constexpr double largestFactor = 8.0;
    while (!everyCaptionFits(controls, factor) && factor < largestFactor) {
        factor += step;
    }
    return factor;
}

}  // namespace

double captionFitFactor(std::span<const WindowDefinition> windows) {
    return fitFactor(windows, [](const WindowDesign&, const ControlDesign&) { return true; });
}

namespace {

// How many captions of the other windows are measured before the first window is drawn: those
// with the most letters for their width. In the fonts tried (DejaVu Sans, Serif and Mono,
// Cantarell, Liberation Sans Narrow, 7 to 14 points) the caption that sets the scale, where a
// text field does not, is among the first three.
constexpr std::size_t likeliestCaptions = 8;

// Letters per twip of width: the share of its control that a caption likely fills.
double crowding(const ControlDesign& control) {
    return static_cast<double>(control.caption.size()) / control.width;
}

}  // namespace

double firstWindowFitFactor(std::span<const WindowDefinition> windows, std::string_view first) {
    std::vector<const ControlDesign*> others;
    for (const WindowDefinition& window : windows) {
        if (window.design == nullptr || equalIgnoringCase(window.design->name, first)) {
            continue;
        }
        for (const ControlDesign& control : window.design->controls) {
            if (!control.caption.empty() && !control.wordWrap && control.width > 0) {
                others.push_back(&control);
            }
        }
    }
    const std::size_t kept = std::min(others.size(), likeliestCaptions);
    std::partial_sort(
        others.begin(), others.begin() + static_cast<std::ptrdiff_t>(kept), others.end(),
        [](const ControlDesign* a, const ControlDesign* b) { return crowding(*a) > crowding(*b); });
    others.resize(kept);
    return fitFactor(windows, [&](const WindowDesign& window, const ControlDesign& control) {
        return control.kind == ControlKind::TextField || equalIgnoringCase(window.name, first) ||
               std::find(others.begin(), others.end(), &control) != others.end();
    });
}

}  // namespace tarvelo::ui
