#include "text_field.h"

#include <limits>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace tarvelo::ui {

namespace {

// Refuses any edit whose result is longer than longestFieldText, whatever its way in (typed keys
// and input methods go only through here); the paths that bring whole texts are checked before
// anything is copied in.
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        if (input.size() <= longestFieldText) {
            return Acceptable;
        }
        QApplication::beep();
        return Invalid;
    }
};

// Where a Paste key pastes from, as Qt's line edit decides: Ctrl+Shift+Insert, which is a Paste
// key only in the X11 keyboard schemes, pastes the selection; every other Paste key the
// clipboard. Empty for a key that is not Paste in the current scheme.
std::optional<QClipboard::Mode> pastedClipboard(const QKeyEvent& event) {
    if (!event.matches(QKeySequence::Paste)) {
        return std::nullopt;
    }
    const bool selectionKey = event.key() == Qt::Key_Insert &&
                              event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selectionKey ? QClipboard::Selection : QClipboard::Clipboard;
}

// Alt (without Ctrl, which with Alt is AltGr on Windows) held with a key that types a character:
// an access key. Keypad keys stay out, since Windows composes characters from Alt and them.
bool typesWithAlt(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !modifiers.testFlag(Qt::KeypadModifier) && !event.text().isEmpty() &&
           event.text().front().isPrint();
}

// Qt's line edits take their caret's blink from the application's flash time and follow it as
// it changes; a flash time of 0 holds every caret still, drawn. Only the widget with the focus
// shows a blinking caret, so holding it while a long field has the focus touches no other one.
int steadyCaretHolders = 0;
int flashTimeBeforeHold = 0;

void holdCaretSteady() {
    if (steadyCaretHolders++ == 0) {
        flashTimeBeforeHold = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
}

void releaseSteadyCaret() {
    if (--steadyCaretHolders == 0 && QApplication::cursorFlashTime() == 0) {
        QApplication::setCursorFlashTime(flashTimeBeforeHold);
    }
}

// The Paste of the menu that QLineEdit::createStandardContextMenu makes: named "edit-paste" by
// newer Qt, and in every Qt titled with QLineEdit's own translation of "&Paste", followed by its
// key when the menu shows keys.
bool isStandardPaste(const QAction& action) {
    return action.objectName() == QLatin1String("edit-paste") ||
           action.text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

// Said once, the first time a field's menu opens, if Qt's menu has changed so that its Paste is
// no longer found: the field then works as Qt's own, the validator undoing a too long paste.
constexpr const char* unrecognisedMenuWarning =
    "The text field's menu has no Paste that it recognises: Qt's own Paste is left in it, and "
    "a text too long for the field is copied in before it is refused.";

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    // No length limit of Qt's: it would cut a pasted text short instead of refusing it.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthLimit(this));
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { followCaret(); });
}

TextField::~TextField() {
    if (holdsSteadyCaret_) {
        releaseSteadyCaret();
    }
}

void TextField::followCaret() {
    const bool steady = showsCaret_ && text().size() >= steadyCaretLength;
    if (steady == holdsSteadyCaret_) {
        return;
    }
    holdsSteadyCaret_ = steady;
    if (steady) {
        holdCaretSteady();
    } else {
        releaseSteadyCaret();
    }
}

void TextField::focusInEvent(QFocusEvent* event) {
    // Held before Qt starts the blink, so that a long field's caret never blinks at all.
    showsCaret_ = true;
    followCaret();
    QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showsCaret_ = false;
    followCaret();
}

bool TextField::admitsInsertion(qsizetype length, Selection selection) const {
    const qsizetype kept =
        selection == Selection::Replaced ? text().size() - selectedText().size() : text().size();
    if (kept + length <= longestFieldText) {
        return true;
    }
    QApplication::beep();
    return false;
}

void TextField::pasteChecked(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // As Qt's paste: nothing to insert and nothing to replace leaves the field alone.
    if ((pasted.isEmpty() && !hasSelectedText()) ||
        !admitsInsertion(pasted.size(), Selection::Replaced)) {
        return;
    }
    // QLineEdit has no way to make this an undo step of its own, as Qt's paste is: Undo takes it
    // back together with the typing right before or after it.
    insert(pasted);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        if (const auto mode = pastedClipboard(*event)) {
            pasteChecked(*mode);
            event->accept();
            return;
        }
    }
    if (typesWithAlt(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::checkPasteOf(QMenu& menu) {
    static bool warned = false;
    QAction* standard = nullptr;
    for (QAction* action : menu.actions()) {
        if (isStandardPaste(*action)) {
            standard = action;
        }
    }
    if (standard == nullptr) {
        if (!isReadOnly() && !warned) {
            warned = true;
            qWarning("%s", unrecognisedMenuWarning);
        }
        return;
    }
    // Whatever Qt connected to its own Paste, it is gone from the menu: an action of the field's
    // own takes its place.
    auto* paste = new QAction(standard->icon(), standard->text(), &menu);
    paste->setObjectName(standard->objectName());
    paste->setEnabled(standard->isEnabled());
    QObject::connect(paste, &QAction::triggered, this,
                     [this] { pasteChecked(QClipboard::Clipboard); });
    menu.insertAction(standard, paste);
    menu.removeAction(standard);
    delete standard;
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    checkPasteOf(*menu);
    // Shown and discarded as Qt's own line edit shows its menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X selection where there is one; Qt drops the field's own
    // selection first and inserts at the caret.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        pasteChecked(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::dragEnterEvent(QDragEnterEvent* event) {
    // A text that will not fit is refused while it is dragged, so that its source is told that
    // nothing was taken and keeps its text, as the drag's cursor shows.
    const QMimeData* dragged = event->mimeData();
    if (dragged != nullptr && dragged->hasText() &&
        text().size() + dragged->text().size() > longestFieldText) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TextField::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped != nullptr && dropped->hasText() &&
        !admitsInsertion(dropped->text().size(), Selection::Kept)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        // Ends the drag's own caret as a drag leaving the field would.
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
        return;
    }
    QLineEdit::dropEvent(event);
}

}  // namespace tarvelo::ui
