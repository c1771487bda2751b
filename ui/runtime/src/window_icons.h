// The window icons, made once per picture and shared by every window that shows one.
#pragma once

#include <map>

#include <QIcon>

#include <tarvelo/ui/window_design.h>

namespace tarvelo::ui {

class WindowIcons {
public:
    // An icon holding every size of the picture. A fresh QIcon per window would leave one more
    // set of scaled pixmaps in Qt's pixmap cache at every opening, so memory grew with use.
    const QIcon& iconOf(const Picture& picture);

private:
    std::map<const Picture*, QIcon> icons_;
};

}  // namespace tarvelo::ui
