// What assistive tools are told of the windows themselves: what kind of window each is, whether
// it holds the rest of the program back, its name, and the text a screen reader reads out as it
// opens; and that their edits, like their actions, reach only the newest modal window.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <tarvelo/version.h>

#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the static texts under `root` that label nothing and take no focus: what a screen
// reader reads out of a dialog as it opens, besides its title (Orca from 51 on passes over a text
// that takes the focus, as a control).
QStringList unrelatedTexts(QAccessibleInterface* root) {
    QStringList texts;
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface* child = root->child(index);
        if (child == nullptr || child->state().invisible) {
            continue;
        }
        if (child->role() == QAccessible::StaticText && child->relations().isEmpty() &&
            !child->state().focusable) {
            texts << child->text(QAccessible::Name);
        }
        texts << unrelatedTexts(child);
    }
    return texts;
}

}  // namespace

class AccessibleWindowsTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    void windowTellsItsKindStateAndName_data();
    void windowTellsItsKindStateAndName();
    void warningIsAnAlert();
    void dialogTextIsReachable_data();
    void dialogTextIsReachable();
    void optionGroupIsItsFrameNamedOnce();

    void editBelowAModalWindowIsRefused_data();
    void editBelowAModalWindowIsRefused();
    void editInTheNewestModalWindowIsTaken_data();
    void editInTheNewestModalWindowIsTaken();
    void editTheValidatorRefusesIsRefused();
    void fieldTextIsReportedAsByQt();

private:
    QWidget& selection() const { return *windows().selection(); }
};

void AccessibleWindowsTest::windowTellsItsKindStateAndName_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("modal");
    QTest::newRow("tarvelo: the program's frame") << "tarvelo"
                                                  << "Tarvelo" << int(QAccessible::Window) << false;
    QTest::newRow("a converter: a modal dialog")
        << "Inch"
        << "Inches and Centimeters" << int(QAccessible::Dialog) << true;
    QTest::newRow("the last converter")
        << "Ton"
        << "Tons And Metric Tons" << int(QAccessible::Dialog) << true;
    QTest::newRow("About") << "convabout"
                           << "About" << int(QAccessible::Dialog) << true;
    QTest::newRow("Coming Soon") << "comngsoon"
                                 << "Coming Soon!" << int(QAccessible::Dialog) << true;
}

void AccessibleWindowsTest::windowTellsItsKindStateAndName() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(int, role);
    QFETCH(bool, modal);
    const auto check = [&](QWidget& shown) {
        QCOMPARE(shown.windowTitle(), title);
        QAccessibleInterface* accessible = accessibleOf(&shown);
        QVERIFY(accessible != nullptr);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(bool(accessible->state().modal), modal);
        QCOMPARE(accessible->text(QAccessible::Name), title);
        QVERIFY(!accessible->state().invisible);
    };
    if (window == "tarvelo") {
        check(selection());
        return;
    }
    QVERIFY(windows().inspect(window, check));
}

void AccessibleWindowsTest::warningIsAnAlert() {
    const bool returned = windows().runModal("Inch", [&](QWidget& converter) {
        converter.findChild<QLineEdit*>("txtinch")->setText("abc");
        bool seen = false;
        int role = 0;
        QString name;
        QStringList texts;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            poll.stop();
            seen = true;
            // Read, then closed before anything is compared: a failed comparison returns at once.
            QAccessibleInterface* accessible = accessibleOf(box);
            role = int(accessible->role());
            name = accessible->text(QAccessible::Name);
            texts = unrelatedTexts(accessible);
            box->close();
        });
        poll.start();
        converter.findChild<QPushButton*>("convinch")->click();
        converter.close();
        QVERIFY(seen);
        QCOMPARE(role, int(QAccessible::AlertMessage));
        QCOMPARE(name, QString("Tarvelo Error"));
        // The prompt is read with it.
        QCOMPARE(texts, QStringList{"Please enter a Number."});
    });
    QVERIFY(returned);
}

void AccessibleWindowsTest::dialogTextIsReachable_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    const QString version = QString::fromUtf8(tarvelo::versionText.data(),
                                              static_cast<qsizetype>(tarvelo::versionText.size()));
    QTest::newRow("About: the version") << "convabout" << QStringList{"Tarvelo version " + version};
    QTest::newRow("Coming Soon: the announced features")
        << "comngsoon"
        << QStringList{"Coming Soon:", "American Units to British Unit Conversion.",
                       "Increased conversion accuracy."};
    // A converter's labels name its fields, so they are no text of the window's own.
    QTest::newRow("a converter: none") << "Inch" << QStringList{};
}

// A screen reader reads a dialog's static texts that label nothing, as it finds them in the
// accessible tree under the window.
void AccessibleWindowsTest::dialogTextIsReachable() {
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QVERIFY(windows().inspect(
        window, [&](QWidget& shown) { QCOMPARE(unrelatedTexts(accessibleOf(&shown)), texts); }));
}

// A screen reader names an option's group after the option's label or, failing one, after the
// named pane around it, and names a pane that the focus enters: the frame must be one or the other,
// never both. It is each option's label, and no pane but a plain container, which is layout.
void AccessibleWindowsTest::optionGroupIsItsFrameNamedOnce() {
    auto* frame = selection().findChild<QGroupBox*>("Frame1");
    QAccessibleInterface* accessibleFrame = accessibleOf(frame);
    QCOMPARE(accessibleFrame->text(QAccessible::Name), QString("Converter Type"));
    QCOMPARE(int(accessibleFrame->role()), int(QAccessible::Client));
    QList<QObject*> labelled;
    for (const auto& [related, relation] : accessibleFrame->relations(QAccessible::Labelled)) {
        labelled << related->object();
    }
    const QList<QRadioButton*> options = frame->findChildren<QRadioButton*>();
    QVERIFY(!options.isEmpty());
    for (QRadioButton* option : options) {
        QAccessibleInterface* accessible = accessibleOf(option);
        QCOMPARE(accessible->parent()->object(), frame);
        QCOMPARE(accessible->text(QAccessible::Name), option->text());
        QList<QObject*> labels;
        for (const auto& [related, relation] : accessible->relations(QAccessible::Label)) {
            labels << related->object();
        }
        QCOMPARE(labels, QList<QObject*>{frame});
        QVERIFY2(labelled.contains(option), qPrintable(option->objectName()));
    }
}

void AccessibleWindowsTest::editBelowAModalWindowIsRefused_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("replace (SetTextContents)") << "replace";
    QTest::newRow("insert (InsertText, PasteText)") << "insert";
    QTest::newRow("delete (DeleteText, CutText)") << "delete";
    QTest::newRow("set the value") << "value";
}

namespace {

void applyEdit(QAccessibleInterface& field, const QString& edit) {
    QAccessibleEditableTextInterface* editable = field.editableTextInterface();
    QVERIFY(editable != nullptr);
    if (edit == "replace") {
        editable->replaceText(0, field.textInterface()->characterCount(), "777");
    } else if (edit == "insert") {
        editable->insertText(1, "777");
    } else if (edit == "delete") {
        editable->deleteText(0, 1);
    } else {
        field.setText(QAccessible::Value, "777");
    }
}

}  // namespace

// Qt keeps the user's typing from a converter while About is open over it; an assistive tool's
// edit stays away as well.
void AccessibleWindowsTest::editBelowAModalWindowIsRefused() {
    QFETCH(QString, edit);
    const bool returned = windows().runModal("Inch", [&](QWidget& converter) {
        auto* inches = converter.findChild<QLineEdit*>("txtinch");
        inches->setText("12");
        const bool closed = windows().runModal("convabout", [&](QWidget& about) {
            applyEdit(*accessibleOf(inches), edit);
            QCOMPARE(inches->text(), QString("12"));
            about.close();
        });
        QVERIFY(closed);
        converter.close();
    });
    QVERIFY(returned);
}

void AccessibleWindowsTest::editInTheNewestModalWindowIsTaken_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replace") << "replace"
                             << "777";
    QTest::newRow("insert") << "insert"
                            << "17772";
    QTest::newRow("delete") << "delete"
                            << "2";
    QTest::newRow("set the value") << "value"
                                   << "777";
}

void AccessibleWindowsTest::editInTheNewestModalWindowIsTaken() {
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    const bool returned = windows().runModal("Inch", [&](QWidget& converter) {
        auto* inches = converter.findChild<QLineEdit*>("txtinch");
        inches->setText("12");
        applyEdit(*accessibleOf(inches), edit);
        QCOMPARE(inches->text(), expected);
        converter.close();
    });
    QVERIFY(returned);
}

// An edit that the field's validator refuses when typed (one past the length limit) leaves the
// text as it was, as a refused paste does.
void AccessibleWindowsTest::editTheValidatorRefusesIsRefused() {
    const bool returned = windows().runModal("Inch", [&](QWidget& converter) {
        auto* inches = converter.findChild<QLineEdit*>("txtinch");
        const QString longest(100'000, u'1');
        inches->setText(longest);
        QAccessibleInterface* accessible = accessibleOf(inches);
        accessible->editableTextInterface()->insertText(0, "2");
        QCOMPARE(inches->text().size(), longest.size());
        accessible->editableTextInterface()->replaceText(0, 1, "2");
        QCOMPARE(inches->text(), QString(longest).replace(0, 1, "2"));
        converter.close();
    });
    QVERIFY(returned);
}

// Reading the field tells what Qt tells of any line edit: the same text, caret and selection, and
// each character where it stands.
void AccessibleWindowsTest::fieldTextIsReportedAsByQt() {
    const bool returned = windows().runModal("Inch", [&](QWidget& converter) {
        auto* inches = converter.findChild<QLineEdit*>("txtinch");
        QLineEdit plain(&converter);
        plain.setGeometry(inches->geometry().translated(0, inches->height() * 2));
        plain.setFont(inches->font());
        plain.show();
        for (QLineEdit* field : {inches, &plain}) {
            field->setText("12.5 in");
            field->setSelection(1, 3);
        }
        QAccessibleInterface* ours = accessibleOf(inches);
        QAccessibleInterface* qts = accessibleOf(&plain);
        QVERIFY(ours != qts);
        QCOMPARE(int(ours->role()), int(qts->role()));
        QCOMPARE(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
        QCOMPARE(bool(ours->state().editable), bool(qts->state().editable));
        QAccessibleTextInterface* text = ours->textInterface();
        QAccessibleTextInterface* qtText = qts->textInterface();
        QCOMPARE(text->characterCount(), qtText->characterCount());
        QCOMPARE(text->text(0, 4), qtText->text(0, 4));
        QCOMPARE(text->cursorPosition(), qtText->cursorPosition());
        QCOMPARE(text->selectionCount(), qtText->selectionCount());
        int start = 0;
        int end = 0;
        int qtStart = 0;
        int qtEnd = 0;
        text->selection(0, &start, &end);
        qtText->selection(0, &qtStart, &qtEnd);
        QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
        QCOMPARE(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end),
                 qtText->textAtOffset(1, QAccessible::WordBoundary, &qtStart, &qtEnd));
        // Each character in its own place inside the field, left to right, one line high.
        const QRect field{inches->mapToGlobal(QPoint(0, 0)), inches->size()};
        int left = field.left() - 1;
        for (int offset = 0; offset < 7; ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY2(field.contains(character), qPrintable(QString::number(offset)));
            QVERIFY(character.left() > left);
            QCOMPARE(character.height(), inches->fontMetrics().height());
            left = character.left();
        }
        QCOMPARE(text->characterRect(7), QRect());
        converter.close();
    });
    QVERIFY(returned);
}

TARVELO_WINDOW_TEST_MAIN(AccessibleWindowsTest)
#include "accessible_windows_test.moc"
