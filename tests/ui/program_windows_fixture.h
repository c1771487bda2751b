// The fixture of the window tests that share one run of the program: tarvelo is shown and
// active before the first test function and stays loaded until after the last.
#pragma once

#include <memory>

#include <QObject>
#include <QTest>

#include "program_windows.h"

namespace tarvelo::test {

class ProgramWindowsFixture : public QObject {
    Q_OBJECT

protected:
    ProgramWindows& windows() const { return *windows_; }

private slots:
    void initTestCase() {
        windows_ = std::make_unique<ProgramWindows>();
        QVERIFY(windows_->selection() != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(windows_->selection()));
    }

    void cleanupTestCase() { windows_.reset(); }

private:
    std::unique_ptr<ProgramWindows> windows_;
};

}  // namespace tarvelo::test
