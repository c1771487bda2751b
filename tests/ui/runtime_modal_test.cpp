// Modal display and unloading: showModal blocks the windows below and returns after unload,
// the close box unloads like unloadWindow, a stack of three, showMessage, and the two ways the
// program ends (endProgram from nested loops, and the last window unloaded), in child processes.
#include <memory>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tarvelo/ui/runtime.h>

#include "runtime_fixture.h"
#include "runtime_test_designs.h"
#include "window_test_support.h"

using namespace tarvelo::test;

namespace {

QPushButton* button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

void userClick(QWidget& window, const char* control) {
    clickAsUser(button(window, control));
}

// Child scenarios end by themselves; this ends a stuck one with a status the parent notices.
void failAfterTenSeconds() {
    // The timer fires in whichever event loop is running, nested ones included. _Exit leaves at
    // once without destructors or exit handlers, so waiting showModal calls cannot hold it up, and
    // the parent finds 3 where it expects 0.
    QTimer::singleShot(10'000, [] { std::_Exit(3); });
}

// bottom opens middle, middle opens top, and top's "quit" unloads top and ends the program
// while two showModal calls wait below it.
const ChildScenario endFromNestedLoops{
    "end-from-nested-loops", [] {
        // The log lives in the child process, so it is echoed to the output, which is where the
        // parent reads it.
        echoLogToOutput = true;
        failAfterTenSeconds();
        // Static, so that the lambda given to the timer below can use it without a capture.
        static tarvelo::ui::Runtime runtime(testWindows);
        runtime.showFirstWindow("bottom");
        // Callbacks are set before the click that opens their window, because that click does not
        // return while the window is up. The one for top is set inside the one for middle for the
        // same reason.
        whenShown(
            [](QWidget& middle) {
                whenShown([](QWidget& top) { userClick(top, "quit"); }, "top");
                userClick(middle, "opentop");
            },
            "middle");
        // The zero timer puts the click off until exec is running, so both showModal calls are
        // nested inside the main loop, as in the real program.
        QTimer::singleShot(0, [] { userClick(*runtime.loadedWindow("bottom"), "openmiddle"); });
        QApplication::exec();
        // Reached only if the main loop returns. The extra line in the output and the status 4
        // would each fail the parent's comparison.
        note("main loop returned");
        return 4;
    }};

// The only window is unloaded by its close box, or by its own handler.
const ChildScenario closeLastByCloseBox{
    "close-last-by-close-box", [] {
        failAfterTenSeconds();
        tarvelo::ui::Runtime runtime(testWindows);
        runtime.showFirstWindow("bottom");
        // Closing the QWindow takes the path of a close asked for by the window system, with no
        // button or handler involved. The result of exec becomes the child's exit status.
        QTimer::singleShot(0, [&] { runtime.loadedWindow("bottom")->windowHandle()->close(); });
        return QApplication::exec();
    }};

const ChildScenario closeLastByHandler{
    "close-last-by-handler", [] {
        failAfterTenSeconds();
        tarvelo::ui::Runtime runtime(testWindows);
        runtime.showFirstWindow("bottom");
        QTimer::singleShot(0, [&] { userClick(*runtime.loadedWindow("bottom"), "leave"); });
        return QApplication::exec();
    }};

}  // namespace

// Each test arms whenShown and then clicks the button that opens the window. The whole modal
// exchange runs inside that click, callbacks included, so the lines after it see the state once
// every window above has gone.
class ModalTest : public RuntimeFixture {
    Q_OBJECT

    QWidget& showBottom() { return showFirst("bottom"); }

private slots:
    void showModalBlocksTheWindowBelowAndReturnsAfterUnload() {
        QWidget& bottom = showBottom();
        // A QPointer turns null when its widget is deleted, so the test can tell unloading, which
        // is immediate, from the later destruction of the widgets.
        QPointer<QWidget> middleSeen;
        whenShown(
            [&](QWidget& middle) {
                middleSeen = &middle;
                QCOMPARE(QApplication::activeModalWidget(), &middle);
                QCOMPARE(middle.windowModality(), Qt::ApplicationModal);
                // The window has no parent, so it is application modality, and not a tie to
                // bottom, that blocks the windows below.
                QVERIFY(middle.parentWidget() == nullptr);
                userClick(bottom, "leave");  // blocked: would unload bottom
                QVERIFY(runtime().loadedWindow("bottom") != nullptr);
                userClick(middle, "close");
            },
            "middle");
        userClick(bottom, "openmiddle");
        // The handler ran on after unloadWindow, and only then did showModal return.
        const std::vector<std::string> expected{"open middle", "close before unload",
                                                "close after unload, text 'too late'",
                                                "after middle"};
        QCOMPARE(handlerLog(), expected);
        QVERIFY(runtime().loadedWindow("middle") == nullptr);
        // Its widgets are discarded once the event loop has run.
        QTRY_VERIFY(middleSeen.isNull());
        QVERIFY(bottom.isVisible());
    }

    void closeBoxUnloadsWithNoHandler() {
        QWidget& bottom = showBottom();
        whenShown([](QWidget& middle) { middle.windowHandle()->close(); }, "middle");
        userClick(bottom, "openmiddle");
        // The entries "close before unload" and "close after unload" come from the handler of
        // middle's button; their absence shows that the close box went round it.
        const std::vector<std::string> expected{"open middle", "after middle"};
        QCOMPARE(handlerLog(), expected);
        QVERIFY(runtime().loadedWindow("middle") == nullptr);
    }

    void stackOfThreeWindows() {
        QWidget& bottom = showBottom();
        whenShown(
            [&](QWidget& middle) {
                // The callbacks nest as the windows do. The click on "opentop" returns only when
                // "done" has unloaded top, and only then does middle's callback go on to "close";
                // the log therefore unwinds from top to bottom.
                whenShown(
                    [&](QWidget& top) {
                        QCOMPARE(QApplication::activeModalWidget(), &top);
                        userClick(middle, "close");  // blocked as well as bottom
                        userClick(bottom, "leave");
                        QVERIFY(runtime().loadedWindow("middle") != nullptr);
                        userClick(top, "done");
                    },
                    "top");
                userClick(middle, "opentop");
                // Back in middle, which takes input again.
                QVERIFY(runtime().loadedWindow("top") == nullptr);
                userClick(middle, "close");
            },
            "middle");
        userClick(bottom, "openmiddle");
        const std::vector<std::string> expected{"open middle",
                                                "open top",
                                                "done before unload",
                                                "done after unload, text 'too late'",
                                                "after top",
                                                "close before unload",
                                                "close after unload, text 'too late'",
                                                "after middle"};
        QCOMPARE(handlerLog(), expected);
    }

    void reopeningLoadsAFreshInstanceAtTheStoredPlace() {
        QWidget& bottom = showBottom();
        QPoint firstPlace;
        whenShown(
            [&](QWidget& middle) {
                firstPlace = middle.geometry().topLeft();
                middle.findChild<QLineEdit*>("txtnote")->setText("typed");
                // The window is moved and its field filled before it closes, so a reused instance,
                // or a remembered position, would show up in the second opening.
                middle.move(middle.pos() + QPoint(40, 40));
                userClick(middle, "close");
            },
            "middle");
        userClick(bottom, "openmiddle");
        whenShown(
            [&](QWidget& middle) {
                QCOMPARE(middle.geometry().topLeft(), firstPlace);
                QVERIFY(middle.findChild<QLineEdit*>("txtnote")->text().isEmpty());
                userClick(middle, "close");
            },
            "middle");
        userClick(bottom, "openmiddle");
        const double scale = runtime().pixelsPerTwip();
        // The stored place is 1500 twips on each axis: 100 pixels at 1/15 pixel per twip, 150 if
        // the grid has grown to 1/10.
        QCOMPARE(firstPlace, QPoint(qRound(1500 * scale), qRound(1500 * scale)));
    }

    void showMessageHasTitlePromptWarningIconAndOneOk() {
        QWidget& bottom = showBottom();
        // No name is given here, as the window awaited is a message box and not one of the
        // designs; the cast makes sure of that.
        whenShown([&](QWidget& shown) {
            auto* box = qobject_cast<QMessageBox*>(&shown);
            QVERIFY(box != nullptr);
            QCOMPARE(box->windowTitle(), QString("Tarvelo Error"));
            QCOMPARE(box->text(), QString("Please enter a Number."));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // The log is still empty while the box is up, which shows that showMessage has not
            // returned; "after message" appears only once OK is clicked.
            QCOMPARE(handlerLog(), std::vector<std::string>{});
            userClick(bottom, "leave");  // blocked: would unload bottom
            QVERIFY(runtime().loadedWindow("bottom") != nullptr);
            clickAsUser(box->buttons().front());
        });
        userClick(bottom, "warn");
        QCOMPARE(handlerLog(), std::vector<std::string>{"after message"});
    }

    void endProgramFromNestedLoopsEndsWithZeroAndRunsNothingAfter() {
        const ChildResult result = runChildScenario("end-from-nested-loops");
        QVERIFY2(result.exitedNormally, result.errors.constData());
        QCOMPARE(result.exitCode, 0);
        // The output stops at "ending": neither "after top" nor "after middle" follows, so the
        // handlers waiting in showModal did not run on, and the main loop did not return either.
        QCOMPARE(result.output, QByteArray("open middle\nopen top\nending\n"));
    }

    void unloadingTheLastWindowEndsTheProgramWithZero_data() {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("close box") << "close-last-by-close-box";
        QTest::newRow("its own handler") << "close-last-by-handler";
    }

    void unloadingTheLastWindowEndsTheProgramWithZero() {
        QFETCH(QString, scenario);
        const ChildResult result = runChildScenario(qPrintable(scenario));
        // A crash and a wrong status are told apart: the first check fails with the child's error
        // output as its message, the second compares the exit code.
        QVERIFY2(result.exitedNormally, result.errors.constData());
        QCOMPARE(result.exitCode, 0);
    }
};

TARVELO_WINDOW_TEST_MAIN(ModalTest)
#include "runtime_modal_test.moc"
