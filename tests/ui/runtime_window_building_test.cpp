// Building windows from designs: widgets, names, geometry in scaled twips, window style, menu
// bar, tab order, focus, options, Click routing and a fresh state on every load.
#include <climits>
#include <cmath>
#include <memory>

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <tarvelo/ui/runtime.h>

#include "runtime_fixture.h"
#include "runtime_test_designs.h"
#include "window_test_support.h"

using namespace tarvelo::test;

namespace {

// The result is measured from the control's container, as Qt measures a child from its parent, so
// it can be compared with `geometry()` directly. For "lblname" at 15 twips to a pixel it is 16, 16
// with a size of 49 by 17.
QRect expectedGeometry(const ControlDesign& control, double pixelsPerTwip) {
    return twipsToPixels(control.left, control.top, control.width, control.height, pixelsPerTwip);
}

// Matches the exact spelling of the design. The reference stays valid because it points into the
// constant array itself, not into a copy.
const ControlDesign& sampleControl(std::string_view name) {
    for (const ControlDesign& control : sampleControls) {
        if (control.name == name) {
            return control;
        }
    }
    // An unknown name is a mistake in the test, so the run is aborted. `qFatal` does not return,
    // which is why no value is needed here.
    qFatal("no such control");
}

// Lists where the focus lands after each press; the starting widget is not included. The window
// must be active and one of its widgets focused before the call.
QStringList focusSequence(int presses) {
    QStringList names;
    for (int press = 0; press < presses; ++press) {
        // The focused widget is asked for anew on each round, because the press before has moved
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QString());
    }
    return names;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Most tests compare the complete handler log, so an extra or repeated call fails
// them just as a missing one does.
class WindowBuildingTest : public RuntimeFixture {
    Q_OBJECT

    QWidget& showSample() { return showFirst("sample"); }

private slots:
    // One row for each kind of widget to check. An empty parent name is itself an expectation: the
    // window is named "sample", so its controls must sit in an unnamed widget inside it and not
    // directly in the window.
    void widgetsHaveTheirDesignNamesKindsAndScaledGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::newRow("label") << "lblname"
                               << "QLabel"
                               << "";
        QTest::newRow("text field") << "txtname"
                                    << "QLineEdit"
                                    << "";
        QTest::newRow("push button") << "Apply"
                                     << "QPushButton"
                                     << "";
        QTest::newRow("frame") << "grp"
                               << "QGroupBox"
                               << "";
        // Its left of 2040 twips counts from the frame "grp", not from the window, so the row
        // fails if options are placed in the client area.
        QTest::newRow("option measured from its frame") << "third"
                                                        << "QRadioButton"
                                                        << "grp";
        QTest::newRow("image") << "pic"
                               << "QLabel"
                               << "";
    }

    void widgetsHaveTheirDesignNamesKindsAndScaledGeometry() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QWidget& window = showSample();
        QCOMPARE(window.objectName(), QString("sample"));
        // `findChild` compares names exactly, so this also requires that the runtime keeps the
        // design's spelling, such as the capital in "Apply".
        auto* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Asks for the kind by inheritance, so the runtime may use subclasses of its own.
        QVERIFY(widget->inherits(qPrintable(className)));
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        const ControlDesign& design = sampleControl(name.toStdString());
        QCOMPARE(widget->geometry(), expectedGeometry(design, runtime().pixelsPerTwip()));
        // Qt reports a child as visible only when its ancestors are shown too, so this covers the
        // window and the frame as well.
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
    }

    // A twip is 1/1440 inch, so 15 of them make a pixel at 96 pixels to the inch. That is the
    // smallest scale allowed; a larger one passes, which is why the other tests ask the runtime
    // for the scale and don't assume it.
    void scaleIsUniformAndAtLeastFifteenTwipsToAPixel() {
        QVERIFY(runtime().pixelsPerTwip() >= 1.0 / 15.0);
    }

    void windowHasFixedSizeBorderIconAndNoMinimizeOrMaximize() {
        QWidget& window = showSample();
        const double scale = runtime().pixelsPerTwip();
        auto* menuBar = window.findChild<QMenuBar*>();
        QVERIFY(menuBar != nullptr);
        // The design's height covers the client area alone, so the menu bar's height is added on
        // top of it. Without that the lowest controls would lose room to the menu bar.
        const QSize expected{twipsToPixels(sampleDesign.width, scale),
                             twipsToPixels(sampleDesign.height, scale) + menuBar->height()};
        QCOMPARE(window.size(), expected);
        // A minimum and a maximum equal to the size are what keep the window from being resized.
        QCOMPARE(window.minimumSize(), expected);
        QCOMPARE(window.maximumSize(), expected);
        QCOMPARE(window.windowTitle(), QString("Sample Window"));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // This hint makes Qt use exactly the title bar parts asked for. Without it Qt may add its
        // default buttons, and the two checks below would mean little.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Being shown as the first window, it has nothing beneath it to block.
        QVERIFY(!window.isModal());
        const QList<QSize> iconSizes = window.windowIcon().availableSizes();
        // Both sizes must be offered by the icon, one from each of the two pictures in
        // `boxedCross`.
        QVERIFY(iconSizes.contains(QSize(16, 16)));
        QVERIFY(iconSizes.contains(QSize(32, 32)));
    }

    // Each row is a state the window must not stay in.
    void windowComesBackWhenTheWindowManagerMinimizesOrMaximizesIt_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimized") << Qt::WindowMinimized;
        QTest::newRow("maximized") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void windowComesBackWhenTheWindowManagerMinimizesOrMaximizesIt() {
        QFETCH(Qt::WindowState, state);
        QWidget& window = showSample();
        // Taken before the state changes, so that the last check can show that the design's size
        // came back too.
        const QSize designed = window.size();
        // Stands in for the window manager, which can impose such a state even though the title
        // bar offers no button for it.
        window.setWindowState(state);
        // The state is polled, because the window may return to normal only once events have been
        // processed.
        QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), designed);
    }

    // Ties three positions together: the menu bar at the window's top, the controls below it, and
    // the client area, not the window's outer corner, at the stored placement.
    void clientAreaSitsBelowTheMenuBarAtTheStoredScreenPosition() {
        QWidget& window = showSample();
        const double scale = runtime().pixelsPerTwip();
        auto* menuBar = window.findChild<QMenuBar*>();
        QCOMPARE(menuBar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(menuBar->width(), window.width());
        auto* label = window.findChild<QWidget*>("lblname");
        const QPoint labelInClient{twipsToPixels(sampleControl("lblname").left, scale),
                                   twipsToPixels(sampleControl("lblname").top, scale)};
        // The label is 16 pixels down in the client area at 15 twips to a pixel; seen from the
        // window it must be lower by exactly the menu bar's height.
        QCOMPARE(label->mapTo(&window, QPoint(0, 0)), labelInClient + QPoint(0, menuBar->height()));
        // Taking the label's own offset from its place on the screen leaves the client area's
        // corner. It must match the placement of 1200, 900 twips, which is 80, 60 at 15 twips to a
        // pixel.
        const QPoint clientOnScreen = label->mapToGlobal(QPoint(0, 0)) - labelInClient;
        QCOMPARE(clientOnScreen, QPoint(twipsToPixels(sampleDesign.placement->left, scale),
                                        twipsToPixels(sampleDesign.placement->top, scale)));
    }

    void menusCarryTheirNamesAndItemsReportClicks() {
        QWidget& window = showSample();
        auto* menuBar = window.findChild<QMenuBar*>();
        const QList<QAction*> titles = menuBar->actions();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QString("File"));
        QCOMPARE(titles[0]->menu()->objectName(), QString("filemenu"));
        QCOMPARE(titles[1]->menu()->objectName(), QString("helpmenu"));
        const QList<QAction*> items = titles[0]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QString("openitem"));
        QCOMPARE(items[1]->text(), QString("Plain"));
        // All three are triggered in one go, before the event loop runs again, so the log
        // afterwards shows that just the bound one had an effect.
        items[0]->trigger();
        items[1]->trigger();                         // no handler: nothing
        titles[1]->menu()->actions()[0]->trigger();  // no handler either
        // The handler runs from the event loop, after the trigger has returned, and once.
        QCOMPARE(handlerLog(), std::vector<std::string>{});
        QTRY_COMPARE(handlerLog(), std::vector<std::string>{"openitem_Click"});
        // Gives the event loop time to deliver a second call, if one had been queued, before the
        // log is compared again.
        QTest::qWait(20);
        QCOMPARE(handlerLog(), std::vector<std::string>{"openitem_Click"});
    }

    // The design holds no link between a label and its field. What the pairs share is their row:
    // 240 twips from the top for the first, 600 for the second. With two rows, a label tied to the
    // wrong field is noticed.
    void textFieldsTakeTheirLabelsCaptionAsAccessibleName_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("upper") << "txtname"
                               << "lblname";
        QTest::newRow("lower") << "txtother"
                               << "lblother";
    }

    void textFieldsTakeTheirLabelsCaptionAsAccessibleName() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QWidget& window = showSample();
        auto* edit = window.findChild<QLineEdit*>(field);
        auto* caption = window.findChild<QLabel*>(label);
        // The buddy and the accessible name are checked separately, because the line edit's own
        // property stays empty unless it is set.
        QCOMPARE(caption->buddy(), edit);
        QCOMPARE(edit->accessibleName(), caption->text());
    }

    // Checks the limit itself and then a text that Qt's default limit of 32,767 characters would
    // cut short.
    void textFieldsHaveNoLengthLimit() {
        QWidget& window = showSample();
        auto* edit = window.findChild<QLineEdit*>("txtname");
        QCOMPARE(edit->maxLength(), INT_MAX);
        // The click runs `fillName` before it returns, so the log can be compared at once. Menu
        // items differ here: their handlers wait for the event loop.
        QTest::mouseClick(window.findChild<QPushButton*>("fill"), Qt::LeftButton);
        QCOMPARE(handlerLog(), std::vector<std::string>{"length 100000"});
        // Looks at the widget too, so the result does not rest on `getText` alone.
        QCOMPARE(edit->text().size(), 100'000);
    }

    void lineIsOnePixelAcrossAndImageShowsItsPictureUnstretched() {
        QWidget& window = showSample();
        const double scale = runtime().pixelsPerTwip();
        auto* line = window.findChild<QFrame*>("rule");
        // Its widget reaches a pixel beyond the line on either side; the line is its middle row.
        const ControlDesign& rule = sampleControl("rule");
        // The design gives the line a height of 0. With its top at 960 twips, row 64 at 15 twips
        // to a pixel, the widget covers rows 63 to 65, hence the "- 1" and the height of 3.
        QCOMPARE(line->geometry(),
                 QRect(twipsToPixels(rule.left, scale), twipsToPixels(rule.top, scale) - 1,
                       twipsToPixels(rule.width, scale), 3));
        // Drawn into an image so that the rows can be told apart by colour: row 1 must have the
        // line's colour, rows 0 and 2 must not.
        const QImage drawn = line->grab().toImage();
        const QColor ink = line->palette().color(line->foregroundRole());
        QCOMPARE(drawn.pixelColor(line->width() / 2, 1).rgb(), ink.rgb());
        QVERIFY(drawn.pixelColor(line->width() / 2, 0).rgb() != ink.rgb());
        QVERIFY(drawn.pixelColor(line->width() / 2, 2).rgb() != ink.rgb());
        QCOMPARE(line->frameShape(), QFrame::HLine);
        auto* image = window.findChild<QLabel*>("pic");
        // The picture keeps its 32 pixels at every scale. The control's 480 twips come to 32
        // pixels only at 15 twips to a pixel, so at a larger scale a stretched picture would show
        // here.
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        QVERIFY(!image->hasScaledContents());
        // The corner of the boxed cross is a red dot; a blank picture would fail.
        QCOMPARE(image->pixmap().toImage().pixelColor(0, 0), QColor(0xC0, 0, 0));
    }

    void focusStartsOnFirstTabIndexAndTabFollowsTheDesign() {
        QWidget& window = showSample();
        // Keyboard focus exists only in the active window, so `focusWidget()` could still be null
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtname"));
        // Labels, the frame, the line and the image take no focus; each option is a stop.
        const QStringList expected{"txtother", "Apply", "second", "first",
                                   "third",    "fill",  "txtname"};
        QCOMPARE(focusSequence(7), expected);
    }

    // Qt by itself leaves just the marked button of an exclusive group in the tab order. Here the
    // unmarked ones must remain stops as well.
    void optionsStayTabStopsOnceOneIsMarked() {
        QWidget& window = showSample();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* first = window.findChild<QRadioButton*>("first");
        clickOption(first);
        QVERIFY(first->isChecked());
        // Sets the starting point explicitly, so the sequence does not depend on whether the click
        // moved the focus.
        first->setFocus(Qt::MouseFocusReason);
        // The same circle as in an unmarked group, entered at "first" (7): 8, 9, 0, 1, 4, 6 and
        // back to 7.
        const QStringList expected{"third", "fill",   "txtname", "txtother",
                                   "Apply", "second", "first"};
        QCOMPARE(focusSequence(7), expected);
    }

    void markingAnOptionUnmarksTheOthers() {
        QWidget& window = showSample();
        // Searching below the frame requires the options to be its descendants; Qt's automatic
        // exclusion works among radio buttons with the same parent.
        const auto options = window.findChild<QGroupBox*>("grp")->findChildren<QRadioButton*>();
        QCOMPARE(options.size(), 3);
        // A fresh window has no option marked; Qt does not mark one on its own.
        for (const QRadioButton* option : options) {
            QVERIFY(!option->isChecked());
        }
        auto* first = window.findChild<QRadioButton*>("first");
        auto* third = window.findChild<QRadioButton*>("third");
        clickOption(first);
        clickOption(third);
        QVERIFY(third->isChecked());
        QVERIFY(!first->isChecked());
        QVERIFY(!window.findChild<QRadioButton*>("second")->isChecked());
    }

    // The bindings are spelled "apply" and "FIRST", the controls "Apply" and "first". The log must
    // show the control's spelling. An empty string stands for no call at all.
    void clicksReachTheHandlerBoundWithoutRegardToLetterCase_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("logged");
        QTest::newRow("push button bound as lower case") << "Apply"
                                                         << "Apply_Click";
        QTest::newRow("option bound as upper case") << "first"
                                                    << "first_Click";
        QTest::newRow("option without a handler") << "second"
                                                  << "";
    }

    void clicksReachTheHandlerBoundWithoutRegardToLetterCase() {
        QFETCH(QString, control);
        QFETCH(QString, logged);
        QWidget& window = showSample();
        QWidget* widget = window.findChild<QWidget*>(control);
        // A plain `mouseClick` aims at the widget's middle, which on a radio button wider than its
        // text can lie outside the part that accepts clicks. Options therefore go through
        // `clickOption`.
        if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            clickOption(option);
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
        const std::vector<std::string> expected =
            logged.isEmpty() ? std::vector<std::string>{}
                             : std::vector<std::string>{logged.toStdString()};
        // Comparing the whole log also proves that the handler ran once and not twice.
        QCOMPARE(handlerLog(), expected);
    }

    // Qt's Click of an option: mouse, Space, and the arrow key that moves the mark; Tab is none.
    void optionClickGestures() {
        QWidget& window = showSample();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* second = window.findChild<QRadioButton*>("second");
        auto* first = window.findChild<QRadioButton*>("first");
        // Starts on "second" because "first" follows it in tab order (6, then 7).
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Tab);  // onto `first`, unmarked: no Click
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(handlerLog(), std::vector<std::string>{});
        QTest::keyClick(first, Qt::Key_Space);
        QVERIFY(first->isChecked());
        clickOption(first);  // already marked: Qt still reports a Click
        const std::vector<std::string> twice{"first_Click", "first_Click"};
        QCOMPARE(handlerLog(), twice);
        // "third" has the same top as "first" (240) and lies to its right, while "second" is below
        // it. The arrow therefore leads to "third".
        QTest::keyClick(first, Qt::Key_Right);  // the mark moves to `third`, beside it
        QVERIFY(window.findChild<QRadioButton*>("third")->isChecked());
        QVERIFY(!first->isChecked());
        // Looks at the last entry only, so it says which option was clicked last but not how many
        // entries the key added.
        QCOMPARE(handlerLog().back(), std::string("third_Click"));
    }

    // Opens the sample window twice from the bottom window and leaves it changed the first time.
    // The second round passes only if the text, the mark and the focus all come from the design
    // again.
    void everyLoadStartsFreshFromTheDesign() {
        runtime().showFirstWindow("bottom");
        for (int opening = 0; opening < 2; ++opening) {
            // Has to be set up before the click below: that click does not return until the sample
            // window has closed, so the checks must run while it is open.
            whenShown(
                [&](QWidget& window) {
                    QCOMPARE(window.objectName(), QString("sample"));
                    auto* name = window.findChild<QLineEdit*>("txtname");
                    QVERIFY(name->text().isEmpty());
                    QVERIFY(window.findChild<QLineEdit*>("txtother")->text().isEmpty());
                    for (const QRadioButton* option : window.findChildren<QRadioButton*>()) {
                        QVERIFY(!option->isChecked());
                    }
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    QCOMPARE(QApplication::focusWidget(), name);
                    // Alters a text and marks an option on purpose, so that anything kept from one
                    // load to the next would show up in the following round.
                    name->setText("typed");
                    clickOption(window.findChild<QRadioButton*>("second"));
                    // Closes through the native window, as the title bar's button would, and so
                    // lets the waiting `showModal` return.
                    window.windowHandle()->close();
                },
                "sample");
            // Runs the whole round: the handler opens the window, the checks above are made, the
            // window closes and "after sample" is logged.
            QTest::mouseClick(
                runtime().loadedWindow("bottom")->findChild<QPushButton*>("opensample"),
                Qt::LeftButton);
            // Closing must also unload the window; a hidden one kept for reuse would still be
            // found here.
            QVERIFY(runtime().loadedWindow("sample") == nullptr);
        }
        // One entry for each round. The click on "second" adds none, because that option has no
        // handler.
        const std::vector<std::string> expected{"after sample", "after sample"};
        QCOMPARE(handlerLog(), expected);
    }
};

// The test class is declared in this source file with Q_OBJECT, so its moc output has to be
// included here as well, after the class.
TARVELO_WINDOW_TEST_MAIN(WindowBuildingTest)
#include "runtime_window_building_test.moc"
