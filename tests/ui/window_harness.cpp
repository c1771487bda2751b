// tarvelo_window_harness WINDOW [--screenshot FILE.png]: opens one window of the program from
// its design with the real runtime, as the program's first window. For tests, screenshots and
// manual checks only; the program itself reads no command line.
//
// With --screenshot the harness waits until the window is on the screen, saves a picture of the
// whole screen (so that the window manager's frame shows) and ends with status 0.
#include <cstdio>
#include <string_view>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/windows/window_catalog.h>

namespace {

int usage() {
    std::fputs("usage: tarvelo_window_harness WINDOW [--screenshot FILE.png]\nwindows:", stderr);
    for (const auto& window : tarvelo::windows::windowCatalog()) {
        if (window.design != nullptr) {
            std::fprintf(stderr, " %.*s", static_cast<int>(window.design->name.size()),
                         window.design->name.data());
        }
    }
    std::fputs("\n", stderr);
    return 2;
}

bool knownWindow(std::string_view name) {
    for (const auto& window : tarvelo::windows::windowCatalog()) {
        if (window.design != nullptr && window.design->name == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool screenshot = arguments.size() == 4 && arguments[2] == "--screenshot";
    if ((arguments.size() != 2 && !screenshot) || !knownWindow(argv[1])) {
        return usage();
    }
    tarvelo::ui::Runtime runtime(tarvelo::windows::windowCatalog());
    std::printf("pixels per twip: %.5f (scale %.4f)\n", runtime.pixelsPerTwip(),
                runtime.pixelsPerTwip() * 15.0);
    std::fflush(stdout);
    runtime.showFirstWindow(argv[1]);
    if (screenshot) {
        // Time for the window manager to frame and place the window before the picture.
        const QString file = arguments[3];
        QTimer::singleShot(1500, [file] {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool saved = screen->grabWindow(0).save(file);
            std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
