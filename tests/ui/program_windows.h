// The program's windows on the real runtime, for the window tests: tarvelo stays loaded as in
// the program, and any other window is opened as its handlers open it, modally.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/ui/window_design.h>
#include <tarvelo/windows/window_catalog.h>
#include <window_test_support.h>

namespace tarvelo::test {

using WindowAction = std::function<void(QWidget& window)>;

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's own design of the named window: the tests take designed figures from here.
inline const ui::WindowDesign& designOf(std::string_view windowName) {
    for (const ui::WindowDefinition& definition : windows::windowCatalog()) {
        if (definition.design != nullptr && definition.design->name == windowName) {
            return *definition.design;
        }
    }
    qFatal("no window is designed as \"%s\"", qPrintable(toQString(windowName)));
}

inline const ui::ControlDesign& controlOf(std::string_view windowName,
                                          std::string_view controlName) {
    for (const ui::ControlDesign& control : designOf(windowName).controls) {
        if (control.name == controlName) {
            return control;
        }
    }
    qFatal("no control \"%s\" in \"%s\"", qPrintable(toQString(controlName)),
           qPrintable(toQString(windowName)));
}

// The button of a window other than tarvelo that unloads it: its one push button that runs no
// conversion (the way back in a converter, OK in convabout and comngsoon). Defined apart, in
// program_windows.cpp, so that a change in the conversion table rebuilds no window test but
// those that read it.
const ui::ControlDesign& closingButtonOf(std::string_view windowName);

// The options of tarvelo in the order its frame shows them: the left column top to bottom,
// then the right one.
inline std::vector<const ui::ControlDesign*> selectionOptions() {
    std::vector<const ui::ControlDesign*> options;
    for (const ui::ControlDesign& control : designOf("tarvelo").controls) {
        if (control.kind == ui::ControlKind::OptionButton) {
            options.push_back(&control);
        }
    }
    std::ranges::sort(options, {}, [](const ui::ControlDesign* option) {
        return std::pair{option->left, option->top};
    });
    return options;
}

// The name of the window that bears this caption, as each option of tarvelo bears the caption
// of the converter it opens; empty when no window does ("None").
inline QString windowCaptioned(std::string_view caption) {
    for (const ui::WindowDefinition& definition : windows::windowCatalog()) {
        if (definition.design != nullptr && definition.design->caption == caption) {
            return toQString(definition.design->name);
        }
    }
    return {};
}

// The Qt class that the runtime builds a control of each kind on.
inline const char* qtClassOf(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::Label:
        case ui::ControlKind::Image:
            return "QLabel";
        case ui::ControlKind::TextField:
            return "QLineEdit";
        case ui::ControlKind::PushButton:
            return "QPushButton";
        case ui::ControlKind::Frame:
            return "QGroupBox";
        case ui::ControlKind::OptionButton:
            return "QRadioButton";
        case ui::ControlKind::Line:
            return "QFrame";
    }
    return "";
}

inline std::string_view toView(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// How long a window may stay open once the check run in it is over before the test closes it:
// an unload that never happens fails the test instead of hanging it. The watchdog never closes
// a window while the check still runs in it (the check's own waits are bounded): closed under
// it, the window would be deleted while the check still uses it.
inline constexpr int watchdogMilliseconds = 15000;

class ProgramWindows {
public:
    ProgramWindows() : runtime_(std::make_unique<ui::Runtime>(windows::windowCatalog())) {
        runtime_->showFirstWindow("tarvelo");
    }

    ui::Runtime& runtime() { return *runtime_; }
    QWidget* selection() const { return runtime_->loadedWindow("tarvelo"); }

    // Runs `open` (which blocks while the window is up, or returns before its handler opens it),
    // and `whileOpen` inside the window's modal loop once it is active. `whileOpen` must unload the
    // window; if it does not, the watchdog closes it and the test fails. False if anything failed.
    bool runOpenedBy(const std::function<void()>& open, const QString& windowName,
                     const WindowAction& whileOpen) {
        const QByteArray name = windowName.toUtf8();
        bool ran = false;
        bool checking = false;
        bool timedOut = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (checking) {
                return;  // started again once the check is over
            }
            timedOut = true;
            closeModalWindows();
        });
        const QPointer<QTimer> waiting = whenShown(
            [&](QWidget& window) {
                QVERIFY(QTest::qWaitForWindowActive(&window, patienceMilliseconds));
                QCOMPARE(QApplication::activeModalWidget(), &window);
                QVERIFY(runtime_->loadedWindow(toView(name)) == &window);
                ran = true;
                checking = true;
                whileOpen(window);
                checking = false;
                watchdog.start(watchdogMilliseconds);
            },
            windowName);
        // Until the check begins, the wait for the window to be shown bounds the time.
        watchdog.start(patienceMilliseconds + watchdogMilliseconds);
        open();
        // A menu item's handler runs from the event loop once the menu has returned, so the
        // window may open (and close) only after `open` is back. The watchdog ends this wait at
        // the latest; the checks below say what went wrong.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                return timedOut || (!ran && QTest::currentTestFailed()) ||
                       (ran && !checking && runtime_->loadedWindow(toView(name)) == nullptr);
            },
            2 * patienceMilliseconds + watchdogMilliseconds));
        watchdog.stop();
        // The wait above refers to this frame: it must not outlive it when the window never came.
        if (waiting != nullptr) {
            waiting->stop();
            waiting->deleteLater();
        }
        if (!ran) {
            QTest::qFail("the window was never shown", __FILE__, __LINE__);
            return false;
        }
        if (timedOut) {
            QTest::qFail("the window stayed open", __FILE__, __LINE__);
            return false;
        }
        if (runtime_->loadedWindow(toView(name)) != nullptr) {
            QTest::qFail("the window is still loaded", __FILE__, __LINE__);
            return false;
        }
        return !QTest::currentTestFailed();
    }

    // Opens the window with showModal, as a handler of tarvelo or of a converter does.
    bool runModal(const QString& windowName, const WindowAction& whileOpen) {
        const QByteArray name = windowName.toUtf8();
        return runOpenedBy([&] { runtime_->showModal(toView(name)); }, windowName, whileOpen);
    }

    // Opens the window, hands it to `look`, and closes it by its close box.
    bool inspect(const QString& windowName, const WindowAction& look) {
        return runModal(windowName, [&](QWidget& window) {
            look(window);
            window.close();
        });
    }

    // A rectangle of twips in pixels as the runtime places controls: edges scaled and rounded.
    QRect pixels(int left, int top, int width, int height) const {
        return twipsToPixels(left, top, width, height, runtime_->pixelsPerTwip());
    }
    int pixels(int twips) const { return twipsToPixels(twips, runtime_->pixelsPerTwip()); }

private:
    std::unique_ptr<ui::Runtime> runtime_;
};

// What a message box showed, as the user saw it.
struct SeenMessage {
    QString prompt;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// While it lives, every message box that comes up is recorded and dismissed with its OK button.
class MessageWatcher {
public:
    MessageWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            seen_.append({.prompt = box->text(),
                          .title = box->windowTitle(),
                          .icon = box->icon(),
                          .buttons = static_cast<int>(box->buttons().size())});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                box->close();
            }
        });
        timer_.start();
    }

    const QList<SeenMessage>& seen() const { return seen_; }

private:
    QTimer timer_;
    QList<SeenMessage> seen_;
};

// Chooses a menu item the way the user does: a click on its title in the menu bar, then a click
// on the item in the menu that drops down.
inline void chooseMenuItem(QWidget& window, const QString& itemName) {
    auto* item = window.findChild<QAction*>(itemName);
    QVERIFY2(item != nullptr, qPrintable(itemName));
    auto* menuBar = window.findChild<QMenuBar*>();
    QVERIFY(menuBar != nullptr);
    QMenu* menu = nullptr;
    for (QMenu* candidate : window.findChildren<QMenu*>()) {
        if (candidate->actions().contains(item)) {
            menu = candidate;
        }
    }
    QVERIFY(menu != nullptr);
    // The pointer goes to the title, then to the item, before each press, as the user's does:
    // Qt 6.8's menu takes no press at the spot where the pointer was when the menu opened.
    const QPoint titleCentre = menuBar->actionGeometry(menu->menuAction()).center();
    QTest::mouseMove(menuBar, titleCentre);
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, titleCentre);
    QTRY_VERIFY(menu->isVisible());
    const QPoint itemCentre = menu->actionGeometry(item).center();
    QTest::mouseMove(menu, itemCentre);
    QTest::mouseClick(menu, Qt::LeftButton, {}, itemCentre);
}

}  // namespace tarvelo::test
