// The About and Coming Soon windows on the real runtime, and the pictures they and the other
// windows show.
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include "pictures/pictures.h"
#include "program_windows.h"
#include "program_windows_fixture.h"

namespace {

using tarvelo::test::controlOf;
using tarvelo::test::designOf;
using tarvelo::test::ProgramWindows;
using tarvelo::test::toQString;
using tarvelo::test::WindowAction;
using tarvelo::ui::ControlDesign;
using tarvelo::ui::ControlKind;
using tarvelo::ui::Picture;

// Both row builders loop over this array, so a name added here gains rows in every test that uses
// them. Each name must match a design in the catalog, as designOf ends the whole run with qFatal
// otherwise, and must be a string literal, since data() is later passed on as a zero-terminated
// string.
constexpr std::string_view infoWindows[] = {"convabout", "comngsoon"};

// A "window" column with a row for each of the two windows.
void addInfoWindowRows() {
    QTest::addColumn<QString>("window");
    for (const std::string_view window : infoWindows) {
        QTest::newRow(window.data()) << toQString(window);
    }
}

// A row for each control of the two windows, named "window control", that `keep` lets through.
void addControlRows(bool (*keep)(const ControlDesign&)) {
    // Columns must exist before the first row, and their names are the ones QFETCH looks up in the
    // tests. `keep` is a plain function pointer, so callers can pass only lambdas that capture
    // nothing.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    for (const std::string_view window : infoWindows) {
        for (const ControlDesign& control : designOf(window).controls) {
            if (keep(control)) {
                const QString name = toQString(window) + ' ' + toQString(control.name);
                QTest::newRow(qPrintable(name)) << toQString(window) << toQString(control.name);
            }
        }
    }
}

// What the user sees of one window: each named control's text, in child order.
QStringList visibleContent(const QWidget& window) {
    QStringList content;
    // The search is recursive, so controls nested in other widgets count too. Widgets without an
    // object name are passed over, which leaves Qt's own unnamed helpers out of the comparison.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->objectName().isEmpty()) {
            continue;
        }
        // Stays empty for a widget that is neither label nor push button. Such a widget still
        // yields an entry, "Line1=" for the rule, so its disappearance would show up as a
        // difference; the About label gives "Label1=Tarvelo version 1.01.0005".
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QPushButton*>(child)) {
            text = button->text();
        }
        content << child->objectName() + '=' + text;
    }
    return content;
}

}  // namespace

// addColumn accepts only types known to Qt's metatype system, and the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(const tarvelo::ui::Picture*)
Q_DECLARE_METATYPE(tarvelo::test::WindowAction)

class InfoWindowsTest : public tarvelo::test::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one of the same name plus "_data", runs the latter first to
    // build the table, then calls the test once per row. Renaming one of a pair without the other
    // leaves QFETCH without its data.
    void controlsHaveTheirKindAndCaption_data();
    void controlsHaveTheirKindAndCaption();
    void aboutNamesProgramAndVersion();
    void lineIsAHorizontalRuleAcrossTheWindow();
    void controlsSitAtTheirTwipsGeometry_data();
    void controlsSitAtTheirTwipsGeometry();
    void windowHasItsClientSizeAndPlacement_data();
    void windowHasItsClientSizeAndPlacement();
    void buttonIsTheOnlyFocusTarget_data();
    void buttonIsTheOnlyFocusTarget();
    void unloadingClosesTheWindow_data();
    void unloadingClosesTheWindow();
    void enterPressesOnlyTheFocusedButtonInComingSoon();
    void reopeningShowsTheSameContent_data();
    void reopeningShowsTheSameContent();
    void windowIconIsItsPicture_data();
    void windowIconIsItsPicture();
    void imagesShowTheirPictureAtNaturalSize_data();
    void imagesShowTheirPictureAtNaturalSize();
    void picturesAreSixteenColourIcons_data();
    void picturesAreSixteenColourIcons();
};

void InfoWindowsTest::controlsHaveTheirKindAndCaption_data() {
    addControlRows([](const ControlDesign&) { return true; });
}

void InfoWindowsTest::controlsHaveTheirKindAndCaption() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    // The temporary strings live until the end of this statement, which is enough: the names are
    // only compared during the lookup, and the reference returned is to the design, not to them.
    const ControlDesign& design = controlOf(window.toStdString(), control.toStdString());
    // A failing check inside the lambda returns from the lambda alone. inspect then still closes
    // the window and returns false because the current test has failed, and the outer QVERIFY ends
    // this row. The same holds for every inspect call below.
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        QCOMPARE(shown.objectName(), window);
        const auto* widget = shown.findChild<QWidget*>(control);
        QVERIFY2(widget != nullptr, qPrintable(control));
        // Tests for inheritance, not for an exact class name, so the runtime may use its own
        // subclass of the expected Qt class.
        QVERIFY2(widget->inherits(tarvelo::test::qtClassOf(design.kind)),
                 widget->metaObject()->className());
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
        // An Image is built on QLabel as well, so its row also comes through here. A Line matches
        // neither branch and gets only the checks above.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            QCOMPARE(label->text(), toQString(design.caption));
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), toQString(design.caption));
            // Compared in both directions: a button that became the default without being designed
            // so fails as well.
            QCOMPARE(button->isDefault(), design.defaultButton);
        }
    }));
}

void InfoWindowsTest::aboutNamesProgramAndVersion() {
    QVERIFY(windows().inspect("convabout", [](QWidget& window) {
        QCOMPARE(window.windowTitle(), QString("About"));
        const auto* label = window.findChild<QLabel*>("Label1");
        QVERIFY(label != nullptr);
        // A literal, where the caption test compares with the design. A new version number
        // therefore fails here until this string is changed too, even if design and window agree
        // with each other.
        QCOMPARE(label->text(), QString("Tarvelo version 1.01.0005"));
        QVERIFY(label->wordWrap());
        const auto* ok = window.findChild<QPushButton*>("ok");
        QVERIFY(ok != nullptr);
        QVERIFY(ok->isDefault());
    }));
}

void InfoWindowsTest::lineIsAHorizontalRuleAcrossTheWindow() {
    const ControlDesign& design = controlOf("convabout", "Line1");
    QVERIFY(windows().inspect("convabout", [&](QWidget& window) {
        const auto* line = window.findChild<QFrame*>("Line1");
        QVERIFY(line != nullptr);
        QCOMPARE(line->frameShape(), QFrame::HLine);
        const QRect expected =
            windows().pixels(design.left, design.top, design.width, design.height);
        QCOMPARE(line->x(), 0);
        QCOMPARE(line->width(), window.width());
        // Some pixels tall, centred on its twips row; between the label and the button.
        QVERIFY(std::abs(line->geometry().center().y() - expected.top()) <= 1);
        // bottom() is the last row inside the rectangle, not the one after it. With the line's
        // bottom at 42, a button starting at 43 touches it without overlap and passes; one
        // starting at 42 fails.
        QVERIFY(line->geometry().bottom() < window.findChild<QWidget*>("ok")->y());
        QVERIFY(line->geometry().top() > window.findChild<QWidget*>("Label1")->geometry().bottom());
    }));
}

void InfoWindowsTest::controlsSitAtTheirTwipsGeometry_data() {
    // A line is drawn some pixels thick across its run, which lineIsAHorizontalRule... checks.
    addControlRows([](const ControlDesign& control) { return control.kind != ControlKind::Line; });
}

void InfoWindowsTest::controlsSitAtTheirTwipsGeometry() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const ControlDesign& design = controlOf(window.toStdString(), control.toStdString());
    const QRect expected = windows().pixels(design.left, design.top, design.width, design.height);
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        const auto* widget = shown.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // Measured from the client area, which is the whole window when there is no menu bar.
        const QRect actual{widget->mapTo(&shown, QPoint{0, 0}), widget->size()};
        QCOMPARE(actual, expected);
        // The comparison above would accept a control designed beyond the window's edge, as long
        // as it was placed there faithfully; this check does not.
        QVERIFY(shown.rect().contains(actual));
    }));
}

void InfoWindowsTest::windowHasItsClientSizeAndPlacement_data() {
    addInfoWindowRows();
}

void InfoWindowsTest::windowHasItsClientSizeAndPlacement() {
    QFETCH(QString, window);
    const tarvelo::ui::WindowDesign& design = designOf(window.toStdString());
    const QRect size = windows().pixels(0, 0, design.width, design.height);
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        QCOMPARE(shown.size(), size.size());
        // Fixed single border: the window cannot be resized, minimised or maximised.
        QCOMPARE(shown.minimumSize(), shown.maximumSize());
        QVERIFY(!(shown.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(shown.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(shown.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(shown.isModal());
        if (design.placement) {
            const QPoint place =
                windows().pixels(design.placement->left, design.placement->top, 0, 0).topLeft();
            // geometry() leaves out the window frame, so the designed placement is that of the
            // client area's corner, not of the title bar. A design without a placement has its
            // position left unchecked.
            QCOMPARE(shown.geometry().topLeft(), place);
        }
    }));
}

void InfoWindowsTest::buttonIsTheOnlyFocusTarget_data() {
    addControlRows(
        [](const ControlDesign& control) { return control.kind == ControlKind::PushButton; });
}

void InfoWindowsTest::buttonIsTheOnlyFocusTarget() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        QWidget* focusTarget = shown.findChild<QWidget*>(control);
        QVERIFY(focusTarget != nullptr);
        // Nothing in the test sets the focus, so the button must have received it from the opening
        // itself. Since every push button has its own row, a second one in the same window would
        // make a row fail here.
        QCOMPARE(QApplication::focusWidget(), focusTarget);
        for (const QWidget* child : shown.findChildren<QWidget*>()) {
            if (child != focusTarget && !child->objectName().isEmpty()) {
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
            }
        }
        // Tab has nowhere else to go.
        QTest::keyClick(focusTarget, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focusTarget);
    }));
}

void InfoWindowsTest::unloadingClosesTheWindow_data() {
    QTest::addColumn<QString>("window");
    // Acts on the active window; the window is unloaded afterwards or the watchdog fails it.
    QTest::addColumn<WindowAction>("action");

    // The inner lambda runs only later, in the test function, when this function has returned. It
    // keeps a copy of the pointer, which stays valid because the callers pass string literals.
    const auto click = [](const char* button) {
        return WindowAction{[button](QWidget& window) {
            auto* pushButton = window.findChild<QPushButton*>(button);
            QVERIFY(pushButton != nullptr);
            QTest::mouseClick(pushButton, Qt::LeftButton);
        }};
    };
    // Declared as WindowAction, not auto, because a value streamed into a row must have exactly
    // the type of its column.
    const WindowAction closeBox = [](QWidget& window) { window.close(); };
    // The key goes to the window itself, not to the focused button, so it closes the window only
    // by way of a default button. That is why comngsoon has no such row, nor one for Alt+O; its
    // own test below expects both to do nothing.
    const WindowAction enterOnWindow = [](QWidget& window) {
        QTest::keyClick(&window, Qt::Key_Return);
    };
    const WindowAction enterOnFocus = [](QWidget&) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    };
    const WindowAction altO = [](QWidget& window) {
        QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    };

    QTest::newRow("convabout OK") << "convabout" << click("ok");
    QTest::newRow("convabout close box") << "convabout" << closeBox;
    QTest::newRow("convabout Enter in window") << "convabout" << enterOnWindow;
    QTest::newRow("convabout keypad Enter on focus") << "convabout" << enterOnFocus;
    QTest::newRow("convabout Alt+O") << "convabout" << altO;
    QTest::newRow("comngsoon OK") << "comngsoon" << click("Command1");
    QTest::newRow("comngsoon keypad Enter on focus") << "comngsoon" << enterOnFocus;
    QTest::newRow("comngsoon close box") << "comngsoon" << closeBox;
}

void InfoWindowsTest::unloadingClosesTheWindow() {
    QFETCH(QString, window);
    QFETCH(WindowAction, action);
    // Becomes null when the widget is destroyed, which tells a deleted window from a hidden one.
    // The reference given to the lambda must not be used once runModal has returned.
    QPointer<QWidget> shown;
    QVERIFY(windows().runModal(window, [&](QWidget& active) {
        shown = &active;
        action(active);
    }));
    // Unloading discards the window's widgets, not just hides them.
    QTRY_VERIFY(shown.isNull());
    // tarvelo has to outlive the windows opened over it: closing one of them must not unload it.
    QVERIFY(windows().runtime().loadedWindow("tarvelo") != nullptr);
}

// Command1 is no default button: Enter that reaches the window itself presses nothing, and
// Escape and Alt+O do nothing; Return on the focused button presses it, as Space does.
void InfoWindowsTest::enterPressesOnlyTheFocusedButtonInComingSoon() {
    QPointer<QWidget> shown;
    // runModal, unlike inspect, does not close the window itself. The keys that must do nothing
    // therefore come first and the one that unloads it last; a check failing in between leaves the
    // window up until the watchdog closes it after 15 seconds.
    QVERIFY(windows().runModal("comngsoon", [&](QWidget& window) {
        shown = &window;
        auto* button = window.findChild<QPushButton*>("Command1");
        QTest::keyClick(&window, Qt::Key_Enter);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
        // Lets anything the keys have queued take effect, so that a close still pending is noticed
        // by the next check.
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
        QVERIFY(!button->isDefault());
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
    }));
    QTRY_VERIFY(shown.isNull());
}

void InfoWindowsTest::reopeningShowsTheSameContent_data() {
    addInfoWindowRows();
}

void InfoWindowsTest::reopeningShowsTheSameContent() {
    QFETCH(QString, window);
    QStringList first;
    QRect firstGeometry;
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        first = visibleContent(shown);
        firstGeometry = shown.geometry();
    }));
    // Two empty lists would compare equal, and the reopenings below would then prove nothing.
    QVERIFY(!first.isEmpty());
    for (int opening = 2; opening <= 3; ++opening) {
        QVERIFY(windows().inspect(window, [&](QWidget& shown) {
            QCOMPARE(visibleContent(shown), first);
            // Position and size are compared for convabout only; comngsoon is held just to its
            // content.
            if (window == "convabout") {
                QCOMPARE(shown.geometry(), firstGeometry);
            }
        }));
    }
}

void InfoWindowsTest::windowIconIsItsPicture_data() {
    addInfoWindowRows();
}

void InfoWindowsTest::windowIconIsItsPicture() {
    QFETCH(QString, window);
    const Picture* picture = designOf(window.toStdString()).icon;
    QVERIFY(picture != nullptr);
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        const QIcon icon = shown.windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Checked before drawing, because QIcon scales a larger pixmap down when the requested
        // size is absent.
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
        // Images of different formats never compare equal, so both sides are brought to ARGB32,
        // which also keeps transparency in the comparison.
        const auto drawn = [&icon](int side) {
            return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(drawn(32), QImage(picture->image32).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(drawn(16), QImage(picture->image16).convertToFormat(QImage::Format_ARGB32));
    }));
}

void InfoWindowsTest::imagesShowTheirPictureAtNaturalSize_data() {
    addControlRows([](const ControlDesign& control) { return control.kind == ControlKind::Image; });
}

void InfoWindowsTest::imagesShowTheirPictureAtNaturalSize() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const Picture* picture = controlOf(window.toStdString(), control.toStdString()).picture;
    QVERIFY(picture != nullptr);
    QVERIFY(windows().inspect(window, [&](QWidget& shown) {
        const auto* label = shown.findChild<QLabel*>(control);
        QVERIFY(label != nullptr);
        // pixmap() returns the unscaled picture even when the label stretches it, so the size
        // check below could not detect scaling.
        QVERIFY(!label->hasScaledContents());
        const QPixmap pixmap = label->pixmap();
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(picture->image32).convertToFormat(QImage::Format_ARGB32));
    }));
}

void InfoWindowsTest::picturesAreSixteenColourIcons_data() {
    QTest::addColumn<const Picture*>("picture");
    // Whether the corners are ground that the window shows through.
    QTest::addColumn<bool>("transparentGround");

    QTest::newRow("rulersIcon") << &tarvelo::windows::rulersIcon << false;
    QTest::newRow("aboutIcon") << &tarvelo::windows::aboutIcon << true;
    QTest::newRow("comingSoonIcon") << &tarvelo::windows::comingSoonIcon << true;
    QTest::newRow("unitedStatesPicture") << &tarvelo::windows::unitedStatesPicture << true;
    QTest::newRow("greatBritainPicture") << &tarvelo::windows::greatBritainPicture << true;
}

void InfoWindowsTest::picturesAreSixteenColourIcons() {
    QFETCH(const Picture*, picture);
    QFETCH(bool, transparentGround);
    // The classic desktop palette; anything else would not survive a 16-colour display.
    static const QSet<QRgb> palette{
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
        qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
        qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80),
        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0xFF, 0xFF),
    };
    const std::pair<const char* const*, int> images[] = {{picture->image32, 32},
                                                         {picture->image16, 16}};
    for (const auto& [xpm, side] : images) {
        const QImage image = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
        // Must precede the loops, which use `side` as their bound. XPM data that cannot be read
        // gives a null image of size 0 by 0 and stops here.
        QCOMPARE(image.size(), QSize(side, side));
        QSet<QRgb> colours;
        int opaque = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    continue;
                }
                // A pixel is either fully transparent, and skipped above, or fully opaque. The
                // palette's qRgb values carry alpha 255, so a half-transparent pixel could not
                // match them anyway; this check names the cause.
                QCOMPARE(qAlpha(pixel), 255);
                QVERIFY2(palette.contains(pixel), qPrintable(QString::number(pixel, 16)));
                colours.insert(pixel);
                ++opaque;
            }
        }
        QVERIFY(colours.size() >= 2);
        // Something is drawn, and the ground is opaque or shows through as the design says.
        QVERIFY(opaque > side * side / 4);
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
            // All four corners must agree with the flag, so a picture with only some of them
            // transparent fails whichever value its row gives.
            QCOMPARE(qAlpha(image.pixel(corner)) == 0, transparentGround);
        }
    }
}

TARVELO_WINDOW_TEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
