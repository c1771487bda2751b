#include "control_widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "captioned_frame.h"
#include "option_button.h"
#include "rule_line.h"
#include "text_field.h"

namespace tarvelo::ui {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isEnterKey(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return enter && plain;
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (!isEnterKey(*event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Taken here, so that it never goes on to the window's default button as well. Held down,
    // the key presses once, as Space does.
    event->accept();
    if (!event->isAutoRepeat()) {
        click();
    }
}

namespace {

QWidget* makeLabel(const ControlDesign& control, QWidget* parent) {
    auto* label = new QLabel(toQString(control.caption), parent);
    // Captions are plain text, never markup, and sit where a label's text starts.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(control.wordWrap);
    return label;
}

QWidget* makePushButton(const ControlDesign& control, QWidget* parent) {
    auto* button = new PushButton(toQString(control.caption), parent);
    button->setAutoDefault(false);
    // Drawn as the default; Enter where no focused button takes it reaches it through the window.
    button->setDefault(control.defaultButton);
    return button;
}

QWidget* makeImage(const ControlDesign& control, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.picture != nullptr) {
        image->setPixmap(QPixmap(control.picture->image32));
    }
    return image;
}

QWidget* makeLine(const ControlDesign& control, QWidget* parent) {
    return new RuleLine(control.height == 0 ? QFrame::HLine : QFrame::VLine, parent);
}

}  // namespace

QWidget* makeControlWidget(const ControlDesign& control, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Label:
            widget = makeLabel(control, parent);
            break;
        case ControlKind::TextField:
            widget = new TextField(parent);
            break;
        case ControlKind::PushButton:
            widget = makePushButton(control, parent);
            break;
        case ControlKind::Frame:
            widget = new CaptionedFrame(toQString(control.caption), parent);
            break;
        case ControlKind::OptionButton:
            widget = new OptionButton(toQString(control.caption), parent);
            break;
        case ControlKind::Image:
            widget = makeImage(control, parent);
            break;
        case ControlKind::Line:
            widget = makeLine(control, parent);
            break;
    }
    // Each kind has its case above (-Wswitch names a kind left out), so widget is set.
    widget->setObjectName(toQString(control.name));
    return widget;
}

}  // namespace tarvelo::ui
