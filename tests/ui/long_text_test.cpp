// A hundred thousand characters pasted into a converter field and converted: the field keeps
// every character (no field has a length limit), and the click gives its answer at once, a
// result, the warning or the out-of-range message. A hang would end in the test's time limit.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "program_windows.h"

namespace {

using tarvelo::test::MessageWatcher;
using tarvelo::test::ProgramWindows;

constexpr qsizetype pastedLength = 100'000;

const QString entryWarning = QStringLiteral("Please enter a Number.");
const QString outOfRangeWarning = QStringLiteral("The number is too large to convert.");

// `head`, then `filler` repeated, then `tail`, pastedLength characters in all.
QString longText(const QString& head, QChar filler, const QString& tail = {}) {
    return head + QString(pastedLength - head.size() - tail.size(), filler) + tail;
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void pastedTextIsConvertedWhole_data();
    void pastedTextIsConvertedWhole();
    void cleanup() { QVERIFY(tarvelo::test::noWindowLeftVisible()); }
};

void LongTextTest::pastedTextIsConvertedWhole_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("sourceField");
    QTest::addColumn<QString>("targetField");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expectedTarget");
    QTest::addColumn<QString>("expectedMessage");

    // A field cut short at Qt's default limit of 32767 characters would hold only zeros here,
    // and the entry check would answer with the warning instead.
    QTest::newRow("zeros, then 12 at the very end")
        << "Inch"
        << "txtinch"
        << "txtcent"
        << "convinch" << longText({}, '0', "12") << "30.48" << QString{};
    QTest::newRow("1, then a fraction of zeros")
        << "Inch"
        << "txtinch"
        << "txtcent"
        << "convinch" << longText("1.", '0') << "2.54" << QString{};
    QTest::newRow("zeros, then 37 degrees at the end, Celsius")
        << "Cels"
        << "txtCels"
        << "txtFahr"
        << "convcels" << longText({}, '0', "37") << "98.6" << QString{};
    QTest::newRow("a number of a hundred thousand digits")
        << "Inch"
        << "txtinch"
        << "txtcent"
        << "convinch" << longText("1", '0') << QString{} << outOfRangeWarning;
    QTest::newRow("12, then letters")
        << "Inch"
        << "txtinch"
        << "txtcent"
        << "convinch" << longText("12", 'x') << QString{} << entryWarning;
    QTest::newRow("letters only, Celsius")
        << "Cels"
        << "txtCels"
        << "txtFahr"
        << "convcels" << longText({}, 'x') << QString{} << entryWarning;
    QTest::newRow("zeros, then 12 at the end, converted backwards")
        << "Inch"
        << "txtcent"
        << "txtinch"
        << "convcent" << longText({}, '0', "30.48") << "12" << QString{};
}

void LongTextTest::pastedTextIsConvertedWhole() {
    QFETCH(QString, window);
    QFETCH(QString, sourceField);
    QFETCH(QString, targetField);
    QFETCH(QString, button);
    QFETCH(QString, pasted);
    QFETCH(QString, expectedTarget);
    QFETCH(QString, expectedMessage);
    QCOMPARE(pasted.size(), pastedLength);

    ProgramWindows program;
    const bool ran = program.runModal(window, [&](QWidget& converter) {
        auto* source = converter.findChild<QLineEdit*>(sourceField);
        auto* target = converter.findChild<QLineEdit*>(targetField);
        auto* convert = converter.findChild<QPushButton*>(button);
        QVERIFY(source != nullptr && target != nullptr && convert != nullptr);

        QGuiApplication::clipboard()->setText(pasted);
        source->setFocus();
        QTest::keyClick(source, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(source->text().size(), pastedLength);
        QVERIFY(source->text() == pasted);

        MessageWatcher messages;
        tarvelo::test::clickAsUser(convert);
        QCOMPARE(target->text(), expectedTarget);
        QVERIFY(source->text() == pasted);
        if (expectedMessage.isEmpty()) {
            QVERIFY(messages.seen().isEmpty());
        } else {
            QCOMPARE(messages.seen().size(), 1);
            QCOMPARE(messages.seen().front().prompt, expectedMessage);
        }
        converter.close();
    });
    QVERIFY(ran);
}

TARVELO_WINDOW_TEST_MAIN(LongTextTest)
#include "long_text_test.moc"
