// The single-line text field of every window. Qt's line edit lays out and measures its whole text
// on each drawing, the caret's blink included, so that a pasted text of millions of characters
// keeps the program busy for as long as it is there. This field stays responsive:
//   - It holds at most longestFieldText characters. An edit that would make its text longer (a
//     paste, a drop, a typed key) is refused whole, the text stays as it was, and the system
//     beeps (a drag shows that it will not be taken); no text is ever cut short. 99,998 zeros
//     and then 12 are taken and read as 12.
//   - A paste reads the clipboard once and inserts the very text it checked, so that an owner
//     that serves its text only once still pastes, and a refused text is never copied in.
//   - From steadyCaretLength characters on, its caret stops blinking while it has the focus, so
//     that an idle field is not drawn again twice a second; edits still redraw it as before.
//   - Alt with a letter types nothing: it is an access key, and where no control has it, nothing
//     happens, as in a Windows edit box.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace tarvelo::ui {

inline constexpr qsizetype longestFieldText = 100'000;
inline constexpr qsizetype steadyCaretLength = 10'000;

class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Selection { Replaced, Kept };
    // Whether inserting `length` characters keeps the text within longestFieldText. 99,999
    // characters and one more: true; and one more again: false.
    bool admitsInsertion(qsizetype length, Selection selection) const;
    // Reads `mode` once and inserts that text over the selection, or beeps and leaves the text
    // as it was when it does not fit.
    void pasteChecked(QClipboard::Mode mode);
    // Makes Qt's own Paste in `menu` paste through pasteChecked.
    void checkPasteOf(QMenu& menu);
    // Holds the caret steady while the field shows it (between a focus-in and a focus-out) with
    // a long text, and lets it blink again otherwise.
    void followCaret();

    bool showsCaret_ = false;
    bool holdsSteadyCaret_ = false;
};

}  // namespace tarvelo::ui
