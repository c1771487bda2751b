// Return and keypad Enter press the focused push button in every window of the program, once,
// as Space does; and nothing else changes: no button becomes a default button, and Enter in a
// text field still converts nothing and closes nothing.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "program_windows.h"

namespace {

using tarvelo::test::MessageWatcher;
using tarvelo::test::ProgramWindows;

// A convert button with the fields it reads and writes; a button without fields unloads its
// window.
struct ButtonCase {
    const char* window;
    const char* button;
    const char* source = "";
    const char* target = "";
};

// clang-format off
constexpr ButtonCase buttonCases[] = {
    {"Inch",      "convinch",  "txtinch",  "txtcent"},  {"Inch",   "convcent",  "txtcent",  "txtinch"},  {"Inch",   "Command1"},
    {"Yard",      "convyrd",   "txtyrd",   "txtmet"},   {"Yard",   "convmet",   "txtmet",   "txtyrd"},   {"Yard",   "retmenu"},
    {"Mile",      "convmile",  "txtmile",  "txtkilo"},  {"Mile",   "convkilo",  "txtkilo",  "txtmile"},  {"Mile",   "retmenu"},
    {"Gallon",    "convgal",   "txtgal",   "txtlit"},   {"Gallon", "convlit",   "txtlit",   "txtgal"},   {"Gallon", "retmenu"},
    {"Ounce",     "convoz",    "txtoz",    "txtgrm"},   {"Ounce",  "convgrm",   "txtgrm",   "txtoz"},    {"Ounce",  "retmenu"},
    {"Pound",     "convpound", "txtpound", "txtkgrm"},  {"Pound",  "convkgrm",  "txtkgrm",  "txtpound"}, {"Pound",  "retmenu"},
    {"Ton",       "convton",   "txton",    "txtmeton"}, {"Ton",    "convmeton", "txtmeton", "txton"},    {"Ton",    "retmenu"},
    {"Cels",      "convcels",  "txtCels",  "txtFahr"},  {"Cels",   "convfahr",  "txtFahr",  "txtCels"},  {"Cels",   "retmenu"},
    {"convabout", "ok"},
    {"comngsoon", "Command1"},
};
// clang-format on

struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr EnterKey enterKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

const EnterKey& enterKeyNamed(const QString& name) {
    for (const EnterKey& key : enterKeys) {
        if (name == QLatin1String(key.name)) {
            return key;
        }
    }
    qFatal("no key named %s", qPrintable(name));
}

// The child process: tarvelo as the program starts it, with the focus on "Exit", and the key
// named in the environment pressed on whatever has the focus.
int pressEnterOnExit() {
    const QString keyName = qEnvironmentVariable("TARVELO_TEST_KEY");
    const EnterKey& key = enterKeyNamed(keyName);
    ProgramWindows windows;
    QWidget& selection = *windows.selection();
    if (!QTest::qWaitForWindowActive(&selection) || QApplication::focusWidget() == nullptr) {
        return 2;
    }
    QTimer::singleShot(0, &selection, [&key] {
        QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
    });
    return QApplication::exec();
}

const tarvelo::test::ChildScenario enterOnExit{"enter-on-exit", pressEnterOnExit};

}  // namespace

class EnterOnButtonsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows_;

private slots:
    void init() { windows_ = std::make_unique<ProgramWindows>(); }

    void cleanup() {
        windows_.reset();
        QVERIFY(tarvelo::test::noWindowLeftVisible());
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("key");
        for (const ButtonCase& row : buttonCases) {
            for (const EnterKey& key : enterKeys) {
                QTest::addRow("%s %s %s", row.window, row.button, key.name)
                    << row.window << row.button << row.source << row.target << key.name;
            }
        }
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, key);
        const EnterKey& enter = enterKeyNamed(key);
        QPointer<QWidget> shown;
        int clicks = 0;
        windows_->runModal(window, [&](QWidget& active) {
            shown = &active;
            auto* pushButton = active.findChild<QPushButton*>(button);
            QVERIFY(pushButton != nullptr);
            QVERIFY(!pushButton->isDefault() || button == "ok");
            QObject::connect(pushButton, &QPushButton::clicked, [&clicks] { ++clicks; });
            auto* sourceField = active.findChild<QLineEdit*>(source);
            auto* targetField = active.findChild<QLineEdit*>(target);
            if (sourceField != nullptr) {
                QTest::keyClicks(sourceField, "1");
            }
            MessageWatcher watcher;
            pushButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pushButton, enter.key, enter.modifiers);
            QCOMPARE(clicks, 1);
            if (sourceField == nullptr) {
                return;  // the button unloads its window
            }
            QVERIFY(watcher.seen().isEmpty());
            QCOMPARE(sourceField->text(), QString("1"));
            QVERIFY(!targetField->text().isEmpty());

            // Pressing it made it no default button: Enter in a field still converts nothing.
            QVERIFY(!pushButton->isDefault());
            targetField->clear();
            sourceField->setFocus(Qt::TabFocusReason);
            QTest::keyClick(sourceField, enter.key, enter.modifiers);
            QTest::keyClick(targetField, enter.key, enter.modifiers);
            QCoreApplication::processEvents();
            QCOMPARE(clicks, 1);
            QVERIFY(targetField->text().isEmpty());
            QVERIFY(watcher.seen().isEmpty());
            QCOMPARE(QApplication::activeModalWidget(), &active);
            active.close();
        });
        QCOMPARE(clicks, 1);
        QTRY_VERIFY(shown.isNull());
    }

    // Exit ends the program inside its handler, so in a child process.
    void enterOnExitEndsTheProgram_data() {
        QTest::addColumn<QString>("key");
        for (const EnterKey& key : enterKeys) {
            QTest::newRow(key.name) << key.name;
        }
    }

    void enterOnExitEndsTheProgram() {
        QFETCH(QString, key);
        qputenv("TARVELO_TEST_KEY", key.toUtf8());
        const tarvelo::test::ChildResult result = tarvelo::test::runChildScenario("enter-on-exit");
        QVERIFY2(result.exitedNormally, result.errors.constData());
        QCOMPARE(result.exitCode, 0);
    }
};

TARVELO_WINDOW_TEST_MAIN(EnterOnButtonsTest)
#include "enter_on_buttons_test.moc"
