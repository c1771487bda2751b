// What assistive tools see of a text field, and the edits they make in it. Qt's own interface for
// line edits applies an assistive tool's edit (AT-SPI SetTextContents, InsertText, DeleteText,
// CutText, PasteText) to any field at any time: to one in a window below a modal one, which takes
// no input from the user, and past the field's validator. Here an edit reaches only a field that
// would take the user's typing: enabled, not read-only, in the newest modal window, and leaving a
// text the validator does not refuse. Everything else is what Qt's line edit reports.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace tarvelo::ui {

class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextField(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* field() const;
    // The text as the user sees it: empty for a field that shows nothing of it.
    QString shownText() const;
    // Replaces the characters from `start` to `end` (clamped to the text) by `inserted`, if the
    // field takes edits now.
    void edit(int start, int end, const QString& inserted);
};

}  // namespace tarvelo::ui
