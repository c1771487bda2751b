// Assistive tools act on the controls through their accessible actions: each does what a click
// does, once, and the call comes back before the handler runs, so that a handler's modal window
// (with its nested loop) never holds up the tool's call.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

// The accessible interface of a widget, or of a menu item as its menu presents it.
QAccessibleInterface* accessibleOf(QWidget& window, const QString& control) {
    if (auto* item = window.findChild<QAction*>(control)) {
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
            for (int index = 0; menuInterface && index < menuInterface->childCount(); ++index) {
                QAccessibleInterface* child = menuInterface->child(index);
                if (child != nullptr && child->object() == item) {
                    return child;
                }
            }
        }
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(control));
}

// Counts the top-level windows that come up (those named `target` by objectName or title, or
// any when it is empty), and closes each from the event loop, as a user would dismiss it.
class OpenCounter : public QObject {
public:
    explicit OpenCounter(QString target) : target_(std::move(target)) {
        qApp->installEventFilter(this);
    }
    ~OpenCounter() override { qApp->removeEventFilter(this); }

    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || widget == nullptr || !widget->isWindow() ||
            widget->inherits("QMenu")) {
            return false;
        }
        if (target_.isEmpty() || widget->objectName() == target_ ||
            widget->windowTitle() == target_) {
            ++count_;
            QTimer::singleShot(0, widget, [widget] { widget->close(); });
        }
        return false;
    }

private:
    QString target_;
    int count_ = 0;
};

}  // namespace

class AccessibleActivationTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    void optionDescribesItself();
    void actionDoesWhatAClickDoesOnceAfterTheCall_data();
    void actionDoesWhatAClickDoesOnceAfterTheCall();

    void actionBelowAModalWindowDoesNothing_data();
    void actionBelowAModalWindowDoesNothing();

private:
    QWidget& selection() const { return *windows().selection(); }
    void activateAndCount(QWidget& window, const QString& control, const QString& action,
                          const QString& opens);
};

void AccessibleActivationTest::optionDescribesItself() {
    auto* inches = selection().findChild<QRadioButton*>("inches");
    QAccessibleInterface* option = accessibleOf(selection(), "inches");
    QVERIFY(option != nullptr);
    QCOMPARE(option->role(), QAccessible::RadioButton);
    QCOMPARE(option->text(QAccessible::Name), QString("Inches and Centimeters"));
    QVERIFY(option->state().checkable);
    QCOMPARE(bool(option->state().checked), inches->isChecked());
    QVERIFY(option->state().focusable);
    QCOMPARE(option->actionInterface()->actionNames().value(0),
             QAccessibleActionInterface::toggleAction());
    QVERIFY(option->rect().isValid());

    // A click anywhere in what tools are told, even near its far end, lands on the option.
    auto* celsius = selection().findChild<QRadioButton*>("cel");
    const QRect told = accessibleOf(selection(), "cel")->rect();
    QVERIFY(celsius->rect().translated(celsius->mapToGlobal(QPoint(0, 0))).contains(told));
    QVERIFY(!celsius->isChecked());
    tarvelo::test::whenShown([](QWidget& converter) { converter.close(); }, "Cels");
    tarvelo::test::clickAsUser(celsius,
                               celsius->mapFromGlobal(QPoint(told.right() - 2, told.center().y())));
    QTRY_VERIFY(celsius->isChecked());
    QTRY_COMPARE(tarvelo::test::visibleTopLevelWindows(), QStringList{"tarvelo"});
}

void AccessibleActivationTest::actionDoesWhatAClickDoesOnceAfterTheCall_data() {
    QTest::addColumn<QString>("window");  // where the control is: tarvelo or a converter
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");  // "mark" the option first, or a text for txtinch
    QTest::addColumn<QString>("opens");   // the window the handler opens; empty: none
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("option: Toggle opens its converter") << "tarvelo"
                                                        << "inches" << toggle << ""
                                                        << "Inch";
    QTest::newRow("option already marked: Toggle opens it again") << "tarvelo"
                                                                  << "miles" << toggle << "mark"
                                                                  << "Mile";
    QTest::newRow("None: Toggle marks it and opens nothing") << "tarvelo"
                                                             << "none" << toggle << ""
                                                             << "";
    QTest::newRow("menu item: About") << "tarvelo"
                                      << "metabout" << press << ""
                                      << "convabout";
    QTest::newRow("menu item: Coming Soon!") << "tarvelo"
                                             << "cmngsn" << press << ""
                                             << "comngsoon";
    QTest::newRow("convert button on a text that is not a number brings up the warning")
        << "Inch"
        << "convinch" << press << "abc"
        << "Tarvelo Error";
    QTest::newRow("menu item of a converter: About") << "Inch"
                                                     << "Abt" << press << ""
                                                     << "convabout";
}

void AccessibleActivationTest::activateAndCount(QWidget& window, const QString& control,
                                                const QString& action, const QString& opens) {
    QAccessibleInterface* accessible = accessibleOf(window, control);
    QVERIFY2(accessible != nullptr, qPrintable(control));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(',')));

    QWidget* modalBefore = QApplication::activeModalWidget();
    OpenCounter opened(opens);
    actions->doAction(action);
    // The call is back, and the handler has not run yet: it waits for the event loop.
    QCOMPARE(opened.count(), 0);
    QCOMPARE(QApplication::activeModalWidget(), modalBefore);
    if (opens.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(opened.count(), 0);
        return;
    }
    QTRY_COMPARE(opened.count(), 1);
    QTRY_COMPARE(QApplication::activeModalWidget(), modalBefore);
    // Once: nothing opens a second time.
    QTest::qWait(100);
    QCOMPARE(opened.count(), 1);
}

void AccessibleActivationTest::actionDoesWhatAClickDoesOnceAfterTheCall() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, opens);

    if (window == "tarvelo") {
        auto* option = selection().findChild<QRadioButton*>(control);
        if (before == "mark") {
            option->setChecked(true);
        }
        activateAndCount(selection(), control, action, opens);
        if (option != nullptr) {
            QVERIFY(option->isChecked());
        }
        return;
    }
    const bool returned = windows().runModal(window, [&](QWidget& converter) {
        if (!before.isEmpty()) {
            converter.findChild<QLineEdit*>("txtinch")->setText(before);
        }
        activateAndCount(converter, control, action, opens);
        // The converter is as it was, and takes input again.
        QCOMPARE(QApplication::activeModalWidget(), &converter);
        QCOMPARE(converter.findChild<QLineEdit*>("txtcent")->text(), QString());
        converter.close();
    });
    QVERIFY(returned);
}

void AccessibleActivationTest::actionBelowAModalWindowDoesNothing_data() {
    QTest::addColumn<QString>("window");  // where the control is
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("over");  // the modal window open over it
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("option of tarvelo under a converter") << "tarvelo"
                                                         << "yrd" << toggle << "Inch";
    QTest::newRow("menu item of tarvelo under a converter") << "tarvelo"
                                                            << "metabout" << press << "Inch";
    QTest::newRow("convert button of a converter under About")
        << "Inch"
        << "convinch" << press << "convabout";
}

// Only the newest modal window takes input, from assistive tools as from the user: an action on
// a window below marks nothing and runs no handler.
void AccessibleActivationTest::actionBelowAModalWindowDoesNothing() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, over);
    const auto actBelow = [&](QWidget& below) {
        QAccessibleInterface* accessible = accessibleOf(below, control);
        QVERIFY(accessible != nullptr);
        const bool markedBefore = accessible->state().checked;
        OpenCounter opened(QString{});
        accessible->actionInterface()->doAction(action);
        QTest::qWait(200);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(bool(accessible->state().checked), markedBefore);
    };
    bool returned = false;
    if (window == "tarvelo") {
        returned = windows().runModal(over, [&](QWidget& shown) {
            actBelow(selection());
            shown.close();
        });
    } else {
        returned = windows().runModal(window, [&](QWidget& converter) {
            converter.findChild<QLineEdit*>("txtinch")->setText("abc");
            const bool closed = windows().runModal(over, [&](QWidget& shown) {
                actBelow(converter);
                shown.close();
            });
            QVERIFY(closed);
            QCOMPARE(converter.findChild<QLineEdit*>("txtcent")->text(), QString());
            converter.close();
        });
    }
    QVERIFY(returned);
}

TARVELO_WINDOW_TEST_MAIN(AccessibleActivationTest)
#include "accessible_activation_test.moc"
