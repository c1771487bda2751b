// The eight converter windows on the real runtime, driven as the user drives them: keys typed
// into the fields, mouse clicks on the buttons and the menus.
#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "converter_window_spec.h"
#include "decimal_comma_locale.h"
#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

using tarvelo::test::chooseMenuItem;
using tarvelo::test::MessageWatcher;
using tarvelo::test::ProgramWindows;
using tarvelo::test::SeenMessage;
using tarvelo::test::toQString;

// Has the same wording as `warning`, which the table of conversions uses as a plain C string. The
// tests that do not run from the table compare against this one, so a changed prompt has to be
// changed in both.
const QString entryWarning = QStringLiteral("Please enter a Number.");
const QString warningTitle = QStringLiteral("Tarvelo Error");

// The names each converter window carries, read from its design, and the option of tarvelo that
// opens it: the one that bears the window's caption.
struct ConverterNames {
    // The object name under which runModal and runOpenedBy are asked for the window; it also
    // serves as the test row's name.
    QString window;
    // The object name of the radio button in the selection window, found through the caption and
    // not through the window's name.
    QString option;
    QString firstField;
    QString secondField;
    // Reads firstField and writes secondField; secondConvert goes the other way. directionOf
    // relies on this pairing.
    QString firstConvert;
    QString secondConvert;
    QString returnButton;
    QString exitToMenu;
    QString exit;
    QString about;
};

// Looks through the designs of the options until a caption matches. Nothing needs to be returned
// after the loop, because qFatal ends the process: a converter without an option stops the whole
// test program instead of passing on an empty name.
QString optionWithCaption(std::string_view caption) {
    for (const tarvelo::ui::ControlDesign* option : tarvelo::test::selectionOptions()) {
        if (option->caption == caption) {
            return toQString(option->name);
        }
    }
    qFatal("no option of tarvelo bears the caption \"%s\"", qPrintable(toQString(caption)));
}

// The list is built on the first call and never changed afterwards, so references and pointers to
// its elements stay valid until the program ends. converterNamed and directionOf hand such
// references and pointers out.
const std::vector<ConverterNames>& converters() {
    static const std::vector<ConverterNames> all = [] {
        std::vector<ConverterNames> names;
        // One entry for each row of the program's own specification, so a converter added there is
        // taken up by the tests that run over converters() without a change here.
        for (const tarvelo::windows::ConverterWindowSpec& row :
             tarvelo::windows::converterWindowSpecs) {
            names.push_back({.window = toQString(row.window()),
                             .option = optionWithCaption(row.caption),
                             .firstField = toQString(row.firstUnit.field()),
                             .secondField = toQString(row.secondUnit.field()),
                             .firstConvert = toQString(row.firstUnit.conversion().button),
                             .secondConvert = toQString(row.secondUnit.conversion().button),
                             .returnButton = toQString(row.returnButton.name),
                             .exitToMenu = toQString(row.menus.exitToMenu),
                             .exit = toQString(row.menus.exit),
                             .about = toQString(row.menus.about)});
        }
        return names;
    }();
    return all;
}

// A "window" column with a row for each converter window, named after it.
void addConverterRows() {
    QTest::addColumn<QString>("window");
    for (const ConverterNames& names : converters()) {
        QTest::newRow(qPrintable(names.window)) << names.window;
    }
}

// The reference points into the static list of converters() and may be kept. An unknown name ends
// the process, so callers need no check for a missing entry.
const ConverterNames& converterNamed(const QString& window) {
    for (const ConverterNames& names : converters()) {
        if (window == names.window) {
            return names;
        }
    }
    qFatal("no converter window %s", qPrintable(window));
}

// A convert button's window and the fields it reads and writes.
struct ConvertDirection {
    // Points into the static list of converters(); it is not owned and, coming from directionOf,
    // never null.
    const ConverterNames* converter;
    QString source;
    QString target;
};

// Finds the converter by comparing the button with both convert buttons of each window, and orders
// the fields to suit. For "convcent" the source is txtcent and the target txtinch, the reverse of
// "convinch". A button that belongs to no converter ends the process.
ConvertDirection directionOf(const QString& button) {
    for (const ConverterNames& names : converters()) {
        if (button == names.firstConvert) {
            return {&names, names.firstField, names.secondField};
        }
        if (button == names.secondConvert) {
            return {&names, names.secondField, names.firstField};
        }
    }
    qFatal("no convert button %s", qPrintable(button));
}

// One click of a convert button: the texts typed first, and what the user then sees.
struct ConversionCase {
    // Object name of the convert button. It is also the key from which directionOf derives the
    // window and both fields, so a row need not name them.
    const char* button;
    const char* source;
    const char* targetBefore;  // typed into the target field before the click
    // Equal to targetBefore in the rows that expect a message, as a refused conversion must leave
    // the target alone. In the row for 9e307 degrees, 9e307 × 9 would be 8.1e308 and pass the
    // largest double, about 1.8e308, while the result, 1.62e308, still fits.
    const char* targetAfter;
    const char* message;  // the prompt of the message box that comes up; empty for none
};

// Matches what messageText gives when no box was seen, so rows with and without a message go
// through the same comparison.
constexpr const char* none = "";
constexpr const char* warning = "Please enter a Number.";
constexpr const char* tooLarge = "The number is too large to convert.";

// clang-format off
constexpr ConversionCase conversionCases[] = {
    {"convinch",  "12",                "",      "30.48",             none},
    {"convinch",  "-3",                "",      "-7.62",             none},
    {"convinch",  "0.5",               "typed", "1.27",              none},
    {"convinch",  "1e3",               "",      "2540",              none},
    {"convcent",  "30.48",             "",      "12",                none},
    {"convcent",  "12",                "",      "4.7244094488189",   none},
    {"convcent",  "1",                 "",      "0.393700787401575", none},
    {"convyrd",   "1",                 "",      "0.9",               none},
    {"convmet",   "0.9",               "",      "0.99",              none},
    {"convmile",  "1",                 "",      "1.6",               none},
    {"convkilo",  "1.6",               "",      "0.96",              none},
    {"convkilo",  "-3",                "",      "-1.8",              none},
    {"convgal",   "1",                 "",      "3.78541",           none},
    {"convlit",   "3.78541",           "",      "0.99934824",        none},
    {"convoz",    "1",                 "",      "28.3495231",        none},
    {"convgrm",   "28.3495231",        "",      "0.999999943848476", none},
    {"convpound", "1",                 "",      "0.453592",          none},
    {"convkgrm",  "0.453592",          "",      "0.99999799504",     none},
    {"convton",   "1",                 "",      "0.9",               none},
    {"convmeton", "0.9",               "",      "0.99",              none},
    {"convcels",  "0",                 "",      "32",                none},
    {"convcels",  "100",               "typed", "212",               none},
    {"convcels",  "37",                "",      "98.6",              none},
    {"convcels",  "-40",               "",      "-40",               none},
    {"convcels",  "-17.7777777777778", "",      "0",                 none},
    {"convfahr",  "212",               "",      "100",               none},
    {"convfahr",  "98.6",              "",      "37",                none},
    {"convfahr",  "32",                "",      "0",                 none},
    {"convfahr",  "0",                 "",      "-17.7777777777778", none},
    // NonZeroValue: an empty field, a zero and a text without a leading number are refused,
    // and so is a number followed by more text.
    {"convinch",  "",                  "",      "",                  warning},
    {"convinch",  "0",                 "9",     "9",                 warning},
    {"convinch",  "abc",               "",      "",                  warning},
    {"convinch",  "5 km",              "9",     "9",                 warning},
    {"convcent",  "0",                 "9",     "9",                 warning},
    {"convyrd",   "0",                 "9",     "9",                 warning},
    {"convmet",   "0.0",               "9",     "9",                 warning},
    {"convmile",  "0",                 "9",     "9",                 warning},
    {"convkilo",  "-0",                "9",     "9",                 warning},
    {"convgal",   "0",                 "9",     "9",                 warning},
    {"convlit",   "0",                 "9",     "9",                 warning},
    {"convoz",    "0",                 "9",     "9",                 warning},
    {"convgrm",   "0",                 "9",     "9",                 warning},
    {"convpound", "0",                 "9",     "9",                 warning},
    {"convkgrm",  "0",                 "9",     "9",                 warning},
    {"convton",   "0",                 "9",     "9",                 warning},
    {"convmeton", "0abc",              "9",     "9",                 warning},
    // NonEmptyText: only an empty field or a text that is not one number is refused.
    {"convcels",  "",                  "9",     "9",                 warning},
    {"convcels",  "abc",               "9",     "9",                 warning},
    {"convfahr",  "",                  "9",     "9",                 warning},
    {"convfahr",  "5 km",              "9",     "9",                 warning},
    // Results beyond the range of a double: every row whose arithmetic can overflow.
    {"convinch",  "1e308",             "9",     "9",                 tooLarge},
    {"convmet",   "-1.7e308",          "9",     "9",                 tooLarge},
    {"convmile",  "1.2e308",           "9",     "9",                 tooLarge},
    {"convgal",   "1e308",             "9",     "9",                 tooLarge},
    {"convoz",    "1e308",             "9",     "9",                 tooLarge},
    {"convkgrm",  "1e308",             "9",     "9",                 tooLarge},
    {"convmeton", "1.7e308",           "9",     "9",                 tooLarge},
    {"convcels",  "1e308",             "9",     "9",                 tooLarge},
    {"convfahr",  "1.7976931348623157e308", "9", "9",                tooLarge},
    // A middle step alone passing the largest double still gives the result.
    {"convcels",  "9e307",             "9",     "1.62e+308",         none},
    {"convfahr",  "-1e308",            "9",     "-5.55555555555556e+307", none},
};
// clang-format on

QLineEdit* fieldIn(QWidget& window, const QString& name) {
    // Gives null when the window has no line edit of that name, whether the name is absent or
    // belongs to another kind of widget.
    return window.findChild<QLineEdit*>(name);
}

// Gives null, like fieldIn, when no push button bears the name.
QPushButton* buttonIn(QWidget& window, const QString& name) {
    return window.findChild<QPushButton*>(name);
}

// The option of tarvelo that opens the converter window.
QRadioButton* optionOf(ProgramWindows& windows, const ConverterNames& names) {
    // The name comes from the design, but the widget may still be missing from the window, in
    // which case this is null.
    return windows.selection()->findChild<QRadioButton*>(names.option);
}

// Joins the prompts with a bar so that one comparison checks both their wording and their number:
// two boxes with the entry warning give "Please enter a Number.|Please enter a Number.", which
// equals no single expected prompt, and no box gives an empty text.
QString messageText(const QList<SeenMessage>& seen) {
    QStringList prompts;
    for (const SeenMessage& message : seen) {
        prompts << message.prompt;
    }
    return prompts.join('|');
}

// The child process: opens the converter named in the environment from tarvelo and chooses
// File > "Exit" in it. Whatever follows the option's showModal must never run.
const tarvelo::test::ChildScenario exitFromConverter{
    "exit-from-converter", [] {
        // Set by exitEndsTheProgram before it starts the child; the environment carries the row's
        // window name across to the new process.
        const QString converter = qEnvironmentVariable("TARVELO_TEST_CONVERTER");
        const ConverterNames& names = converterNamed(converter);
        ProgramWindows windows;
        // Has to be arranged before the click below: the click opens the converter modally and
        // does not come back while it is open, so nothing written after it could act on the
        // window. Capturing `names` by reference is fine, as it refers to the static list.
        tarvelo::test::whenShown(
            [&names](QWidget& window) {
                if (auto* item = window.findChild<QAction*>(names.exit)) {
                    item->trigger();
                }
            },
            names.window);
        // Opens the converter as the user would, through its option. The action arranged above
        // then runs inside this call.
        QTest::mouseClick(optionOf(windows, names), Qt::LeftButton);
        // Reached only if the click returns, that is, if Exit merely closed the converter. The
        // parent sees it twice over: it expects no output, and an exit code of 0 where this path
        // gives 3.
        std::puts("the converter's showModal returned");
        return 3;
    }};

}  // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data has
// added, or once if there is none. The fixture supplies windows(), through which the tests open a
// window and act on it in a callback. A failed QCOMPARE or QVERIFY in a callback returns from that
// callback alone, skipping the rest of it, including the step that closes the window; the code
// after runModal is not skipped by it.
class ConverterWindowsTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    void convertButtonActsOnItsFields_data();
    void convertButtonActsOnItsFields();
    void opensWithEmptyFieldsAndFocusOnTheUpperField_data();
    void opensWithEmptyFieldsAndFocusOnTheUpperField();
    void directionsAreIndependent();
    void warningAfterSuccessKeepsTheResult();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void aboutReturnsToTheWindowAsItWas_data();
    void aboutReturnsToTheWindowAsItWas();
    void everyWayBackShowsTheSelectionWindow_data();
    void everyWayBackShowsTheSelectionWindow();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void numbersIgnoreTheLocale();
};

// Turns the table into rows named after the button and the typed text, such as "convinch '5 km'
// over '9'", so that a failure shows its input without a look at the table.
void ConverterWindowsTest::convertButtonActsOnItsFields_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("targetBefore");
    QTest::addColumn<QString>("targetAfter");
    QTest::addColumn<QString>("message");
    for (const ConversionCase& row : conversionCases) {
        QString name = QStringLiteral("%1 '%2'").arg(row.button, row.source);
        // The old text of the target is added to the name just where there is one.
        if (*row.targetBefore != '\0') {
            name += QStringLiteral(" over '%1'").arg(row.targetBefore);
        }
        // Qt Test stores a streamed C string as a QString, which is why the columns are declared
        // with that type.
        QTest::newRow(qPrintable(name))
            << row.button << row.source << row.targetBefore << row.targetAfter << row.message;
    }
}

// Types both texts, clicks once and then checks the message, the two fields and the modal state.
// The same steps serve conversions that succeed and those that are refused, the row alone telling
// them apart.
void ConverterWindowsTest::convertButtonActsOnItsFields() {
    QFETCH(QString, button);
    QFETCH(QString, source);
    QFETCH(QString, targetBefore);
    QFETCH(QString, targetAfter);
    QFETCH(QString, message);
    const ConvertDirection direction = directionOf(button);
    windows().runModal(direction.converter->window, [&](QWidget& window) {
        QLineEdit* sourceField = fieldIn(window, direction.source);
        QLineEdit* targetField = fieldIn(window, direction.target);
        QPushButton* convert = buttonIn(window, button);
        // A wrong name in the table or the design makes findChild give null; checking here reports
        // that as a failed test instead of a crash in the key clicks.
        QVERIFY(sourceField != nullptr && targetField != nullptr && convert != nullptr);
        // The target is filled before the click so that a refused conversion can be told from one
        // that clears the field: with "9" typed here, "9" must still be there afterwards.
        QTest::keyClicks(targetField, targetBefore);
        QTest::keyClicks(sourceField, source);

        // Declared outside the block because it has to outlive the watcher, whose work ends with
        // the click.
        QList<SeenMessage> seen;
        {
            // Must exist before the click, since the message box comes up while the click is being
            // handled and the list is read directly after it.
            MessageWatcher watcher;
            QTest::mouseClick(convert, Qt::LeftButton);
            seen = watcher.seen();
        }
        QCOMPARE(messageText(seen), message);
        // Rows that expect no message have an empty list by now, the comparison above having
        // passed, and front() must not be called on an empty list.
        if (!seen.isEmpty()) {
            QCOMPARE(seen.front().title, warningTitle);
            QCOMPARE(seen.front().icon, QMessageBox::Warning);
            QCOMPARE(seen.front().buttons, 1);
        }
        // A successful conversion replaces what was typed: "typed" becomes "1.27" for 0.5 inches,
        // not "typed1.27".
        QCOMPARE(targetField->text(), targetAfter);
        QCOMPARE(sourceField->text(), source);
        // The message box must be gone and the converter the modal window again, or the click
        // below would not reach its button.
        QCOMPARE(QApplication::activeModalWidget(), &window);
        // Closes the window by its own button, which ends the runModal call.
        QTest::mouseClick(buttonIn(window, direction.converter->returnButton), Qt::LeftButton);
    });
}

void ConverterWindowsTest::opensWithEmptyFieldsAndFocusOnTheUpperField_data() {
    addConverterRows();
}

// Opens the same window twice in a row. The first round leaves texts in both fields, so the second
// one proves that opening starts afresh and does not show what was left.
void ConverterWindowsTest::opensWithEmptyFieldsAndFocusOnTheUpperField() {
    QFETCH(QString, window);
    const ConverterNames& names = converterNamed(window);
    // Kept outside the callback because the second opening compares its place with the one stored
    // by the first.
    QRect firstPlace;
    for (int opening = 1; opening <= 2; ++opening) {
        windows().runModal(window, [&](QWidget& shown) {
            QLineEdit* first = fieldIn(shown, names.firstField);
            QLineEdit* second = fieldIn(shown, names.secondField);
            QVERIFY(first != nullptr && second != nullptr);
            QCOMPARE(first->text(), QString());
            QCOMPARE(second->text(), QString());
            // The focus must be there without a click or a Tab, so that the user can type at once.
            QCOMPARE(QApplication::focusWidget(), first);
            if (opening == 1) {
                firstPlace = shown.geometry();
            } else if (window != "Inch") {
                // Inch alone is placed by the window system.
                QCOMPARE(shown.geometry(), firstPlace);
            }
            // Pressing convert at once: the warning, and both fields stay empty.
            MessageWatcher watcher;
            // With nothing typed the field is empty, which each converter refuses, the
            // temperatures included; zero, by contrast, is a valid temperature.
            QTest::mouseClick(buttonIn(shown, names.firstConvert), Qt::LeftButton);
            QCOMPARE(messageText(watcher.seen()), entryWarning);
            QCOMPARE(first->text(), QString());
            QCOMPARE(second->text(), QString());
            // Texts left behind here must not come back at the next opening.
            QTest::keyClicks(first, "12");
            QTest::mouseClick(buttonIn(shown, names.firstConvert), Qt::LeftButton);
            // Makes sure there really is a result to be left behind; were the second field still
            // empty here, the next round would prove nothing about it.
            QVERIFY(!second->text().isEmpty());
            // Closes with "12" and its result still in the fields, on purpose.
            shown.close();
        });
    }
}

// Converts forth and back in the same window, each click taking as its source what the click
// before has written.
void ConverterWindowsTest::directionsAreIndependent() {
    windows().runModal("Yard", [](QWidget& window) {
        QLineEdit* yards = fieldIn(window, "txtyrd");
        QLineEdit* meters = fieldIn(window, "txtmet");
        QTest::keyClicks(yards, "10");
        QTest::mouseClick(buttonIn(window, "convyrd"), Qt::LeftButton);
        // 10 × 0.9 = 9.
        QCOMPARE(meters->text(), QString("9"));
        // Meters to yards multiplies by its own factor: 9 gives 9.9, not the 10 typed before.
        QTest::mouseClick(buttonIn(window, "convmet"), Qt::LeftButton);
        QCOMPARE(yards->text(), QString("9.9"));
        // The click on convmet writes the yards and leaves its own source as it was.
        QCOMPARE(meters->text(), QString("9"));
        window.close();
    });
}

void ConverterWindowsTest::warningAfterSuccessKeepsTheResult() {
    windows().runModal("Inch", [](QWidget& window) {
        QLineEdit* inches = fieldIn(window, "txtinch");
        QLineEdit* centimeters = fieldIn(window, "txtcent");
        QPushButton* convert = buttonIn(window, "convinch");
        QTest::keyClicks(inches, "12");
        QTest::mouseClick(convert, Qt::LeftButton);
        // 12 × 2.54 = 30.48.
        QCOMPARE(centimeters->text(), QString("30.48"));
        // The same click again writes the same text, not a second copy of it.
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(centimeters->text(), QString("30.48"));

        // The typed 0 must replace the 12. Without the selection it would be added to it, giving
        // 120, a valid number that brings no warning.
        inches->selectAll();
        QTest::keyClicks(inches, "0");
        // Created after the two conversions that succeed, so what it has seen belongs to the click
        // that follows.
        MessageWatcher watcher;
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(messageText(watcher.seen()), entryWarning);
        QCOMPARE(inches->text(), QString("0"));
        QCOMPARE(centimeters->text(), QString("30.48"));
        window.close();
    });
}

// Crosses each converter with three keys. The column holds an int, so the key is cast here and
// cast back in the test.
void ConverterWindowsTest::enterAndEscapeDoNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
    for (const ConverterNames& names : converters()) {
        for (const auto& [keyName, key] : keys) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(names.window, keyName)))
                << names.window << static_cast<int>(key);
        }
    }
}

// A Qt dialog by default presses a button on Enter and closes on Escape, and these windows must do
// neither. Each way of going wrong leaves a trace: a conversion of the 12 fills the second field,
// one of the empty second field brings up a warning, and a closed window is no longer visible.
void ConverterWindowsTest::enterAndEscapeDoNothing() {
    QFETCH(QString, window);
    QFETCH(int, key);
    const ConverterNames& names = converterNamed(window);
    windows().runModal(window, [&](QWidget& shown) {
        QLineEdit* first = fieldIn(shown, names.firstField);
        QLineEdit* second = fieldIn(shown, names.secondField);
        QTest::keyClicks(first, "12");
        MessageWatcher watcher;
        // The key goes to both fields and to the window itself, because each may handle it
        // differently depending on where it arrives.
        QTest::keyClick(first, static_cast<Qt::Key>(key));
        QTest::keyClick(second, static_cast<Qt::Key>(key));
        QTest::keyClick(&shown, static_cast<Qt::Key>(key));
        // Lets events that the keys have put in the queue take effect before the checks.
        QCoreApplication::processEvents();
        QVERIFY(watcher.seen().isEmpty());
        QCOMPARE(first->text(), QString("12"));
        QCOMPARE(second->text(), QString());
        QVERIFY(shown.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &shown);
        shown.close();
    });
}

void ConverterWindowsTest::aboutReturnsToTheWindowAsItWas_data() {
    addConverterRows();
}

// Converts a number, opens About from the menu, closes it and checks that texts, modal state and
// buttons are as before.
void ConverterWindowsTest::aboutReturnsToTheWindowAsItWas() {
    QFETCH(QString, window);
    const ConverterNames& names = converterNamed(window);
    windows().runModal(window, [&](QWidget& shown) {
        QLineEdit* first = fieldIn(shown, names.firstField);
        QLineEdit* second = fieldIn(shown, names.secondField);
        QTest::keyClicks(first, "5");
        QTest::mouseClick(buttonIn(shown, names.firstConvert), Qt::LeftButton);
        // Remembered instead of written out, as 5 gives a different result in each converter.
        const QString result = second->text();
        QVERIFY(!result.isEmpty());

        // Three windows up: tarvelo, the converter modal over it and convabout over that.
        const bool closed =
            windows().runOpenedBy([&] { chooseMenuItem(shown, names.about); }, "convabout",
                                  [&](QWidget& about) {
                                      // About must cover the windows beneath it without hiding
                                      // them.
                                      QVERIFY(shown.isVisible());
                                      QVERIFY(windows().selection()->isVisible());
                                      QTest::mouseClick(buttonIn(about, "ok"), Qt::LeftButton);
                                  });
        QVERIFY(closed);
        QCOMPARE(first->text(), QString("5"));
        QCOMPARE(second->text(), result);
        // Retries for a while, handling events in between, so the test does not depend on the
        // converter being the modal window at the very moment About has closed.
        QTRY_COMPARE(QApplication::activeModalWidget(), &shown);
        // The buttons work again.
        second->clear();
        // The field was cleared first, so the result can come from this click alone and not from
        // the earlier one.
        QTest::mouseClick(buttonIn(shown, names.firstConvert), Qt::LeftButton);
        QCOMPARE(second->text(), result);
        shown.close();
    });
}

void ConverterWindowsTest::everyWayBackShowsTheSelectionWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("way");
    for (const ConverterNames& names : converters()) {
        // The test compares these texts literally and takes whatever it does not recognize as the
        // close box, so a way added here needs its own branch there.
        for (const char* way : {"return button", "Exit to Menu", "close box"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(names.window, way)))
                << names.window << way;
        }
    }
}

// Opens the converter by a click on its option, as the user does, and not directly by runModal,
// since the state of the selection window afterwards is part of what is checked.
void ConverterWindowsTest::everyWayBackShowsTheSelectionWindow() {
    QFETCH(QString, window);
    QFETCH(QString, way);
    const ConverterNames& names = converterNamed(window);
    QRadioButton* option = optionOf(windows(), names);
    QVERIFY(option != nullptr);
    const bool returned = windows().runOpenedBy(
        [&] { QTest::mouseClick(option, Qt::LeftButton); }, window,
        [&](QWidget& shown) {
            // Leaves a number typed but not converted, which must not keep the window from
            // closing.
            QTest::keyClicks(fieldIn(shown, names.firstField), "7");
            if (way == "return button") {
                QTest::mouseClick(buttonIn(shown, names.returnButton), Qt::LeftButton);
            } else if (way == "Exit to Menu") {
                chooseMenuItem(shown, names.exitToMenu);
            } else {
                shown.close();
            }
        });
    QVERIFY(returned);
    // Nothing is modal any more, so tarvelo takes input again.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(windows().selection()->isVisible());
    // Coming back does not reset the choice: the option clicked to open the converter stays
    // selected.
    QVERIFY(option->isChecked());
}

void ConverterWindowsTest::exitEndsTheProgram_data() {
    addConverterRows();
}

// Runs in a child process because choosing Exit ends the program, and would end this test program
// with it.
void ConverterWindowsTest::exitEndsTheProgram() {
    QFETCH(QString, window);
    // The child inherits the environment, so this has to be set before it starts. Each row
    // overwrites the name of the one before.
    qputenv("TARVELO_TEST_CONVERTER", window.toUtf8());
    // The name must be the one under which exitFromConverter is defined.
    const tarvelo::test::ChildResult result =
        tarvelo::test::runChildScenario("exit-from-converter");
    QVERIFY2(result.exitedNormally, result.errors.constData());
    // Tells a real exit from a showModal that returned, for which the child gives 3.
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.isEmpty(), result.output.constData());
}

void ConverterWindowsTest::numbersIgnoreTheLocale() {
    // A decimal comma in the user's locale changes nothing: Qt's and C's locale alike.
    const QLocale previous;
    // The default QLocale governs Qt's own conversions that use the default locale; the C library
    // keeps a separate one, changed below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A null second argument asks for the current locale without changing it. The answer is copied
    // into a string because a later setlocale call may overwrite the buffer it points to.
    const std::string previousNumeric = std::setlocale(LC_ALL, nullptr);
    // Null means that no such locale could be chosen. The test still runs then, with Qt's locale
    // alone changed, and says so at the end.
    const bool decimalComma = tarvelo::testing::chooseDecimalCommaLocale() != nullptr;
    windows().runModal("Inch", [](QWidget& window) {
        QTest::keyClicks(fieldIn(window, "txtinch"), "0.5");
        QTest::mouseClick(buttonIn(window, "convinch"), Qt::LeftButton);
        // 0.5 × 2.54 = 1.27, read and written with a point although the locale would have a comma.
        QCOMPARE(fieldIn(window, "txtcent")->text(), QString("1.27"));
        // Typed after the 1.27 already there, making "1.27e3", that is 1270 centimeters or 500
        // inches. The result must have neither a comma nor a group separator.
        QTest::keyClicks(fieldIn(window, "txtcent"), "e3");
        QTest::mouseClick(buttonIn(window, "convcent"), Qt::LeftButton);
        QCOMPARE(fieldIn(window, "txtinch")->text(), QString("500"));
        window.close();
    });
    // Both locales belong to the whole process and must be put back for whatever runs next. A
    // failed check above leaves just the callback, so these lines still run.
    std::setlocale(LC_ALL, previousNumeric.c_str());
    QLocale::setDefault(previous);
    // A machine without such a locale gets a warning and not a failure, since that says nothing
    // about the program.
    if (!decimalComma) {
        QWARN("no C locale with a decimal comma is installed: only Qt's locale was changed");
    }
}

TARVELO_WINDOW_TEST_MAIN(ConverterWindowsTest)
#include "converter_windows_test.moc"
