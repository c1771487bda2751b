// Keys as the designs say and no more: Return and keypad Enter press the focused push button as
// Space does, and otherwise only a design's default button; Escape closes nothing, the access key
// works with Alt.
#include <memory>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tarvelo/ui/runtime.h>

#include "runtime_fixture.h"
#include "runtime_test_designs.h"
#include "window_test_support.h"

using namespace tarvelo::test;

// The data tables below have columns of Qt::Key and Qt::KeyboardModifiers, and QTest stores and
// checks column values by their meta type.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class KeysTest : public RuntimeFixture {
    Q_OBJECT

    QWidget& showActive(const char* name) {
        QWidget& window = showFirst(name);
        // Keyboard focus takes effect only in an active window, so the window gets time to become
        // active before a key is sent. The outcome of the wait is not checked here.
        static_cast<void>(QTest::qWaitForWindowActive(&window));
        return window;
    }

    static void pressOn(QWidget& window, const QString& focus, Qt::Key key,
                        Qt::KeyboardModifiers modifiers) {
        QWidget* target = window.findChild<QWidget*>(focus);
        // Focus is set first because the tests are about which control holds it when the key
        // comes. keyClick sends a press and a release, which Space needs, as a button clicks on
        // its release; a key event that the target ignores goes on to its parents.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, key, modifiers);
    }

    // Rows must stream their values in this order and with exactly these types: focus, key,
    // modifiers.
    static void addKeyColumns() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    }

private slots:
    void withoutADefaultButtonEnterAndEscapeDoNothing_data() {
        addKeyColumns();
        // Typed as the flags and not as the bare enumerator, since QTest requires the streamed
        // value to have the column's type. The rows with a single modifier wrap it for the same
        // reason.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Return in the text field") << "txtvalue" << Qt::Key_Return << none;
        QTest::newRow("keypad Enter in the text field")
            << "txtvalue" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Escape in the text field") << "txtvalue" << Qt::Key_Escape << none;
        QTest::newRow("Escape on a focused button") << "other" << Qt::Key_Escape << none;
        // A modifier other than the keypad's keeps Enter from pressing even the focused button;
        // the same button does take a plain Return in enterPressesTheFocusedButtonOnce.
        QTest::newRow("Ctrl+Return on a focused button")
            << "convert" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+keypad Enter on a focused button")
            << "convert" << Qt::Key_Enter
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier);
    }

    void withoutADefaultButtonEnterAndEscapeDoNothing() {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget& window = showActive("plainkeys");
        pressOn(window, focus, key, modifiers);
        // An empty log proves little straight after the key, so the events still queued get 20 ms
        // to run before it is read.
        QTest::qWait(20);
        QCOMPARE(handlerLog(), std::vector<std::string>{});
        QVERIFY(window.isVisible());
        // The same pointer shows that the window was neither unloaded nor replaced by a new
        // instance.
        QCOMPARE(runtime().loadedWindow("plainkeys"), &window);
    }

    void theDefaultButtonTakesEnterAnywhereAndItsAccessKey_data() {
        addKeyColumns();
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Return in the text field") << "txtvalue" << Qt::Key_Return << none;
        QTest::newRow("keypad Enter in the text field")
            << "txtvalue" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        // Here the focused button and the default button are one, so Enter could reach it by two
        // ways; the log must still hold one click.
        QTest::newRow("Return on the default button itself") << "ok" << Qt::Key_Return << none;
        QTest::newRow("Alt+O in the text field")
            << "txtvalue" << Qt::Key_O << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Space on the focused button") << "ok" << Qt::Key_Space << none;
    }

    void theDefaultButtonTakesEnterAnywhereAndItsAccessKey() {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget& window = showActive("defaultkeys");
        QVERIFY(window.findChild<QPushButton*>("ok")->isDefault());
        pressOn(window, focus, key, modifiers);
        // Once: the access key animates the press, hence the wait.
        QTRY_COMPARE(handlerLog(), std::vector<std::string>{"ok_Click"});
        // The comparison above is satisfied by the first click, so the test waits on and counts
        // again to catch a second one that comes later.
        QTest::qWait(150);
        QCOMPARE(handlerLog().size(), std::size_t{1});
    }

    // The focused button takes Enter, and so the default button does not.
    void enterPressesTheFocusedButtonOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        QTest::newRow("Return, no default button") << "plainkeys"
                                                   << "convert" << Qt::Key_Return << none;
        QTest::newRow("keypad Enter, no default button") << "plainkeys"
                                                         << "other" << Qt::Key_Enter << keypad;
        // In this window "ok" is the default button, so an "ok_Click" in the log would mean that
        // Enter had passed over the focused button.
        QTest::newRow("Return beside a default button") << "defaultkeys"
                                                        << "other" << Qt::Key_Return << none;
        QTest::newRow("keypad Enter beside a default button") << "defaultkeys"
                                                              << "other" << Qt::Key_Enter << keypad;
        QTest::newRow("Space, no default button") << "plainkeys"
                                                  << "convert" << Qt::Key_Space << none;
    }

    void enterPressesTheFocusedButtonOnce() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget& shown = showActive(qPrintable(window));
        pressOn(shown, button, key, modifiers);
        // The handler's log entry is the button's name with "_Click" added, so "convert" must
        // leave "convert_Click" and nothing else.
        QTRY_COMPARE(handlerLog(), std::vector<std::string>{button.toStdString() + "_Click"});
        QTest::qWait(50);
        QCOMPARE(handlerLog().size(), std::size_t{1});
        // Pressing it made no default button of it, nor of any other.
        for (const QPushButton* pushButton : shown.findChildren<QPushButton*>()) {
            // The rule serves both windows: only a button named "ok" may be the default, and
            // without one none may be. autoDefault must stay off, because Qt lets a focused button
            // with it take over as the default of a dialog.
            QCOMPARE(pushButton->isDefault(), pushButton->objectName() == "ok");
            QVERIFY(!pushButton->autoDefault());
        }
    }

    // Enter held down presses the button once, as Space does.
    void enterHeldDownPressesOnce() {
        QWidget& shown = showActive("plainkeys");
        auto* convert = shown.findChild<QPushButton*>("convert");
        convert->setFocus(Qt::TabFocusReason);
        // Only presses are sent, the later ones marked as auto-repeat, and no release follows. One
        // entry in the log therefore means that the click came with the first press and that the
        // repeats were dropped. sendEvent delivers at once, so no wait is needed before the log is
        // read.
        QKeyEvent first{QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
        QKeyEvent repeat{QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         true};
        QApplication::sendEvent(convert, &first);
        QApplication::sendEvent(convert, &repeat);
        QApplication::sendEvent(convert, &repeat);
        QCOMPARE(handlerLog(), std::vector<std::string>{"convert_Click"});
    }

    void escapeDoesNotCloseAWindowWithADefaultButton() {
        QWidget& window = showActive("defaultkeys");
        pressOn(window, "txtvalue", Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(window.isVisible());
        QCOMPARE(handlerLog(), std::vector<std::string>{});
    }

    void focusStartsOnTheFirstControlThatTakesIt() {
        // No focus is set here, unlike in the tests that use pressOn: what is read is the focus
        // that showing the window left behind.
        QWidget& window = showActive("defaultkeys");
        // Label1 holds tab index 0 but takes no focus.
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>("txtvalue"));
    }
};

TARVELO_WINDOW_TEST_MAIN(KeysTest)
#include "runtime_keys_test.moc"
