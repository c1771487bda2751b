// Shared helpers for the window tests: acting inside a modal loop, checking that no window is
// left on the screen, and running a scenario in a child process (for the ways the program ends).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <tarvelo/ui/twips_scale.h>

namespace tarvelo::test {

// Twips in pixels as the runtime places controls, through the runtime's own rounding.
using ui::twipsToPixels;
inline QRect twipsToPixels(int left, int top, int width, int height, double pixelsPerTwip) {
    return ui::TwipsScale::ofPixelsPerTwip(pixelsPerTwip).toPixels(left, top, width, height);
}

// The visible top-level window with that objectName, or the active modal one when the name is
// empty; null when there is none.
inline QWidget* shownWindow(const QString& objectName = {}) {
    if (objectName.isEmpty()) {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr && modal->isVisible() ? modal : nullptr;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName) {
            return widget;
        }
    }
    return nullptr;
}

// Closes every visible modal window, so that a failed check cannot leave a test hanging in a
// nested loop.
inline void closeModalWindows() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        modal->close();
    }
}

// The longest any wait of the tests lasts. Every wait ends as soon as what it waits for has
// happened, so only a fault waits this long: the bound is generous enough for a loaded two-core
// machine running the tests under the sanitizers.
inline constexpr int patienceMilliseconds = 30000;

// Waits until `window` is on the screen and drawn, and the event loop has run what its first
// drawing queued: the runtime settles a window's place only after that drawing, so a check
// that moves the window, or reads where it is, comes after. False when it never was.
inline bool waitUntilSettled(QWidget& window, int timeoutMilliseconds = patienceMilliseconds) {
    // Qt draws a widget window when it is exposed, before the exposure is reported.
    if (!QTest::qWaitForWindowExposed(&window, timeoutMilliseconds)) {
        return false;
    }
    // Queued after the drawing's own follow-up, so it runs after it. Shared: it may run after
    // this frame has given up.
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, [ran] { *ran = true; });
    return QTest::qWaitFor([&] { return *ran; }, timeoutMilliseconds);
}

// Runs `action` from the event loop as soon as the window is shown (the active modal window, or
// the named top-level window) and settled, then returns to whatever loop is running. Call it
// before the call that blocks, e.g. before Runtime::showModal or a click that opens a window.
// QVERIFY and QCOMPARE work inside `action`; after a failure every modal window is closed. The
// returned timer is the wait: stopping and deleting it disarms `action`.
inline QPointer<QTimer> whenShown(std::function<void(QWidget& window)> action,
                                  const QString& objectName = {},
                                  int timeoutMilliseconds = patienceMilliseconds) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(
        timer, &QTimer::timeout, [timer, clock, action, objectName, timeoutMilliseconds] {
            QWidget* window = shownWindow(objectName);
            const bool expired = clock->elapsed() > timeoutMilliseconds;
            if (window == nullptr && !expired) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            if (window == nullptr) {
                QTest::qFail(
                    qPrintable(QStringLiteral("no window \"%1\" was shown").arg(objectName)),
                    __FILE__, __LINE__);
                closeModalWindows();
                return;
            }
            const QPointer<QWidget> shown = window;
            if (!waitUntilSettled(*window) || shown == nullptr || !shown->isVisible()) {
                QTest::qFail(
                    qPrintable(QStringLiteral("window \"%1\" was never drawn").arg(objectName)),
                    __FILE__, __LINE__);
                closeModalWindows();
                return;
            }
            action(*window);
            if (QTest::currentTestFailed()) {
                closeModalWindows();
            }
        });
    timer->start();
    return timer;
}

// A left click on `widget` (at its centre, or at `position` in its coordinates) delivered as the
// window system delivers the user's clicks, so that modality applies: a window below a modal
// one ignores it. (QTest::mouseClick on a widget hands the event straight to the widget.)
inline void clickAsUser(QWidget* widget, std::optional<QPoint> position = std::nullopt) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, position.value_or(widget->rect().center()));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

// Clicks an option button where it takes clicks: Qt's option takes them only on its indicator
// and caption, not on the empty rest of its box (where the widget's centre may be).
inline void clickOption(QRadioButton* option) {
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QRect clickable =
        option->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &style, option);
    clickAsUser(option, clickable.center());
}

// The objectNames (or window titles) of the top-level windows still visible.
inline QStringList visibleTopLevelWindows() {
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            names << (widget->objectName().isEmpty() ? widget->windowTitle()
                                                     : widget->objectName());
        }
    }
    return names;
}

// For cleanup(): true when no top-level window is left visible. Hides any that are, so that
// the next test starts clean.
inline bool noWindowLeftVisible() {
    const QStringList left = visibleTopLevelWindows();
    if (left.isEmpty()) {
        return true;
    }
    qWarning("windows left visible: %s", qPrintable(left.join(QStringLiteral(", "))));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->hide();
    }
    return false;
}

// ---- Scenarios in a child process.
//
// A scenario is a function that the test binary runs instead of its tests when started with
// "--child-scenario NAME"; it returns the process's exit status (typically QApplication::exec()).
// Register one at namespace scope:
//     const tarvelo::test::ChildScenario closeLast{"close-last", [] { ...; return
//     QApplication::exec(); }};

using ScenarioBody = int (*)();

inline std::map<std::string, ScenarioBody>& childScenarios() {
    static std::map<std::string, ScenarioBody> scenarios;
    return scenarios;
}

struct ChildScenario {
    ChildScenario(const char* name, ScenarioBody body) { childScenarios()[name] = body; }
};

inline constexpr const char* childScenarioOption = "--child-scenario";

struct ChildResult {
    bool exitedNormally = false;  // false when it crashed or did not finish in time
    int exitCode = -1;
    QByteArray output;  // standard output
    QByteArray errors;  // standard error
};

// Runs the named scenario in a new process of this test binary, with the same environment. Its
// output is read as text, so that Windows' "\r\n" line ends read as "\n".
inline ChildResult runChildScenario(const char* name, int timeoutMilliseconds = 30000) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(childScenarioOption), QString::fromLatin1(name)},
                QIODevice::ReadWrite | QIODevice::Text);
    ChildResult result;
    if (!child.waitForFinished(timeoutMilliseconds)) {
        child.kill();
        child.waitForFinished();
    } else {
        result.exitedNormally = child.exitStatus() == QProcess::NormalExit;
        result.exitCode = child.exitCode();
    }
    result.output = child.readAllStandardOutput();
    result.errors = child.readAllStandardError();
    return result;
}

// The exit status of the scenario named on the command line, run in this process; empty when
// none was named. A name that is not registered gives status 99.
inline std::optional<int> runRequestedChildScenario(int argc, char** argv) {
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::string_view{argv[index]} == childScenarioOption) {
            const auto found = childScenarios().find(argv[index + 1]);
            return found == childScenarios().end() ? 99 : found->second();
        }
    }
    return std::nullopt;
}

}  // namespace tarvelo::test

// The main function of a window test: runs a child scenario when asked for one, else the tests.
#define TARVELO_WINDOW_TEST_MAIN(TestClass)                                             \
    int main(int argc, char** argv) {                                                   \
        QApplication application(argc, argv);                                           \
        if (const auto status = tarvelo::test::runRequestedChildScenario(argc, argv)) { \
            return *status;                                                             \
        }                                                                               \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                 \
        TestClass test;                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                      \
        return QTest::qExec(&test, argc, argv);                                         \
    }
