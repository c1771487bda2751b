// Every window loaded and unloaded two hundred times. Each unloading must discard the window
// with all its widgets: the count of widgets comes back to where it was, and in the sanitizer
// build LeakSanitizer checks at exit that nothing of the program's own was lost on the way.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "program_windows.h"

namespace {

using tarvelo::test::ProgramWindows;
using tarvelo::test::toQString;

constexpr int cycles = 200;

// Unloaded windows go at the next turn of the event loop; the test has none running between
// cycles, so it hands them over here.
void deleteDiscardedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class WindowCyclesTest : public QObject {
    Q_OBJECT

private slots:
    void modalWindowOpenedAndClosedRepeatedly_data();
    void modalWindowOpenedAndClosedRepeatedly();
    // Last: each of its cycles unloads the program's last window, which asks Qt to quit.
    void selectionWindowLoadedAndClosedRepeatedly();
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }
};

// Every window but tarvelo, which has a test of its own below.
void WindowCyclesTest::modalWindowOpenedAndClosedRepeatedly_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closingButton");  // the window's own button that unloads it

    for (const tarvelo::ui::WindowDefinition& definition : tarvelo::windows::windowCatalog()) {
        const std::string_view name = definition.design->name;
        if (name != "tarvelo") {
            QTest::addRow("%s", qPrintable(toQString(name)))
                << toQString(name) << toQString(tarvelo::test::closingButtonOf(name).name);
        }
    }
}

// Half the cycles end by the window's own button (its handler unloads it), half by the close
// box (the runtime unloads it with no handler).
void WindowCyclesTest::modalWindowOpenedAndClosedRepeatedly() {
    QFETCH(QString, window);
    QFETCH(QString, closingButton);
    const QByteArray name = window.toUtf8();
    const std::string_view windowName = tarvelo::test::toView(name);

    ProgramWindows program;
    deleteDiscardedWindows();
    const qsizetype widgetsBefore = QApplication::allWidgets().size();

    for (int cycle = 0; cycle < cycles; ++cycle) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = program.runtime().loadedWindow(windowName);
            if (shown == nullptr) {
                return;
            }
            auto* button = shown->findChild<QAbstractButton*>(closingButton);
            if (cycle % 2 == 0 && button != nullptr) {
                button->click();
            } else {
                shown->close();
            }
            closed = true;
        });
        program.runtime().showModal(windowName);
        deleteDiscardedWindows();
        QVERIFY2(closed, qPrintable(QStringLiteral("cycle %1 showed no window").arg(cycle)));
        QVERIFY(program.runtime().loadedWindow(windowName) == nullptr);
    }
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

// The selection window is the program's first and last: each cycle starts a runtime, shows it,
// and closes it by its close box, which would end the program's event loop.
void WindowCyclesTest::selectionWindowLoadedAndClosedRepeatedly() {
    deleteDiscardedWindows();
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        ProgramWindows program;
        QWidget* selection = program.selection();
        QVERIFY(selection != nullptr && selection->isVisible());
        selection->close();
        QVERIFY(program.runtime().loadedWindow("tarvelo") == nullptr);
        deleteDiscardedWindows();
    }
    deleteDiscardedWindows();
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

TARVELO_WINDOW_TEST_MAIN(WindowCyclesTest)
#include "window_cycles_test.moc"
