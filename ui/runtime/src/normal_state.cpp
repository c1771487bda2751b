#include "normal_state.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "shown_anew.h"

namespace tarvelo::ui {

namespace {

constexpr Qt::WindowStates resized = Qt::WindowMaximized | Qt::WindowFullScreen;

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

class NormalStateKeeper final : public QObject {
public:
    explicit NormalStateKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !watching_) {
            if (QWindow* handle = window_.windowHandle()) {
                watching_ = true;
                connect(handle, &QWindow::windowStateChanged, this,
                        [this, handle] { takeBack(*handle); });
                // Qt 6.4's own title bar sets the state on the window handle before asking the
                // compositor: the compositor's answer then changes nothing the signal reports,
                // only the state change event tells.
                handle->installEventFilter(this);
            }
        }
        if (watched == window_.windowHandle() && event->type() == QEvent::WindowStateChange) {
            takeBack(*window_.windowHandle());
        }
        return false;
    }

private:
    void takeBack(QWindow& handle) {
        const Qt::WindowStates states = handle.windowStates();
        if ((states & resized) != 0 && onWayland()) {
            // A compositor that gives every window that state (a kiosk's) would give it again
            // at once: then the window keeps it rather than come and go without end.
            if (remapped_.isValid() && remapped_.elapsed() < insistingMilliseconds) {
                return;
            }
            // The compositor's maximized or full-screen size has been acknowledged by now (Qt
            // does so as it takes the state), and the fixed window cannot fill it: weston ends
            // a client whose next frame does not, and mutter shows the window "maximized" in a
            // corner. Shown anew, the window starts from a fresh, normal toplevel.
            QTimer::singleShot(0, &window_, [this] {
                const QWindow* shown = window_.windowHandle();
                if (shown != nullptr &&
                    ((shown->windowStates() | window_.windowState()) & resized) != 0) {
                    remapped_.start();
                    remap();
                }
            });
            return;
        }
        if ((states & resized) != 0) {
            handle.setWindowStates(states & ~resized);
            backToFixedSize();
        }
        if ((handle.windowStates() & Qt::WindowMinimized) != 0) {
            // Minimized by the window system: a modal window out of sight would leave the
            // program looking hung, with every other window refusing input.
            QTimer::singleShot(0, &window_, [this] {
                window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
                window_.show();
                window_.raise();
                window_.activateWindow();
            });
        }
    }

    void remap() {
        QWindow* shown = window_.windowHandle();
        if (shown == nullptr || !window_.isVisible()) {
            return;
        }
        window_.hide();
        // Both carry the state: the widget's and the handle's (which Qt's title bar sets
        // alone); either left maximized would ask the compositor for it again.
        constexpr Qt::WindowStates away = resized | Qt::WindowMinimized;
        window_.setWindowState(window_.windowState() & ~away);
        shown->setWindowStates(shown->windowStates() & ~away);
        backToFixedSize();
        window_.show();
        window_.activateWindow();
        noteShownAnew(window_);
    }

    // Qt 6.8 lets a compositor's maximized size through the fixed size (the window system's
    // resize bypasses the limits), and the window would keep it once normal again.
    void backToFixedSize() {
        const QSize fixed = window_.minimumSize();
        if (fixed == window_.maximumSize() && window_.size() != fixed) {
            window_.resize(fixed);
        }
    }

    static constexpr qint64 insistingMilliseconds = 2000;

    QWidget& window_;
    bool watching_ = false;
    QElapsedTimer remapped_;
};

}  // namespace

void keepNormalState(QWidget& window) {
    new NormalStateKeeper(window);
}

}  // namespace tarvelo::ui
