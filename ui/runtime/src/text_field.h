// The single-line text field of every window. Qt's line edit lays out and measures its whole text
// on each drawing, the caret's blink included, so that a pasted text of millions of characters
// keeps the program busy for as long as it is there. This field stays responsive:
//   - It holds at most longestFieldText characters. An edit that would make its text longer (a
//     paste, a drop, a typed key) is refused whole, the text stays as it was, and the system
//     beeps; no text is ever cut short. 99,998 zeros and then 12 are taken and read as 12.
//   - From steadyCaretLength characters on, its caret stops blinking, so that an idle field is
//     not drawn again twice a second; edits and the focus still redraw it as before.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace tarvelo::ui {

inline constexpr qsizetype longestFieldText = 100'000;
inline constexpr qsizetype steadyCaretLength = 10'000;

class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Selection { Replaced, Kept };
    // Whether inserting `length` characters keeps the text within longestFieldText; beeps when
    // it does not. 99,999 characters and one more: true; and one more again: false.
    bool admitsInsertion(qsizetype length, Selection selection) const;
    bool admitsClipboard(QClipboard::Mode mode, Selection selection) const;
    void followTextLength(qsizetype length);

    QObject* caretTimerOwner_ = nullptr;
    bool steadyCaret_ = false;
};

}  // namespace tarvelo::ui
