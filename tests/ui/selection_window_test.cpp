// tarvelo, the selection window, on the real runtime: its options open the converters modally,
// the marks are the user's alone, and each way out ends the program.
#include <cstdio>

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

using tarvelo::test::chooseMenuItem;
using tarvelo::test::closingButtonOf;
using tarvelo::test::ProgramWindows;
using tarvelo::test::toQString;
using tarvelo::test::toView;

// The names of tarvelo's options, in the order its frame shows them.
QStringList allOptions() {
    QStringList names;
    for (const tarvelo::ui::ControlDesign* option : tarvelo::test::selectionOptions()) {
        names << tarvelo::test::toQString(option->name);
    }
    return names;
}

// The options that are marked, in frame order.
QStringList markedOptions(QWidget& selection) {
    QStringList marked;
    for (const QString& name : allOptions()) {
        if (auto* option = selection.findChild<QRadioButton*>(name);
            option && option->isChecked()) {
            marked << name;
        }
    }
    return marked;
}

// The converter an option opens: the window whose caption the option bears.
QString windowOpenedBy(const QString& option) {
    return tarvelo::test::windowCaptioned(
        tarvelo::test::controlOf("tarvelo", option.toStdString()).caption);
}

// A click delivered to the widget's window as the window system delivers it, so that modality
// applies; QTest's clicks on a widget go straight to the widget.
void clickThroughTheWindow(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

// The child process: tarvelo on its own, left by the way named in the environment.
const tarvelo::test::ChildScenario endFromSelection{
    "end-from-selection", [] {
        const QString way = qEnvironmentVariable("TARVELO_TEST_WAY");
        ProgramWindows windows;
        QWidget& selection = *windows.selection();
        QTimer::singleShot(0, &selection, [&selection, way] {
            if (way == "Exit button") {
                QTest::mouseClick(selection.findChild<QPushButton*>("butexit"), Qt::LeftButton);
            } else if (way == "File > Exit") {
                chooseMenuItem(selection, "exit");
            } else {
                selection.close();
            }
        });
        const int status = QApplication::exec();
        std::puts("the event loop returned");
        return status;
    }};

}  // namespace

class SelectionWindowTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    // First, while the window is as the program starts it.
    void startsWithNothingMarkedAndFocusOnExit();
    void eachOptionOpensItsConverterModally_data();
    void eachOptionOpensItsConverterModally();
    void noneOpensNothingAndTakesTheMark();
    void marksStayAsTheUserLeftThem();
    void helpItemsOpenTheirWindows_data();
    void helpItemsOpenTheirWindows();
    void gesturesReportedAsClick_data();
    void gesturesReportedAsClick();
    void everyWayOutEndsTheProgram_data();
    void everyWayOutEndsTheProgram();

private:
    QWidget& selection() const { return *windows().selection(); }
    QRadioButton* option(const char* name) const {
        return selection().findChild<QRadioButton*>(name);
    }
    // Clicks the option and closes the converter that it opens.
    bool openAndReturn(const char* optionName);
};

bool SelectionWindowTest::openAndReturn(const char* optionName) {
    return windows().runOpenedBy([&] { QTest::mouseClick(option(optionName), Qt::LeftButton); },
                                 windowOpenedBy(optionName),
                                 [](QWidget& converter) { converter.close(); });
}

void SelectionWindowTest::startsWithNothingMarkedAndFocusOnExit() {
    QCOMPARE(selection().windowTitle(), QString("Tarvelo"));
    QCOMPARE(markedOptions(selection()), QStringList());
    QCOMPARE(QApplication::focusWidget(), selection().findChild<QPushButton*>("butexit"));
    // Tab reaching an option marks nothing and opens nothing, all the way round.
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(markedOptions(selection()), QStringList());
    }
    QCOMPARE(QApplication::focusWidget(), selection().findChild<QPushButton*>("butexit"));
}

void SelectionWindowTest::eachOptionOpensItsConverterModally_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    for (const QString& option : allOptions()) {
        if (const QString window = windowOpenedBy(option); !window.isEmpty()) {
            QTest::newRow(qPrintable(option)) << option << window;
        }
    }
}

void SelectionWindowTest::eachOptionOpensItsConverterModally() {
    QFETCH(QString, option);
    QFETCH(QString, window);
    QRadioButton* marked = this->option(qPrintable(option));
    QVERIFY(marked != nullptr);
    const bool returned =
        windows().runOpenedBy([&] { QTest::mouseClick(marked, Qt::LeftButton); }, window,
                              [&](QWidget& converter) {
                                  // Marked by the toolkit before the Click that opened the window.
                                  QCOMPARE(markedOptions(selection()), QStringList{option});
                                  // While the converter is up, tarvelo takes no clicks.
                                  clickThroughTheWindow(this->option("none"));
                                  QCoreApplication::processEvents();
                                  QCOMPARE(markedOptions(selection()), QStringList{option});
                                  QCOMPARE(QApplication::activeModalWidget(), &converter);
                                  converter.close();
                              });
    QVERIFY(returned);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(markedOptions(selection()), QStringList{option});
}

void SelectionWindowTest::noneOpensNothingAndTakesTheMark() {
    QVERIFY(openAndReturn("inches"));
    clickThroughTheWindow(option("none"));
    QTest::qWait(50);
    QCOMPARE(tarvelo::test::visibleTopLevelWindows(), QStringList{"tarvelo"});
    QCOMPARE(markedOptions(selection()), QStringList{"none"});
}

void SelectionWindowTest::marksStayAsTheUserLeftThem() {
    QVERIFY(openAndReturn("inches"));
    QCOMPARE(markedOptions(selection()), QStringList{"inches"});
    QVERIFY(openAndReturn("gal"));
    QCOMPARE(markedOptions(selection()), QStringList{"gal"});
}

void SelectionWindowTest::helpItemsOpenTheirWindows_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << "metabout"
                           << "convabout";
    QTest::newRow("Coming Soon!") << "cmngsn"
                                  << "comngsoon";
}

void SelectionWindowTest::helpItemsOpenTheirWindows() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    const QByteArray windowName = window.toUtf8();
    const QString okButton = toQString(closingButtonOf(toView(windowName)).name);
    QVERIFY(openAndReturn("pou"));
    const bool returned = windows().runOpenedBy(
        [&] { chooseMenuItem(selection(), item); }, window,
        [&](QWidget& shown) {
            QTest::mouseClick(shown.findChild<QPushButton*>(okButton), Qt::LeftButton);
        });
    QVERIFY(returned);
    QCOMPARE(markedOptions(selection()), QStringList{"pou"});
}

void SelectionWindowTest::gesturesReportedAsClick_data() {
    QTest::addColumn<QString>("gesture");
    QTest::newRow("a second click on the marked option") << "second click";
    QTest::newRow("Space on the focused option") << "Space";
    QTest::newRow("an arrow key moving the mark") << "arrow key";
}

void SelectionWindowTest::gesturesReportedAsClick() {
    QFETCH(QString, gesture);
    QVERIFY(openAndReturn("miles"));
    // The window system gives the focus back to tarvelo once the converter has gone; the
    // offscreen platform does not.
    selection().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection()));
    QRadioButton* miles = option("miles");
    miles->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), miles);
    const auto act = [&] {
        if (gesture == "second click") {
            QTest::mouseClick(miles, Qt::LeftButton);
        } else if (gesture == "Space") {
            QTest::keyClick(miles, Qt::Key_Space);
        } else {
            QTest::keyClick(miles, Qt::Key_Down);
        }
    };
    QString opened;
    tarvelo::test::whenShown([&](QWidget& converter) {
        opened = converter.objectName();
        converter.close();
    });
    act();
    QTRY_VERIFY(!opened.isEmpty());
    // The converter of whichever option now carries the mark.
    const QStringList marked = markedOptions(selection());
    QCOMPARE(marked.size(), 1);
    QCOMPARE(opened, QString(windowOpenedBy(marked.front())));
    if (gesture != "arrow key") {
        QCOMPARE(marked.front(), QString("miles"));
    } else {
        QVERIFY(marked.front() != "miles");
    }
}

void SelectionWindowTest::everyWayOutEndsTheProgram_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Exit button") << "Exit button";
    QTest::newRow("File > Exit") << "File > Exit";
    QTest::newRow("close box") << "close box";
}

void SelectionWindowTest::everyWayOutEndsTheProgram() {
    QFETCH(QString, way);
    qputenv("TARVELO_TEST_WAY", way.toUtf8());
    const tarvelo::test::ChildResult result = tarvelo::test::runChildScenario("end-from-selection");
    QVERIFY2(result.exitedNormally, result.errors.constData());
    QCOMPARE(result.exitCode, 0);
    // Exit ends the program inside its handler; the close box lets the event loop return.
    QCOMPARE(result.output.isEmpty(), way != "close box");
}

TARVELO_WINDOW_TEST_MAIN(SelectionWindowTest)
#include "selection_window_test.moc"
