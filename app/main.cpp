// Program start: the runtime shows the selection window, and Qt's event loop is the main loop.
// Nothing of the program's own runs before the user's first action.
#include <QApplication>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/windows/window_catalog.h>

#include "desktop_identity.h"
#include "display_failure.h"
#include "returned_memory.h"

int main(int argc, char* argv[]) {
    tarvelo::app::keepLargeBlocksReturnable();
    tarvelo::app::reportMissingDisplayPlainly(argc, argv);
    tarvelo::setDesktopIdentity();
    QApplication application(argc, argv);
    tarvelo::ui::Runtime runtime(tarvelo::windows::windowCatalog());
    runtime.showFirstWindow("tarvelo");
    return QApplication::exec();
}
