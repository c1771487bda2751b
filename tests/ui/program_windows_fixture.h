// The fixture of the window tests that share one run of the program: tarvelo is shown and
// active before the first test function and stays loaded until after the last, and after each
// test function it is the only window shown, as between two actions of the user.
#pragma once

#include <memory>

#include <QObject>
#include <QStringList>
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

    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList{"tarvelo"}); }

    void cleanupTestCase() { windows_.reset(); }

private:
    std::unique_ptr<ProgramWindows> windows_;
};

}  // namespace tarvelo::test
