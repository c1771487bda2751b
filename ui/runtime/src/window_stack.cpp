#include "window_stack.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "caption_fit.h"
#include "modal_blocking.h"
#include "modal_focus.h"
#include "names.h"
#include "window_builder.h"
#include "window_context.h"
#include "window_placement.h"

namespace tarvelo::ui {

namespace {

// A modal window belongs to the window it blocks: Wayland compositors keep a toplevel above its
// parent, and Windows an owned window above its owner (and off the taskbar). The widget keeps no
// parent and its window type, so its place, its own font and palette and the accessible tree
// stay as they were; on X11, where Qt sets WM_TRANSIENT_FOR only for dialogs, window managers
// go on as before, and Qt raises the modal window on a press on a blocked one.
void belongTo(DesignedWindow& window, const QWidget* blocked) {
    window.createWinId();
    window.windowHandle()->setTransientParent(blocked->windowHandle());
}

}  // namespace

WindowStack::WindowStack(std::span<const WindowDefinition> windows) : windows_(windows) {
    // The program ends when its last window is unloaded, whichever way that happens; Qt's own
    // rule would also count windows that are merely hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // The designs place every control from the left edge. Qt mirrors the menu bar, the frame
    // captions and the option marks under -reverse but not the designed positions, which left
    // ragged columns: the windows keep left to right, as the manual page says.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    followingModality_ =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, followModality);
}

WindowStack::~WindowStack() {
    QObject::disconnect(followingModality_);
    for (const auto& loaded : loaded_) {
        delete loaded->window;
    }
    for (const auto& window : discarded_) {
        delete window.data();
    }
}

DesignedWindow* WindowStack::loaded(std::string_view windowName) const {
    for (const auto& loaded : loaded_) {
        if (equalIgnoringCase(loaded->window->definition().design->name, windowName)) {
            return loaded->window;
        }
    }
    return nullptr;
}

DesignedWindow* WindowStack::newestShownWindow() const {
    // Windows are loaded in the order they open, so the newest one on the screen is the one
    // that has the input until the next modal window opens over it.
    for (auto loaded = loaded_.rbegin(); loaded != loaded_.rend(); ++loaded) {
        if ((*loaded)->window->isVisible()) {
            return (*loaded)->window;
        }
    }
    return nullptr;
}

WindowStack::LoadedWindow* WindowStack::find(const DesignedWindow& window) {
    for (const auto& loaded : loaded_) {
        if (loaded->window == &window) {
            return loaded.get();
        }
    }
    return nullptr;
}

const TwipsScale& WindowStack::scale() {
    settleScale();
    return *scale_;
}

void WindowStack::settleScale() {
    if (scaleSettled_) {
        return;
    }
    scaleSettled_ = true;
    const TwipsScale settled{captionFitFactor(windows_)};
    if (scale_ && scale_->pixelsPerTwip() == settled.pixelsPerTwip()) {
        return;
    }
    // A caption of another window needs more room than the first window's in this font.
    scale_ = settled;
    for (const auto& loaded : loaded_) {
        layOutWindow(*loaded->window, *scale_);
        placeWindow(*loaded->window, *scale_, frame_);
    }
}

WindowStack::LoadedWindow& WindowStack::load(std::string_view windowName) {
    if (DesignedWindow* window = loaded(windowName)) {
        return *find(*window);
    }
    if (!loaded_.empty() || !scale_) {
        settleScale();
    }
    const auto definition =
        std::find_if(windows_.begin(), windows_.end(), [&](const WindowDefinition& candidate) {
            return candidate.design != nullptr &&
                   equalIgnoringCase(candidate.design->name, windowName);
        });
    if (definition == windows_.end()) {
        // Handlers only name windows that exist; anything else is a fault of the program.
        qFatal("No window is named \"%.*s\"", static_cast<int>(windowName.size()),
               windowName.data());
    }
    DesignedWindow* window = buildWindow(*definition, *scale_, icons_);
    window->onClick = [this, window](std::string_view control) { click(*window, control); };
    window->onCloseRequested = [this, window] { unload(*window); };
    window->onFirstDrawn = [this, window] {
        // Now the window system has framed the window: its real frame settles the place, and
        // stands in for the frame of the windows shown next until they are framed in turn.
        frame_ = frameOf(*window);
        placeWindow(*window, *scale_, frame_);
        if (!scaleSettled_) {
            // Once the drawing is on its way to the screen.
            QTimer::singleShot(0, window, [this] { settleScale(); });
        }
    };
    loaded_.push_back(std::make_unique<LoadedWindow>(LoadedWindow{.window = window}));
    return *loaded_.back();
}

void WindowStack::show(LoadedWindow& loaded, const QWidget* blocked) {
    placeWindow(*loaded.window, *scale_, frame_);
    // After the place: the native window is made here, where the window is to open.
    if (blocked != nullptr) {
        belongTo(*loaded.window, blocked);
    }
    loaded.window->focusFirstControl();
    loaded.window->show();
    loaded.window->activateWindow();
    if (blocked != nullptr) {
        keyboardToModalOnceShown(*loaded.window);
    }
    if (QWindow* handle = loaded.window->windowHandle()) {
        DesignedWindow* window = loaded.window;
        QObject::connect(handle, &QWindow::screenChanged, window,
                         [window] { keepWindowOnItsMonitor(*window); });
    }
}

void WindowStack::showModeless(std::string_view windowName) {
    if (!scale_) {
        scale_ = TwipsScale{firstWindowFitFactor(windows_, windowName)};
    }
    LoadedWindow& loaded = load(windowName);
    if (!loaded.window->isVisible()) {
        show(loaded);
    }
    // The program's one modeless window gives the program its icon, which the message box
    // carries too. Only once the window is made: a window made with a program icon set is
    // handed that first and then its own, each converted for the window system.
    if (const Picture* picture = loaded.window->definition().design->icon) {
        QApplication::setWindowIcon(icons_.iconOf(*picture));
    }
}

void WindowStack::showModal(std::string_view windowName) {
    LoadedWindow& loaded = load(windowName);
    if (loaded.window->isVisible()) {
        // One instance per name: a window that is already on the screen cannot open over itself.
        return;
    }
    DesignedWindow* window = loaded.window;
    window->setWindowModality(Qt::ApplicationModal);
    show(loaded, newestShownWindow());
    QEventLoop loop;
    loaded.modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // Normally the window is gone by now; if the loop ended some other way, forget the loop.
    if (LoadedWindow* stillLoaded = find(*window)) {
        stillLoaded->modalLoop = nullptr;
    }
}

void WindowStack::unload(DesignedWindow& window) {
    const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                    [&](const auto& loaded) { return loaded->window == &window; });
    if (found == loaded_.end()) {
        return;
    }
    QEventLoop* modalLoop = (*found)->modalLoop;
    loaded_.erase(found);
    window.hide();
    if (modalLoop != nullptr) {
        modalLoop->quit();
    }
    // The handler that unloaded the window may still be running inside one of its widgets:
    // they go once control is back in the event loop that the handler was called from.
    std::erase_if(discarded_, [](const QPointer<DesignedWindow>& gone) { return gone.isNull(); });
    discarded_.emplace_back(&window);
    window.deleteLater();
    if (loaded_.empty()) {
        QCoreApplication::exit(0);
    }
}

void WindowStack::click(DesignedWindow& window, std::string_view control) {
    // Reaches here from a window below a modal one only through an assistive tool's action (Qt
    // keeps the user's input away): it does what a click there does, nothing.
    if (blockedByModalWindow(window)) {
        return;
    }
    const HandlerBinding* binding = findHandler(window.definition().handlers, control);
    if (binding == nullptr || binding->handler == nullptr) {
        return;
    }
    WindowContext context{*this, window};
    binding->handler(context, control);
}

}  // namespace tarvelo::ui
