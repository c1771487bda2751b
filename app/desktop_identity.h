// The program's name, version and desktop entry, as the desktop sees them: the Wayland app id is
// the desktop entry's name, and on X11 the class of WM_CLASS is the name ("Tarvelo"), which the
// entry's StartupWMClass repeats.
#pragma once

namespace tarvelo {

// Call before the first window is created.
void setDesktopIdentity();

}  // namespace tarvelo
