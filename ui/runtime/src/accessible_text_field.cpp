/*
 * Presents a line edit to assistive tools as readable and editable text. Reads of the content go
 * through shownText() or check the echo mode, so a field that does not echo normally gives out
 * none of its text. The changes tools ask for, from setText() to replaceText(), all end in edit(),
 * which decides whether the field takes them. Selection and caret calls go straight to the line
 * edit.
 */
#include "accessible_text_field.h"

#include <algorithm>

#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>

#include "modal_blocking.h"

namespace tarvelo::ui {

AccessibleTextField::AccessibleTextField(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    // Qt reports this field as the controller of objects connected to these signals.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleTextField::field() const {
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleTextField::shownText() const {
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : QString();
}

void* AccessibleTextField::interface_cast(QAccessible::InterfaceType type) {
    // The result is a void pointer, so each cast must pick the right base here: with several
    // bases, their parts of the object lie at different addresses.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTextField::text(QAccessible::Text kind) const {
    // displayText() is what the echo mode puts on screen, such as mask characters for a password,
    // and not the stored text.
    if (kind == QAccessible::Value) {
        return field()->displayText();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleTextField::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // characterCount() measures the stored text, so the whole content is replaced even where the
    // echo mode hides it.
    edit(0, characterCount(), text);
}

QAccessible::State AccessibleTextField::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    // Every echo mode but Normal counts as a password, the same test that shownText() makes.
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void AccessibleTextField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // Without a selection, or for an index other than 0, both offsets stay 0.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int AccessibleTextField::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleTextField::addSelection(int startOffset, int endOffset) {
    // A line edit has one selection, which this replaces.
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextField::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void AccessibleTextField::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The line edit wants a length where the tool gives an end: offsets 2 and 5 become start
        // 2, length 3.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleTextField::cursorPosition() const {
    return field()->cursorPosition();
}

void AccessibleTextField::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString AccessibleTextField::text(int startOffset, int endOffset) const {
    // Reversed offsets must stop here: 4 and 3 would give mid() the length -1, which it takes as
    // "up to the end of the text".
    if (startOffset > endOffset) {
        return {};
    }
    return shownText().mid(startOffset, endOffset - startOffset);
}

// Offset -2 stands for the caret's position, as in Qt's own text interfaces; nothing of a text
// that the field does not show is given out.
QString AccessibleTextField::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    if (field()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                      boundaryType, startOffset, endOffset);
}

QString AccessibleTextField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    if (field()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                     boundaryType, startOffset, endOffset);
}

QString AccessibleTextField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    if (field()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                  boundaryType, startOffset, endOffset);
}

int AccessibleTextField::characterCount() const {
    return static_cast<int>(field()->text().size());
}

QRect AccessibleTextField::characterRect(int offset) const {
    const QString shown = shownText();
    // The offset just past the last character has no rectangle: in "abc" only 0 to 2 do. A hidden
    // text is empty here, so no offset passes.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // Measured as Qt measures a line edit's characters: from where the laid-out line starts, the
    // text margins above, as high as a line of the field's font.
    QTextLayout layout(shown, field()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(field()->font());
    // The left edge is the caret's x before the character and the width is that one character's
    // advance. The box is in the field's coordinates until it is moved to the screen's.
    const QRect box{static_cast<int>(line.cursorToX(offset)), field()->textMargins().top(),
                    metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()};
    return box.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleTextField::offsetAtPoint(const QPoint& point) const {
    // The point arrives in screen coordinates, while cursorPositionAt() expects the field's own.
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleTextField::scrollToSubstring(int startIndex, int endIndex) {
    // The field scrolls so that the caret shows: first the end, then the start.
    field()->setCursorPosition(endIndex);
    // Coming last, this decides where the caret stays: at the start of the range.
    field()->setCursorPosition(startIndex);
}

QString AccessibleTextField::attributes(int offset, int* startOffset, int* endOffset) const {
    // A line edit's text has no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleTextField::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void AccessibleTextField::insertText(int offset, const QString& text) {
    // With start equal to end nothing is removed, so the replacement is a pure insertion.
    edit(offset, offset, text);
}

void AccessibleTextField::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

void AccessibleTextField::edit(int start, int end, const QString& inserted) {
    QLineEdit& line = *field();
    // Qt keeps the user's typing away from a window below a modal one; an assistive tool's edit
    // stays away too, and from a field the user could not type in.
    if (!line.isEnabled() || line.isReadOnly() || blockedByModalWindow(line)) {
        return;
    }
    QString edited = line.text();
    const int length = static_cast<int>(edited.size());
    // The start is clamped first because it is the lower limit for the end, and std::clamp needs
    // its limits in order. In a text of 4 characters, 2 and 99 become 2 and 4; 3 and 1 become 3
    // and 3, which removes nothing.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    edited.replace(start, end - start, inserted);
    // What the validator would refuse as typed, it refuses here: the text stays as it was.
    if (const QValidator* validator = line.validator()) {
        // The caret as it would stand after typing: "7" inserted at 1 gives 2. validate() takes
        // both arguments by reference and may change them, so a text the validator adjusts is what
        // the field receives.
        int position = start + static_cast<int>(inserted.size());
        // Only Invalid is refused. An Intermediate text, one that more typing could complete, goes
        // in just as it would from the keyboard.
        if (validator->validate(edited, position) == QValidator::Invalid) {
            return;
        }
    }
    // setText() emits textChanged but not textEdited, moves the caret to the end and clears the
    // undo history, so `position` serves the validator alone.
    line.setText(edited);
}

}  // namespace tarvelo::ui
