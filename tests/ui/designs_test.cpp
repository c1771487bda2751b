// Every window of the program as the user sees it once the runtime has built it from its design:
// the window's caption, size, place and menus, each control's kind, caption, container and
// geometry, and the way Tab moves the focus. Also that every handler binding has its control.
#include <optional>
#include <string_view>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <tarvelo/ui/window_design.h>

#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

using tarvelo::test::ProgramWindows;
using tarvelo::test::qtClassOf;
using tarvelo::test::toQString;
using tarvelo::ui::ControlKind;
using enum tarvelo::ui::ControlKind;

// One window as it should appear. A row of the test is an index into the table of these, and the
// name ties the window to its entries in expectedControls and expectedMenuCaptions. Sizes and
// positions are in the units of the design and pass through pixels() before they are compared with
// widgets.
struct ExpectedWindow {
    // The object name under which the window is opened. It is also the name of the test row.
    const char* name;
    const char* caption;
    // Width and height describe the client area, without the title bar and the menu bar.
    int width;
    int height;
    std::optional<QPoint> placement;  // empty: placed by the window system
    const char* focusSequence;        // the controls that Tab visits, in order
    const char* menus;                // "title(item item) title(item)" by name; empty: no bar
};

// clang-format off
const ExpectedWindow expectedWindows[] = {
    {"tarvelo",   "Tarvelo",                5475, 3090, QPoint(1140, 1800), "butexit tons pou onc gal cel miles yrd none inches", "file(exit) help(cmngsn metabout)"},
    {"Inch",      "Inches and Centimeters", 5115, 2820, std::nullopt,       "txtinch txtcent Command1 convinch convcent",         "File(menuexit ext) Hlp(Abt)"},
    {"Yard",      "Yards And Meters",       5145, 2850, QPoint(1140, 1800), "txtyrd txtmet convyrd convmet retmenu",              "file(mnu exut) help(about)"},
    {"Mile",      "Miles And Kilometers",   5145, 2850, QPoint(1140, 1800), "txtmile txtkilo convmile convkilo retmenu",          "file(mnu exut) help(about)"},
    {"Gallon",    "Gallons And Liters",     5145, 2850, QPoint(1140, 1800), "txtgal txtlit convgal convlit retmenu",              "file(mnu exut) help(about)"},
    {"Ounce",     "Ounces And Grams",       5145, 2850, QPoint(1140, 1800), "txtoz txtgrm convoz convgrm retmenu",                "file(mnu exut) help(about)"},
    {"Pound",     "Pounds And Kilograms",   5145, 2850, QPoint(1140, 1800), "txtpound txtkgrm convpound convkgrm retmenu",        "file(mnu exut) help(about)"},
    {"Ton",       "Tons And Metric Tons",   5145, 2850, QPoint(1140, 1800), "txton txtmeton convton convmeton retmenu",           "file(mnu exut) help(about)"},
    {"Cels",      "Celsius And Fahrenheit", 5025, 2685, QPoint(1605, 1815), "txtCels txtFahr convcels convfahr retmenu",          "file(menu exit) help(about)"},
    {"convabout", "About",                  5400, 2310, QPoint(1545, 1500), "ok",                                                 ""},
    {"comngsoon", "Coming Soon!",           4305, 2145, std::nullopt,       "Command1",                                           ""},
};
// clang-format on

// The captions of the menu titles and items, by window kind: the same in all eight converters.
struct ExpectedMenuCaption {
    const char* window;  // empty: every converter window
    // The object name of the menu title or item. Names recur between windows with different
    // spelling, such as "Abt" and "about", so a lookup needs the window too.
    const char* name;
    const char* caption;
};

// clang-format off
constexpr ExpectedMenuCaption expectedMenuCaptions[] = {
    {"tarvelo", "file",     "File"},         {"tarvelo", "exit",   "Exit"},
    {"tarvelo", "help",     "Help"},         {"tarvelo", "cmngsn", "Coming Soon!"},
    {"tarvelo", "metabout", "About"},
    {"Inch",    "File",     "File"},         {"Inch",    "menuexit", "Exit to Menu"},
    {"Inch",    "ext",      "Exit"},         {"Inch",    "Hlp",      "Help"},
    {"Inch",    "Abt",      "About"},
    {"Cels",    "file",     "File"},         {"Cels",    "menu",     "Exit to Menu"},
    {"Cels",    "exit",     "Exit"},         {"Cels",    "help",     "Help"},
    {"Cels",    "about",    "About"},
    {"",        "file",     "File"},         {"",        "mnu",      "Exit to Menu"},
    {"",        "exut",     "Exit"},         {"",        "help",     "Help"},
    {"",        "about",    "About"},
};
// clang-format on

struct ExpectedControl {
    // Has to equal the name of an ExpectedWindow. checkWindow picks its rows by this text.
    const char* window;
    // Unique only within its window: Inch, Cels, convabout and comngsoon each have a Label1.
    const char* name;
    // Translated by qtClassOf into the Qt class that the widget has to inherit.
    ControlKind kind;
    const char* caption;    // null: not a fixed text of the design
    const char* container;  // empty: the window's client area
    // Measured from the container, not from the window, so the options of tarvelo count from the
    // corner of Frame1. This matches QWidget::geometry, which is relative to the parent.
    int left;
    int top;
    int width;
    // Zero for a line, which has a length but no height in the design. checkWindow compares that
    // kind separately.
    int height;
};

// clang-format off
constexpr ExpectedControl expectedControls[] = {
    {"tarvelo",   "butexit",   PushButton,   "Exit",                   "",       3960,    0, 1335,  375},
    {"tarvelo",   "Frame1",    Frame,        "Converter Type",         "",        600,  480, 4335, 2295},
    {"tarvelo",   "tons",      OptionButton, "Tons And Metric Tons",   "Frame1", 2280,  840, 1935,  195},
    {"tarvelo",   "pou",       OptionButton, "Pounds And Kilograms",   "Frame1", 2280,  480, 1935,  255},
    {"tarvelo",   "onc",       OptionButton, "Ounces And Grams",       "Frame1", 2280,  120, 1695,  375},
    {"tarvelo",   "gal",       OptionButton, "Gallons And Liters",     "Frame1",  240, 1800, 1935,  315},
    {"tarvelo",   "cel",       OptionButton, "Celsius And Fahrenheit", "Frame1",  240, 1560, 2055,  255},
    {"tarvelo",   "miles",     OptionButton, "Miles And Kilometers",   "Frame1",  240, 1200, 1815,  375},
    {"tarvelo",   "yrd",       OptionButton, "Yards And Meters",       "Frame1",  240,  960, 1575,  255},
    {"tarvelo",   "none",      OptionButton, "None",                   "Frame1",  240,  240,  735,  375},
    {"tarvelo",   "inches",    OptionButton, "Inches and Centimeters", "Frame1",  240,  600, 2055,  375},

    {"Inch",      "txtinch",   TextField,    "",                       "",       1800,  720, 2415,  285},
    {"Inch",      "txtcent",   TextField,    "",                       "",       1800, 1320, 2415,  285},
    {"Inch",      "Label1",    Label,        "Inches:",                "",        720,  720,  615,  255},
    {"Inch",      "Label2",    Label,        "Centimeters:",           "",        720, 1320,  855,  255},
    {"Inch",      "Command1",  PushButton,   "Return to Menu",         "",       3600,  120, 1455,  375},
    {"Inch",      "convinch",  PushButton,   "Convert Inches",         "",        360, 2160, 1935,  495},
    {"Inch",      "convcent",  PushButton,   "Convert Centimeters",    "",       2880, 2160, 1935,  495},

    {"Yard",      "txtyrd",    TextField,    "",                       "",       2040,  720, 2415,  285},
    {"Yard",      "Yards",     Label,        "Yards",                  "",        840,  720,  495,  255},
    {"Yard",      "txtmet",    TextField,    "",                       "",       2040, 1320, 2415,  285},
    {"Yard",      "Meters",    Label,        "Meters",                 "",        840, 1320,  615,  255},
    {"Yard",      "convyrd",   PushButton,   "Convert Yards",          "",        240, 2160, 2055,  495},
    {"Yard",      "convmet",   PushButton,   "Convert Meters",         "",       2880, 2160, 1935,  495},
    {"Yard",      "retmenu",   PushButton,   "Return To Menu",         "",       3360,  120, 1455,  375},

    {"Mile",      "txtmile",   TextField,    "",                       "",       2040,  720, 2415,  285},
    {"Mile",      "Miles",     Label,        "Miles",                  "",        840,  720,  495,  255},
    {"Mile",      "txtkilo",   TextField,    "",                       "",       2040, 1320, 2415,  285},
    {"Mile",      "Kilo",      Label,        "Kilometers",             "",        840, 1320,  735,  255},
    {"Mile",      "convmile",  PushButton,   "Convert Miles",          "",        240, 2160, 2055,  495},
    {"Mile",      "convkilo",  PushButton,   "Convert Kilometers",     "",       2880, 2160, 1935,  495},
    {"Mile",      "retmenu",   PushButton,   "Return To Menu",         "",       3480,  120, 1455,  375},

    {"Gallon",    "txtgal",    TextField,    "",                       "",       2040,  720, 2415,  285},
    {"Gallon",    "Gals",      Label,        "Gallons",                "",        840,  720,  615,  255},
    {"Gallon",    "txtlit",    TextField,    "",                       "",       2040, 1320, 2415,  285},
    {"Gallon",    "litr",      Label,        "Liters",                 "",        840, 1320,  375,  255},
    {"Gallon",    "convgal",   PushButton,   "Convert Gallons",        "",        240, 2160, 2055,  495},
    {"Gallon",    "convlit",   PushButton,   "Convert Liters",         "",       2880, 2160, 1935,  495},
    {"Gallon",    "retmenu",   PushButton,   "Return To Menu",         "",       3480,  120, 1455,  375},

    {"Ounce",     "txtoz",     TextField,    "",                       "",       2040,  720, 2415,  285},
    {"Ounce",     "oz",        Label,        "Ounces",                 "",        840,  720,  615,  255},
    {"Ounce",     "txtgrm",    TextField,    "",                       "",       2040, 1320, 2415,  285},
    {"Ounce",     "grm",       Label,        "Grams",                  "",        840, 1320,  495,  255},
    {"Ounce",     "convoz",    PushButton,   "Convert Ounces",         "",        240, 2160, 2055,  495},
    {"Ounce",     "convgrm",   PushButton,   "Convert Grams",          "",       2880, 2160, 1935,  495},
    {"Ounce",     "retmenu",   PushButton,   "Return To Menu",         "",       3480,  120, 1455,  375},

    {"Pound",     "txtpound",  TextField,    "",                       "",       2040,  720, 2415,  285},
    {"Pound",     "pond",      Label,        "Pounds",                 "",        840,  720,  615,  255},
    {"Pound",     "txtkgrm",   TextField,    "",                       "",       2040, 1320, 2415,  285},
    {"Pound",     "kgrm",      Label,        "Kilograms",              "",        840, 1320,  735,  255},
    {"Pound",     "convpound", PushButton,   "Convert Pounds",         "",        240, 2160, 2055,  495},
    {"Pound",     "convkgrm",  PushButton,   "Convert Kilograms",      "",       2880, 2160, 1935,  495},
    {"Pound",     "retmenu",   PushButton,   "Return To Menu",         "",       3480,  120, 1455,  375},

    {"Ton",       "txton",     TextField,    "",                       "",       2040,  720, 2535,  285},
    {"Ton",       "shrton",    Label,        "Tons",                   "",        840,  720,  615,  255},
    {"Ton",       "txtmeton",  TextField,    "",                       "",       2040, 1320, 2535,  285},
    {"Ton",       "meton",     Label,        "Metric Tons",            "",        840, 1320,  855,  255},
    {"Ton",       "convton",   PushButton,   "Convert Tons",           "",        240, 2160, 2055,  495},
    {"Ton",       "convmeton", PushButton,   "Convert Metric Tons",    "",       2880, 2160, 1935,  495},
    {"Ton",       "retmenu",   PushButton,   "Return To Menu",         "",       3480,  120, 1455,  375},

    {"Cels",      "txtCels",   TextField,    "",                       "",       2160,  840, 1695,  285},
    {"Cels",      "txtFahr",   TextField,    "",                       "",       2160, 1440, 1695,  285},
    {"Cels",      "Label1",    Label,        "Celsius",                "",        720,  840,  975,  255},
    {"Cels",      "Label2",    Label,        "Fahrenheit",             "",        720, 1440,  975,  255},
    {"Cels",      "convcels",  PushButton,   "Convert Celsius",        "",        360, 2040, 2055,  495},
    {"Cels",      "convfahr",  PushButton,   "Convert Fahrenheit",     "",       2760, 2040, 1935,  495},
    {"Cels",      "retmenu",   PushButton,   "Return To Menu",         "",       3360,  120, 1455,  375},

    // The About text is the About window's own business; its line is checked apart.
    {"convabout", "Label1",    Label,        nullptr,                  "",        960,  720, 3495,  375},
    {"convabout", "ok",        PushButton,   "&OK",                    "",       1560, 1680, 2175,  495},
    {"convabout", "Line1",     Line,         nullptr,                  "",          0, 1560, 5400,    0},

    {"comngsoon", "Label1",    Label,        "Coming Soon:",           "",        240,  120, 1095,  255},
    {"comngsoon", "Label3",    Label,        "American Units to British Unit Conversion.", "", 720, 480, 3015, 255},
    {"comngsoon", "Label4",    Label,        "Increased conversion accuracy.", "",  720,  960, 2295,  255},
    {"comngsoon", "Command1",  PushButton,   "OK",                     "",       1440, 1680, 1335,  375},
    {"comngsoon", "Image1",    Image,        "",                       "",        120,  360,  480,  480},
    {"comngsoon", "Image2",    Image,        "",                       "",       3720,  360,  480,  480},
};
// clang-format on

// The text a control shows: a label's or button's caption, a frame's title, a field's text.
QString shownText(const QWidget& widget) {
    // Tries the widget classes one after another, since each keeps its text behind a different
    // accessor.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    // QAbstractButton covers both the push buttons and the radio buttons.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        return frame->title();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return field->text();
    }
    // A widget of any other class shows no text, which equals an expected caption of "".
    return {};
}

QString captionOfMenuEntry(const QString& window, const QString& name) {
    // Inch and Cels name their menu entries differently and have rows of their own, so the rows
    // with an empty window serve the remaining converters. The test is by exclusion, so convabout
    // and comngsoon pass it too, but their expected menu structure is empty.
    const bool converter = window != "tarvelo" && window != "Inch" && window != "Cels";
    for (const ExpectedMenuCaption& entry : expectedMenuCaptions) {
        const QString owner = QString::fromLatin1(entry.window);
        // For Yard and "exut" the shared row matches and gives "Exit". For Inch the same name
        // finds nothing, because shared rows are closed to it.
        if ((owner == window || (owner.isEmpty() && converter)) && name == entry.name) {
            return entry.caption;
        }
    }
    // A text that no menu entry carries, so the comparison in checkWindow fails and the message
    // shows the reason.
    return QStringLiteral("(no caption expected)");
}

// "title(item item) title(item)" of the window's menu bar, by object name.
QString menuStructure(QWidget& window) {
    // A window without a menu bar gives an empty string, the same as the menus field of such a
    // window. With a bar the result can be compared as a whole: Inch gives "File(menuexit ext)
    // Hlp(Abt)", so a missing, additional or reordered entry shows up in a single comparison.
    auto* menuBar = window.findChild<QMenuBar*>();
    if (menuBar == nullptr) {
        return {};
    }
    QStringList menus;
    for (QAction* title : menuBar->actions()) {
        QStringList items;
        // A title without a menu still appears, with empty parentheses, instead of being dropped
        // from the text.
        if (QMenu* menu = title->menu()) {
            for (QAction* item : menu->actions()) {
                // Separators are kept as "-", so one that the design does not have makes the
                // comparison fail.
                items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
            }
        }
        menus << QStringLiteral("%1(%2)").arg(title->objectName(), items.join(' '));
    }
    return menus.join(' ');
}

bool sameName(std::string_view left, std::string_view right) {
    // Bindings and designs may spell the same control in different case, so the names are compared
    // without regard to it. std::string_view has no such comparison, hence the detour through
    // QString.
    return toQString(left).compare(toQString(right), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Two independent tests: one compares the shown windows with the tables above, the other compares
// the handler bindings with the designs and opens no window itself. QtTest pairs
// windowIsBuiltAsDesigned with its _data slot by name.
class DesignsTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    void windowIsBuiltAsDesigned_data();
    void windowIsBuiltAsDesigned();
    void everyBindingHasItsControlAndEveryControlItsBinding();

private:
    // Deliberately not a slot, since QtTest would run a slot without parameters as a test. It
    // holds what is common to the window already open and the windows opened for inspection.
    void checkWindow(QWidget& window, const ExpectedWindow& expected);
};

// Rows carry an index, so that ExpectedWindow itself does not have to travel through QtTest's data
// columns. The index follows the order of the table and is used there directly.
void DesignsTest::windowIsBuiltAsDesigned_data() {
    QTest::addColumn<int>("index");
    int index = 0;
    for (const ExpectedWindow& window : expectedWindows) {
        QTest::newRow(window.name) << index++;
    }
}

void DesignsTest::windowIsBuiltAsDesigned() {
    QFETCH(int, index);
    const ExpectedWindow& expected = expectedWindows[index];
    // Converted to QString because comparing two char pointers would compare addresses, not text.
    if (QString(expected.name) == "tarvelo") {
        // Shown modeless at start and loaded for the whole run.
        checkWindow(*windows().selection(), expected);
        return;
    }
    // The remaining windows have to be opened first. The check runs while the window is up,
    // because it depends on visibility and focus.
    QVERIFY(
        windows().inspect(expected.name, [&](QWidget& window) { checkWindow(window, expected); }));
}

// Compares one shown window with its tables, from the outside in: frame, menus, controls, client
// area, position and finally the focus order. A failed check returns at once, so later steps can
// rely on earlier ones. In particular, the client area is found during the loop over the controls
// and used after it.
void DesignsTest::checkWindow(QWidget& window, const ExpectedWindow& expected) {
    // The window title comes from the design's caption, not from its object name.
    QCOMPARE(window.windowTitle(), QString(expected.caption));
    // Fixed single border: a fixed size, a close box, no minimize or maximize button.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(menuStructure(window), QString(expected.menus));
    // The search also returns actions without an object name, which do not come from the table and
    // are passed over.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->objectName().isEmpty()) {
            // The structure was compared by name above, so this adds the visible text of each
            // title and item.
            QCOMPARE(action->text(), captionOfMenuEntry(expected.name, action->objectName()));
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
        }
    }

    // The client area is the container of every control not inside a frame.
    QWidget* clientArea = nullptr;
    // Counts the rows of this window, to be set against the number of named widgets found further
    // down.
    int controlCount = 0;
    for (const ExpectedControl& control : expectedControls) {
        if (QString(control.window) != expected.name) {
            continue;
        }
        ++controlCount;
        // Gives names such as "Inch.txtinch", used in failure messages and to single out the one
        // default button.
        const QString where = QStringLiteral("%1.%2").arg(control.window, control.name);
        // Looked up as a plain QWidget, so that a control of the wrong kind fails the class check
        // below instead of being reported as missing.
        auto* widget = window.findChild<QWidget*>(control.name);
        QVERIFY2(widget != nullptr, qPrintable(where));
        // inherits() accepts subclasses, so the runtime may use classes derived from the Qt ones.
        QVERIFY2(widget->inherits(qtClassOf(control.kind)), qPrintable(where));
        // isVisible() is true only if the parents are shown too, so the window has to be on screen
        // during this check.
        QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(where));
        // A null caption marks a text that this table does not fix, and the comparison is skipped.
        // An empty caption is different: it demands that nothing is shown.
        if (control.caption != nullptr) {
            QCOMPARE(shownText(*widget), QString(control.caption));
        }
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            // Only convabout's OK is a default button; no button presses itself on Enter.
            QCOMPARE(button->isDefault(), where == "convabout.ok");
            // Qt turns autoDefault on by default for push buttons inside a QDialog, which would
            // make a focused button react to Enter.
            QVERIFY(!button->autoDefault());
        }
        if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
            // Nothing in this test marks an option, and the design marks none.
            QVERIFY2(!option->isChecked(), qPrintable(where));
        }

        QWidget* container = widget->parentWidget();
        // A control in a frame is checked by the name of its parent. For the others the first
        // parent met is taken as the client area, and each later one has to be that same widget.
        if (*control.container != '\0') {
            QCOMPARE(container->objectName(), QString(control.container));
        } else if (clientArea == nullptr) {
            clientArea = container;
        } else {
            QCOMPARE(container, clientArea);
        }
        // The variable is called twips but holds the converted rectangle, in pixels, ready to be
        // compared with widget geometry.
        const QRect twips =
            windows().pixels(control.left, control.top, control.width, control.height);
        // The design gives a line no height while its widget needs some, so the rectangles cannot
        // be equal. Start and length must match exactly, the height of the line on the window only
        // roughly.
        if (control.kind == Line) {
            // A line is drawn one pixel thick along its run.
            QCOMPARE(widget->x(), twips.x());
            QCOMPARE(widget->width(), twips.width());
            // One pixel of tolerance: for a line expected at y = 104, a centre from 103 to 105 is
            // accepted.
            QVERIFY2(std::abs(widget->geometry().center().y() - twips.y()) <= 1, qPrintable(where));
        } else {
            QCOMPARE(widget->geometry(), twips);
        }
        // Both rectangles are in the container's coordinates, so this shows that no control is cut
        // off at its edge.
        QVERIFY2(container->rect().contains(widget->geometry()), qPrintable(where));
    }
    // Without this, a window whose name matches no row would pass with none of its controls
    // checked.
    QVERIFY(controlCount > 0);

    // Every named widget of the window is one of the design's controls.
    int namedWidgets = 0;
    // The opposite direction of the loop above. Menus are left out because menuStructure covers
    // them, and unnamed widgets and those with the prefix "qt_" are Qt's own helpers.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !qobject_cast<const QMenu*>(child) &&
            !child->objectName().startsWith("qt_")) {
            ++namedWidgets;
        }
    }
    // Each expected control was found above, so equal numbers mean that there is no extra one.
    // Inch has seven rows and must have seven named widgets. A helper widget that is given an
    // object name would count as extra here.
    QCOMPARE(namedWidgets, controlCount);

    // Still null if all controls sat inside frames. The lines below dereference it.
    QVERIFY(clientArea != nullptr);
    QCOMPARE(clientArea->rect(), windows().pixels(0, 0, expected.width, expected.height));
    // Only a window with a place of its own is checked. The others are left to the window system,
    // whose choice cannot be predicted.
    if (expected.placement) {
        const QPoint place =
            windows().pixels(expected.placement->x(), expected.placement->y(), 0, 0).topLeft();
        // The designed position is that of the client area, so its corner is mapped to the screen
        // rather than taking the corner of the window frame.
        QCOMPARE(clientArea->mapToGlobal(QPoint(0, 0)), place);
    }

    // Focus at opening, then Tab round the whole sequence and back to its start.
    const QStringList sequence = QString(expected.focusSequence).split(' ');
    // Focus may arrive only after the window has been activated, so this waits for it. The next
    // line dereferences the focus widget.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // As many presses as there are stops, so the list ends up one longer than the sequence. For
    // convabout, with "ok" as its single stop, one press gives "ok ok".
    for (qsizetype press = 0; press < sequence.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // One comparison covers the control focused at opening, the order of the stops and the return
    // to the first one.
    QCOMPARE(visited, sequence + QStringList{sequence.front()});
}

// Walks the catalog and compares designs and bindings in both directions: no binding may point to
// nothing, and no clickable control may lack a handler.
void DesignsTest::everyBindingHasItsControlAndEveryControlItsBinding() {
    for (const tarvelo::ui::WindowDefinition& definition : tarvelo::windows::windowCatalog()) {
        const tarvelo::ui::WindowDesign& design = *definition.design;
        const QString window = toQString(design.name);
        const auto isBound = [&](std::string_view control) {
            // A binding with a null handler does not count, so a control listed without a function
            // is treated as unbound. A window without bindings gives false.
            return std::any_of(
                definition.handlers.begin(), definition.handlers.end(), [&](const auto& binding) {
                    return binding.handler != nullptr && sameName(binding.control, control);
                });
        };
        // Every binding names a push button, an option or a menu item of its own window.
        for (const tarvelo::ui::HandlerBinding& binding : definition.handlers) {
            bool found = false;
            for (const tarvelo::ui::ControlDesign& control : design.controls) {
                // The kind matters as well as the name: a binding that names a label or a text
                // field is not accepted as found.
                found = found || ((control.kind == PushButton || control.kind == OptionButton) &&
                                  sameName(control.name, binding.control));
            }
            for (const tarvelo::ui::MenuDesign& menu : design.menus) {
                for (const tarvelo::ui::MenuItemDesign& item : menu.items) {
                    // Only items are searched, not titles, so a binding to a menu title alone
                    // fails the check below.
                    found = found || sameName(item.name, binding.control);
                }
            }
            QVERIFY2(found, qPrintable(window + ": " + toQString(binding.control)));
        }
        // Every push button, option (but "none") and menu item has one; nothing else does.
        for (const tarvelo::ui::ControlDesign& control : design.controls) {
            // The option "none" opens no converter and is the one option expected to have no
            // handler.
            const bool clickable = control.kind == PushButton ||
                                   (control.kind == OptionButton && control.name != "none");
            // Comparing for equality checks both cases at once: a clickable control must be bound,
            // and a label, field, frame, line or image must not be.
            QVERIFY2(isBound(control.name) == clickable,
                     qPrintable(window + ": " + toQString(control.name)));
        }
        for (const tarvelo::ui::MenuDesign& menu : design.menus) {
            // A title only opens its menu, so a handler on it would be a mistake in the bindings.
            QVERIFY2(!isBound(menu.name), qPrintable(window + ": " + toQString(menu.name)));
            for (const tarvelo::ui::MenuItemDesign& item : menu.items) {
                QVERIFY2(isBound(item.name), qPrintable(window + ": " + toQString(item.name)));
            }
        }
    }
}

TARVELO_WINDOW_TEST_MAIN(DesignsTest)
#include "designs_test.moc"
