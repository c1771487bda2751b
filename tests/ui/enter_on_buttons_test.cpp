// Return and keypad Enter press the focused push button in every window of the program, once,
// as Space does; and nothing else changes: no button becomes a default button, and Enter in a
// text field still converts nothing and closes nothing.
#include <string_view>
#include <vector>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "converter_window_spec.h"
#include "program_windows.h"

namespace {

using tarvelo::test::designOf;
using tarvelo::test::MessageWatcher;
using tarvelo::test::ProgramWindows;
using tarvelo::test::toQString;

// A convert button with the fields it reads and writes; a button without fields unloads its
// window. Every push button of the converters and the two information windows, from their
// designs.
struct ButtonCase {
    QString window;
    QString button;
    QString source;
    QString target;
};

std::vector<ButtonCase> buttonCases() {
    std::vector<ButtonCase> cases;
    for (const tarvelo::windows::ConverterWindowSpec& row :
         tarvelo::windows::converterWindowSpecs) {
        const QString window = toQString(row.window());
        const QString first = toQString(row.firstUnit.field());
        const QString second = toQString(row.secondUnit.field());
        cases.push_back({window, toQString(row.firstUnit.conversion().button), first, second});
        cases.push_back({window, toQString(row.secondUnit.conversion().button), second, first});
        cases.push_back({window, toQString(row.returnButton.name), {}, {}});
    }
    for (const std::string_view window : {"convabout", "comngsoon"}) {
        for (const tarvelo::ui::ControlDesign& control : designOf(window).controls) {
            if (control.kind == tarvelo::ui::ControlKind::PushButton) {
                cases.push_back({toQString(window), toQString(control.name), {}, {}});
            }
        }
    }
    return cases;
}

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
        for (const ButtonCase& row : buttonCases()) {
            for (const EnterKey& key : enterKeys) {
                QTest::addRow("%s %s %s", qPrintable(row.window), qPrintable(row.button), key.name)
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
            // No name would find any field: a button without fields has none.
            auto* sourceField = source.isEmpty() ? nullptr : active.findChild<QLineEdit*>(source);
            auto* targetField = target.isEmpty() ? nullptr : active.findChild<QLineEdit*>(target);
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
