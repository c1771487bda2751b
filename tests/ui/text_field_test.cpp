// Text fields take at most 100,000 characters and never cut a text short: a paste, a drop or a
// typed key that would make the text longer is refused whole and the text stays as it was; up
// to the limit the whole text is taken. A long text's caret stops blinking, so that an idle
// field is not drawn again and again.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "program_windows.h"

namespace {

using tarvelo::test::ProgramWindows;

constexpr qsizetype longestText = 100'000;

// The ways a whole text comes into a field.
enum class Insertion { ControlV, ShiftInsert, ContextMenu, Drop };

constexpr struct {
    const char* name;
    Insertion way;
} insertions[] = {
    {.name = "Ctrl+V", .way = Insertion::ControlV},
    {.name = "Shift+Insert", .way = Insertion::ShiftInsert},
    {.name = "context menu", .way = Insertion::ContextMenu},
    {.name = "drop", .way = Insertion::Drop},
};

// Counts the paint events a widget receives, and tells how long ago the last one came.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) {
        sinceLast_.start();
        widget->installEventFilter(this);
    }
    int count() const { return count_; }
    qint64 millisecondsSinceLast() const { return sinceLast_.elapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
            sinceLast_.restart();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
    QElapsedTimer sinceLast_;
};

// Waits until a fifth of a second passes without the widget being drawn, so that the drawing
// that follows an edit, a menu or the focus is done; false if it is still drawn after five
// seconds.
bool waitUntilUndrawn(QWidget* widget) {
    const PaintCounter paints(widget);
    return QTest::qWaitFor([&] { return paints.millisecondsSinceLast() >= 200; }, 5000);
}

// How long a blinking caret may take to be drawn twice: ample, since the wait ends once it is.
int twoBlinksAtMost() {
    return std::max(5000, 10 * QApplication::cursorFlashTime());
}

// Runs `check` on the Inch converter and its first field, then closes the converter. False if
// anything failed.
bool inInchField(const std::function<void(QWidget& converter, QLineEdit* field)>& check) {
    ProgramWindows program;
    return program.runModal("Inch", [&](QWidget& converter) {
        auto* field = converter.findChild<QLineEdit*>("txtinch");
        if (field == nullptr) {
            converter.close();
            QFAIL("the Inch converter has no field txtinch");
        }
        check(converter, field);
        converter.close();
    });
}

// A clipboard text that tells how often it is read, and gives each read the next of its texts
// (the last one again once they run out), as an owner may whose text changes, or that serves
// its text only once.
class ReadCountingText : public QMimeData {
public:
    explicit ReadCountingText(QStringList texts) : texts_(std::move(texts)) {}
    int reads() const { return reads_; }
    // Starts the count and the texts again, e.g. after a menu read the clipboard as it opened.
    void restart() { reads_ = 0; }

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mimeType) const override {
        return mimeType == QLatin1String("text/plain");
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType /*type*/) const override {
        if (mimeType != QLatin1String("text/plain")) {
            return {};
        }
        const QString& text = texts_.at(std::min<qsizetype>(reads_, texts_.size() - 1));
        ++reads_;
        return text.toUtf8();
    }

private:
    QStringList texts_;
    mutable int reads_ = 0;
};

// Chooses "Paste" in the field's context menu, as the user does with the right mouse button;
// `beforeChoosing` runs while the menu is open.
void pasteFromContextMenu(QLineEdit* field, const std::function<void()>& beforeChoosing = {}) {
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QCoreApplication::sendEvent(field, &event);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste"))) {
            paste = action;
        }
    }
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    if (beforeChoosing) {
        beforeChoosing();
    }
    paste->trigger();
    menu->close();
}

void dropText(QLineEdit* field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF inside = field->rect().center();
    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDragMoveEvent move(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &move);
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
}

// Pastes the clipboard as it stands, by `way` (a paste, not a drop).
void paste(QLineEdit* field, Insertion way, const std::function<void()>& beforeChoosing = {}) {
    switch (way) {
        case Insertion::ControlV:
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Insertion::ShiftInsert:
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Insertion::ContextMenu:
            pasteFromContextMenu(field, beforeChoosing);
            break;
        case Insertion::Drop:
            QFAIL("a drop is no paste");
    }
}

void insertText(QLineEdit* field, Insertion way, const QString& text) {
    if (way == Insertion::Drop) {
        dropText(field, text);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    paste(field, way);
}

}  // namespace

Q_DECLARE_METATYPE(Insertion)

class TextFieldTest : public QObject {
    Q_OBJECT

private slots:
    // A Qt whose line edit changed so that the field no longer finds what it relies on says so
    // once; a test run must show it at once.
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^The text field's")));
    }
    void wholeTextsAreTakenOrRefused_data();
    void wholeTextsAreTakenOrRefused();
    void refusedTextsAreNeverCopiedIn_data();
    void refusedTextsAreNeverCopiedIn();
    void aPasteReadsTheClipboardOnce_data();
    void aPasteReadsTheClipboardOnce();
    void refusedDragIsAnsweredWithIgnore();
    void altWithALetterTypesNothing_data();
    void altWithALetterTypesNothing();
    void keyTypedIntoAFullFieldIsRefused();
    void longTextKeepsItsCaretSteady_data();
    void longTextKeepsItsCaretSteady();
    void caretBlinksAgainOnceLeftOrShort();
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }
};

void TextFieldTest::wholeTextsAreTakenOrRefused_data() {
    QTest::addColumn<Insertion>("way");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<bool>("selectAllFirst");
    QTest::addColumn<qsizetype>("insertedLength");
    QTest::addColumn<bool>("taken");

    for (const auto& way : insertions) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", way.name, what) << way.way;
        };
        row("100,000 into an empty field") << QString{} << false << longestText << true;
        row("100,001 into an empty field") << QString{} << false << longestText + 1 << false;
        row("99,998 after 12") << QStringLiteral("12") << false << longestText - 2 << true;
        row("99,999 after 12") << QStringLiteral("12") << false << longestText - 1 << false;
        if (way.way != Insertion::Drop) {
            row("100,000 over the selected 12")
                << QStringLiteral("12") << true << longestText << true;
        }
        row("ten million after 12")
            << QStringLiteral("12") << false << qsizetype{10'000'000} << false;
    }
}

void TextFieldTest::wholeTextsAreTakenOrRefused() {
    QFETCH(Insertion, way);
    QFETCH(QString, typedFirst);
    QFETCH(bool, selectAllFirst);
    QFETCH(qsizetype, insertedLength);
    QFETCH(bool, taken);

    // Digits, with a 7 at the end so that a text cut short would show.
    const QString inserted = QString(insertedLength - 1, '3') + QLatin1Char('7');
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, typedFirst);
        if (selectAllFirst) {
            field->selectAll();
        }
        insertText(field, way, inserted);
        if (taken) {
            const QString expected = selectAllFirst ? inserted : typedFirst + inserted;
            QCOMPARE(field->text().size(), expected.size());
            QVERIFY(field->text() == expected);
        } else {
            QCOMPARE(field->text(), typedFirst);
        }
    }));
}

void TextFieldTest::refusedTextsAreNeverCopiedIn_data() {
    QTest::addColumn<Insertion>("way");
    QTest::addColumn<qsizetype>("insertedLength");
    for (const auto& way : insertions) {
        QTest::addRow("%s, 99,999 after 12", way.name) << way.way << longestText - 1;
        QTest::addRow("%s, ten million after 12", way.name) << way.way << qsizetype{10'000'000};
    }
}

// The end text alone cannot tell a text refused before it is copied in from one that is copied
// in and then undone by the length check: the field's change and rejection signals can.
void TextFieldTest::refusedTextsAreNeverCopiedIn() {
    QFETCH(Insertion, way);
    QFETCH(qsizetype, insertedLength);
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        QTest::keyClicks(field, QStringLiteral("12"));
        const QSignalSpy changes(field, &QLineEdit::textChanged);
        const QSignalSpy rejections(field, &QLineEdit::inputRejected);
        insertText(field, way, QString(insertedLength, '3'));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rejections.count(), 0);
    }));
}

void TextFieldTest::aPasteReadsTheClipboardOnce_data() {
    QTest::addColumn<Insertion>("way");
    QTest::addColumn<QStringList>("served");
    QTest::addColumn<QString>("expected");
    const QString tooLong(longestText + 1, '3');
    for (const auto& way : insertions) {
        if (way.way == Insertion::Drop) {
            continue;  // a drop brings its own data and reads no clipboard
        }
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", way.name, what) << way.way;
        };
        row("served once") << QStringList{QStringLiteral("12"), QString{}}
                           << QStringLiteral("12");
        row("12, then too long") << QStringList{QStringLiteral("12"), tooLong}
                                 << QStringLiteral("12");
        row("too long, then 12") << QStringList{tooLong, QStringLiteral("12")} << QString{};
    }
}

// An owner may serve its text once, or change it between two reads: what is pasted is what was
// checked, read once.
void TextFieldTest::aPasteReadsTheClipboardOnce() {
    QFETCH(Insertion, way);
    QFETCH(QStringList, served);
    QFETCH(QString, expected);
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        auto* clipboardText = new ReadCountingText(served);
        QGuiApplication::clipboard()->setMimeData(clipboardText);
        // Qt's menu reads the clipboard as it opens, to enable its Paste.
        paste(field, way, [clipboardText] { clipboardText->restart(); });
        QCOMPARE(clipboardText->reads(), 1);
        QVERIFY(field->text() == expected);
    }));
}

// A drag source is told what the field will do with its text while it drags it: a text that does
// not fit is not taken, so that a source that moves its text keeps it.
void TextFieldTest::refusedDragIsAnsweredWithIgnore() {
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        QGuiApplication::clipboard()->setText(QString(longestText - 1, '0'));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), longestText - 1);

        QMimeData data;
        data.setText(QStringLiteral("12"));
        const QPoint inside = field->rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(inside, offered, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(field, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
        // Qt then sends the drop to no widget and answers the source's drop with no action.
        QCOMPARE(field->text().size(), longestText - 1);
    }));
}

void TextFieldTest::altWithALetterTypesNothing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::newRow("Alt+F, Alt+H") << QStringLiteral("fh") << alt << QStringLiteral("12");
    QTest::newRow("Alt+Shift+F") << QStringLiteral("F")
                                 << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
                                 << QStringLiteral("12");
    QTest::newRow("Alt+3") << QStringLiteral("3") << alt << QStringLiteral("12");
    // Ctrl+Alt is AltGr on Windows: it types the characters it makes.
    QTest::newRow("AltGr's Ctrl+Alt+3") << QStringLiteral("3")
                                        << Qt::KeyboardModifiers(Qt::ControlModifier | alt)
                                        << QStringLiteral("123");
}

// The converters' menus have no access keys, so that Qt hands such a key to the field.
void TextFieldTest::altWithALetterTypesNothing() {
    QFETCH(QString, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("12"));
        for (const QChar key : keys) {
            QTest::keyClick(field, key.toLatin1(), modifiers);
        }
        QCOMPARE(field->text(), expected);
        // Alt alone, then an arrow, still opens the first menu.
        QTest::keyClick(field, Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QApplication::activePopupWidget()->close();
    }));
}

void TextFieldTest::keyTypedIntoAFullFieldIsRefused() {
    const QString full = QString(longestText - 1, '0') + QLatin1Char('1');
    QVERIFY(inInchField([&](QWidget& /*converter*/, QLineEdit* field) {
        QGuiApplication::clipboard()->setText(full);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->text() == full);
        QTest::keyClick(field, Qt::Key_5);
        QVERIFY(field->text() == full);
        // Room again after one character is taken away.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_5);
        QCOMPARE(field->text().size(), longestText);
        QVERIFY(field->text().endsWith(QLatin1String("05")));
    }));
}

void TextFieldTest::longTextKeepsItsCaretSteady_data() {
    QTest::addColumn<Insertion>("way");
    QTest::newRow("Ctrl+V") << Insertion::ControlV;
    QTest::newRow("context menu") << Insertion::ContextMenu;
}

void TextFieldTest::longTextKeepsItsCaretSteady() {
    QFETCH(Insertion, way);
    // Two blink periods at the system's flash time: a caret that blinks is drawn in that span.
    const int twoBlinks = QApplication::cursorFlashTime() + 100;
    QVERIFY(inInchField([&](QWidget& converter, QLineEdit* field) {
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("12"));
        {
            // A short text's caret blinks as Qt's does.
            const PaintCounter paints(field);
            QTRY_VERIFY_WITH_TIMEOUT(paints.count() >= 2, twoBlinksAtMost());
        }
        insertText(field, way, QString(longestText - 2, '0'));
        QCOMPARE(field->text().size(), longestText);
        // The offscreen platform gives the focus back to no one when a menu closes; a desktop
        // gives it back to the field.
        converter.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&converter));
        field->setFocus(Qt::PopupFocusReason);
        QVERIFY(field->hasFocus());
        QVERIFY(waitUntilUndrawn(field));
        {
            const PaintCounter paints(field);
            QTest::qWait(twoBlinks);
            QCOMPARE(paints.count(), 0);
        }
        // It stands still drawn: the field looks different where the caret is once it loses the
        // focus.
        const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QImage focused = field->grab().toImage();
        converter.findChild<QWidget*>("convinch")->setFocus();
        const QImage unfocused = field->grab().toImage();
        const QRect around = caret.adjusted(-1, 2, 1, -2) & field->rect().adjusted(3, 3, -3, -3);
        QVERIFY(!around.isEmpty());
        QVERIFY(focused.copy(around) != unfocused.copy(around));
    }));
}

// A long field holds the caret still only while it has the focus and its long text.
void TextFieldTest::caretBlinksAgainOnceLeftOrShort() {
    const int flashTime = QApplication::cursorFlashTime();
    QVERIFY(inInchField([&](QWidget& converter, QLineEdit* field) {
        auto* other = converter.findChild<QLineEdit*>("txtcent");
        QVERIFY(other != nullptr);
        QVERIFY(field->hasFocus());
        insertText(field, Insertion::ControlV, QString(longestText, '0'));
        QCOMPARE(field->text().size(), longestText);
        // The other field, short, blinks as Qt's do.
        other->setFocus();
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);
        {
            const PaintCounter paints(other);
            QTRY_VERIFY_WITH_TIMEOUT(paints.count() >= 2, twoBlinksAtMost());
        }
        // And so does this one once its text is short again.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_1);
        QCOMPARE(field->text(), QStringLiteral("1"));
        {
            const PaintCounter paints(field);
            QTRY_VERIFY_WITH_TIMEOUT(paints.count() >= 2, twoBlinksAtMost());
        }
    }));
}

TARVELO_WINDOW_TEST_MAIN(TextFieldTest)
#include "text_field_test.moc"
