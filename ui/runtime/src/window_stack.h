// The loaded windows, one instance per window name, and the nested modal loops that wait on
// them. Loading, showing and unloading all happen here.
#pragma once

#include <memory>
#include <optional>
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
    // The twips scale fits the captions at the running font: at first those of the first window
    // shown (caption_fit.h), so that it is drawn without shaping every other window's captions;
    // then, once it is drawn or before a second window loads, those of every window.
    explicit WindowStack(std::span<const WindowDefinition> windows);
    ~WindowStack();
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

    // The scale that fits every window.
    const TwipsScale& scale();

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
    // Fits every window's captions, once; the loaded windows are laid out and placed anew if
    // the scale changes.
    void settleScale();

    std::span<const WindowDefinition> windows_;
    std::optional<TwipsScale> scale_;
    bool scaleSettled_ = false;
    WindowIcons icons_;
    std::vector<std::unique_ptr<LoadedWindow>> loaded_;
    // The frame the window system put around the window shown last; none before the first.
    QMargins frame_;
    // Unloaded windows whose deletion is still queued; deleted with the stack if it goes first.
    std::vector<QPointer<DesignedWindow>> discarded_;
    QMetaObject::Connection followingModality_;
};

}  // namespace tarvelo::ui
