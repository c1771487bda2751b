// The fixture of the runtime's own window tests: every test function gets a fresh Runtime over
// the test designs and an empty handler log, and leaves no window on the screen.
#pragma once

#include <memory>

#include <QObject>
#include <QTest>
#include <QWidget>

#include <tarvelo/ui/runtime.h>

#include "runtime_test_designs.h"
#include "window_test_support.h"

namespace tarvelo::test {

class RuntimeFixture : public QObject {
    Q_OBJECT

protected:
    ui::Runtime& runtime() { return *runtime_; }

    // Shows the named test window as the first window, as the program shows its first.
    QWidget& showFirst(const char* name) {
        runtime_->showFirstWindow(name);
        QWidget* window = runtime_->loadedWindow(name);
        Q_ASSERT(window != nullptr);
        return *window;
    }

private slots:
    void init() {
        handlerLog().clear();
        runtime_ = std::make_unique<ui::Runtime>(testWindows);
    }

    void cleanup() {
        runtime_.reset();
        QVERIFY(noWindowLeftVisible());
    }

private:
    std::unique_ptr<ui::Runtime> runtime_;
};

}  // namespace tarvelo::test
