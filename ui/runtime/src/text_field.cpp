#include "text_field.h"

#include <limits>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QValidator>

namespace tarvelo::ui {

namespace {

// Refuses any edit whose result is longer than longestFieldText, whatever its way in (typed keys
// and input methods go only through here); the paths that bring whole texts are checked before
// Qt copies them in.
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

// Qt's line edit keeps its text, its layout and the caret's blink timer in a helper object among
// its children; its timer events are nothing but the blink.
QObject* findCaretTimerOwner(const QLineEdit& field) {
    for (QObject* child : field.children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            return child;
        }
    }
    return nullptr;
}

// The clipboard that Qt's line edit pastes from on a Paste key: on X11 Ctrl+Shift+Insert pastes
// the selection, every other Paste key the clipboard.
QClipboard::Mode pastedClipboard(const QKeyEvent& event) {
    const bool selectionPaste = event.key() == Qt::Key_Insert &&
                                event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                QGuiApplication::platformName() == QLatin1String("xcb");
    return selectionPaste ? QClipboard::Selection : QClipboard::Clipboard;
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    // No length limit of Qt's: it would cut a pasted text short instead of refusing it.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthLimit(this));
    caretTimerOwner_ = findCaretTimerOwner(*this);
    if (caretTimerOwner_ != nullptr) {
        caretTimerOwner_->installEventFilter(this);
    }
    QObject::connect(this, &QLineEdit::textChanged, this,
                     [this](const QString& text) { followTextLength(text.size()); });
}

void TextField::followTextLength(qsizetype length) {
    const bool steady = length >= steadyCaretLength;
    if (steady && !steadyCaret_) {
        // Qt's line edits restart their blink, caret shown, when the flash time changes: so the
        // caret stands still drawn, not hidden, whatever phase the blink was in.
        QStyleHints* hints = QGuiApplication::styleHints();
        emit hints->cursorFlashTimeChanged(hints->cursorFlashTime());
    }
    steadyCaret_ = steady;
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

bool TextField::admitsClipboard(QClipboard::Mode mode, Selection selection) const {
    return admitsInsertion(QGuiApplication::clipboard()->text(mode).size(), selection);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly() &&
        !admitsClipboard(pastedClipboard(*event), Selection::Replaced)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste is the action whose click Qt connected to paste(), by name: it goes through
    // the limit instead.
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            QObject::connect(action, &QAction::triggered, this, [this] {
                if (admitsClipboard(QClipboard::Clipboard, Selection::Replaced)) {
                    paste();
                }
            });
        }
    }
    // Shown and discarded as Qt's own line edit shows its menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X selection where there is one; Qt drops the field's own
    // selection first and inserts at the caret.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly() && !admitsClipboard(QClipboard::Selection, Selection::Kept)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped != nullptr && dropped->hasText() &&
        !admitsInsertion(dropped->text().size(), Selection::Kept)) {
        event->ignore();
        // Ends the drag's own caret as a drag leaving the field would.
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
        return;
    }
    QLineEdit::dropEvent(event);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caretTimerOwner_ && event->type() == QEvent::Timer && steadyCaret_) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

}  // namespace tarvelo::ui
