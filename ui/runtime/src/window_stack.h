// The loaded windows, one instance per window name, and the nested modal loops that wait on
// them. Loading, showing and unloading all happen here.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <QMargins>
#include <QPointer>

#include <tarvelo/ui/twips_scale.h>
#include <tarvelo/ui/window_operations.h>

#include "designed_window.h"
#include "window_icons.h"
#include "window_lifecycle.h"

class QEventLoop;

namespace tarvelo::ui {

class WindowStack final : public WindowLifecycle {
public:
    WindowStack(std::span<const WindowDefinition> windows, TwipsScale scale);
    ~WindowStack();
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

    const TwipsScale& scale() const { return scale_; }

    void showModeless(std::string_view windowName);
    void showModal(std::string_view windowName) override;
    void unload(DesignedWindow& window) override;

    DesignedWindow* loaded(std::string_view windowName) const;

private:
    struct LoadedWindow {
        DesignedWindow* window;
        QEventLoop* modalLoop = nullptr;
    };

    LoadedWindow& load(std::string_view windowName);
    LoadedWindow* find(const DesignedWindow& window);
    DesignedWindow* newestShownWindow() const;
    void show(LoadedWindow& loaded, const QWidget* blocked = nullptr);
    void click(DesignedWindow& window, std::string_view control);

    std::span<const WindowDefinition> windows_;
    TwipsScale scale_;
    WindowIcons icons_;
    std::vector<std::unique_ptr<LoadedWindow>> loaded_;
    // The frame the window system put around the window shown last; none before the first.
    QMargins frame_;
    // Unloaded windows whose deletion is still queued; deleted with the stack if it goes first.
    std::vector<QPointer<DesignedWindow>> discarded_;
    QMetaObject::Connection followingModality_;
};

}  // namespace tarvelo::ui
