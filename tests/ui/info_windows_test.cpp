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
#include <QTimer>
#include <QtTest>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/windows/window_catalog.h>
#include <window_test_support.h>

#include "pictures/pictures.h"

namespace {

using tarvelo::ui::Picture;
using tarvelo::ui::Runtime;

// Something done to an open window, as a column of a test table.
using WindowAction = std::function<void(QWidget&)>;

// How long a window may stay open before the test closes it: an unload that never happens
// fails the test instead of hanging it.
constexpr int watchdogMilliseconds = 5000;

std::string_view toView(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// What the user sees of one window: each named control's text, in child order.
QStringList visibleContent(const QWidget& window) {
    QStringList content;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->objectName().isEmpty()) {
            continue;
        }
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

Q_DECLARE_METATYPE(const tarvelo::ui::Picture*)
Q_DECLARE_METATYPE(WindowAction)

class InfoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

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

private:
    // Opens the window modally, runs `whileOpen` inside its modal loop once it is active, and
    // returns when the window has been unloaded.
    void runModal(const QString& windowName, const WindowAction& whileOpen);
    // Opens the window, hands it to `inspect`, and closes it again by its close box.
    void inspect(const QString& windowName, const WindowAction& look);
    // The control's rectangle in pixels: its twips edges scaled and rounded.
    QRect expectedRect(int left, int top, int width, int height) const;

    std::unique_ptr<Runtime> runtime_;
    // The selection window stays loaded underneath, as in the program, so that unloading an
    // information window never unloads the last window.
};

void InfoWindowsTest::initTestCase() {
    runtime_ = std::make_unique<Runtime>(tarvelo::windows::windowCatalog());
    runtime_->showFirstWindow("tarvelo");
    QVERIFY(runtime_->loadedWindow("tarvelo") != nullptr);
}

void InfoWindowsTest::cleanupTestCase() {
    runtime_.reset();
}

void InfoWindowsTest::runModal(const QString& windowName, const WindowAction& whileOpen) {
    const QByteArray name = windowName.toUtf8();
    bool ran = false;
    tarvelo::test::whenShown([&](QWidget& window) {
        QCOMPARE(window.objectName(), windowName);
        QVERIFY(runtime_->loadedWindow(toView(name)) == &window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ran = true;
        whileOpen(window);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    connect(&watchdog, &QTimer::timeout, this, [&] {
        timedOut = true;
        if (QWidget* window = runtime_->loadedWindow(toView(name))) {
            window->close();
        }
    });
    watchdog.start(watchdogMilliseconds);
    runtime_->showModal(toView(name));
    watchdog.stop();
    QVERIFY(ran);
    QVERIFY2(!timedOut, "the window stayed open");
    QVERIFY(runtime_->loadedWindow(toView(name)) == nullptr);
}

void InfoWindowsTest::inspect(const QString& windowName, const WindowAction& look) {
    runModal(windowName, [&](QWidget& window) {
        look(window);
        window.close();
    });
}

QRect InfoWindowsTest::expectedRect(int left, int top, int width, int height) const {
    const double scale = runtime_->pixelsPerTwip();
    const auto pixels = [scale](int twips) {
        return static_cast<int>(std::lround(static_cast<double>(twips) * scale));
    };
    return QRect{QPoint{pixels(left), pixels(top)},
                 QPoint{pixels(left + width) - 1, pixels(top + height) - 1}};
}

void InfoWindowsTest::controlsHaveTheirKindAndCaption_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");

    QTest::newRow("convabout ok") << "convabout"
                                  << "ok"
                                  << "QPushButton"
                                  << "&OK";
    QTest::newRow("convabout Line1") << "convabout"
                                     << "Line1"
                                     << "QFrame"
                                     << "";
    QTest::newRow("comngsoon Label1") << "comngsoon"
                                      << "Label1"
                                      << "QLabel"
                                      << "Coming Soon:";
    QTest::newRow("comngsoon Label3") << "comngsoon"
                                      << "Label3"
                                      << "QLabel"
                                      << "American Units to British Unit Conversion.";
    QTest::newRow("comngsoon Label4") << "comngsoon"
                                      << "Label4"
                                      << "QLabel"
                                      << "Increased conversion accuracy.";
    QTest::newRow("comngsoon Command1") << "comngsoon"
                                        << "Command1"
                                        << "QPushButton"
                                        << "OK";
    QTest::newRow("comngsoon Image1") << "comngsoon"
                                      << "Image1"
                                      << "QLabel"
                                      << "";
    QTest::newRow("comngsoon Image2") << "comngsoon"
                                      << "Image2"
                                      << "QLabel"
                                      << "";
}

void InfoWindowsTest::controlsHaveTheirKindAndCaption() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    inspect(window, [&](QWidget& shown) {
        QCOMPARE(shown.objectName(), window);
        const auto* widget = shown.findChild<QWidget*>(control);
        QVERIFY2(widget != nullptr, qPrintable(control));
        QVERIFY2(widget->inherits(kind.toLatin1().constData()), widget->metaObject()->className());
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            QCOMPARE(label->text(), caption);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), caption);
            QVERIFY(!button->isDefault() || window == "convabout");
        }
    });
}

void InfoWindowsTest::aboutNamesProgramAndVersion() {
    inspect("convabout", [](QWidget& window) {
        QCOMPARE(window.windowTitle(), QString("About"));
        const auto* label = window.findChild<QLabel*>("Label1");
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString("Tarvelo version 1.01.0005"));
        QVERIFY(label->wordWrap());
        const auto* ok = window.findChild<QPushButton*>("ok");
        QVERIFY(ok != nullptr);
        QVERIFY(ok->isDefault());
    });
}

void InfoWindowsTest::lineIsAHorizontalRuleAcrossTheWindow() {
    inspect("convabout", [this](QWidget& window) {
        const auto* line = window.findChild<QFrame*>("Line1");
        QVERIFY(line != nullptr);
        QCOMPARE(line->frameShape(), QFrame::HLine);
        const QRect expected = expectedRect(0, 1560, 5400, 0);
        QCOMPARE(line->x(), 0);
        QCOMPARE(line->width(), window.width());
        // Some pixels tall, centred on its twips row; between the label and the button.
        QVERIFY(std::abs(line->geometry().center().y() - expected.top()) <= 1);
        QVERIFY(line->geometry().bottom() < window.findChild<QWidget*>("ok")->y());
        QVERIFY(line->geometry().top() > window.findChild<QWidget*>("Label1")->geometry().bottom());
    });
}

void InfoWindowsTest::controlsSitAtTheirTwipsGeometry_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("convabout Label1") << "convabout"
                                      << "Label1" << QRect(960, 720, 3495, 375);
    QTest::newRow("convabout ok") << "convabout"
                                  << "ok" << QRect(1560, 1680, 2175, 495);
    QTest::newRow("comngsoon Label1") << "comngsoon"
                                      << "Label1" << QRect(240, 120, 1095, 255);
    QTest::newRow("comngsoon Label3") << "comngsoon"
                                      << "Label3" << QRect(720, 480, 3015, 255);
    QTest::newRow("comngsoon Label4") << "comngsoon"
                                      << "Label4" << QRect(720, 960, 2295, 255);
    QTest::newRow("comngsoon Command1") << "comngsoon"
                                        << "Command1" << QRect(1440, 1680, 1335, 375);
    QTest::newRow("comngsoon Image1") << "comngsoon"
                                      << "Image1" << QRect(120, 360, 480, 480);
    QTest::newRow("comngsoon Image2") << "comngsoon"
                                      << "Image2" << QRect(3720, 360, 480, 480);
}

void InfoWindowsTest::controlsSitAtTheirTwipsGeometry() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    const QRect expected = expectedRect(twips.x(), twips.y(), twips.width(), twips.height());
    inspect(window, [&](QWidget& shown) {
        const auto* widget = shown.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // Measured from the client area, which is the whole window when there is no menu bar.
        const QRect actual{widget->mapTo(&shown, QPoint{0, 0}), widget->size()};
        QCOMPARE(actual, expected);
        QVERIFY(shown.rect().contains(actual));
    });
}

void InfoWindowsTest::windowHasItsClientSizeAndPlacement_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("twips");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("placement");

    QTest::newRow("convabout") << "convabout" << QSize(5400, 2310) << true << QPoint(1545, 1500);
    QTest::newRow("comngsoon") << "comngsoon" << QSize(4305, 2145) << false << QPoint();
}

void InfoWindowsTest::windowHasItsClientSizeAndPlacement() {
    QFETCH(QString, window);
    QFETCH(QSize, twips);
    QFETCH(bool, placed);
    QFETCH(QPoint, placement);
    const QRect size = expectedRect(0, 0, twips.width(), twips.height());
    const QRect place = expectedRect(placement.x(), placement.y(), 0, 0);
    inspect(window, [&](QWidget& shown) {
        QCOMPARE(shown.size(), size.size());
        // Fixed single border: the window cannot be resized, minimised or maximised.
        QCOMPARE(shown.minimumSize(), shown.maximumSize());
        QVERIFY(!(shown.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(shown.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(shown.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(shown.isModal());
        if (placed) {
            QCOMPARE(shown.geometry().topLeft(), place.topLeft());
        }
    });
}

void InfoWindowsTest::buttonIsTheOnlyFocusTarget_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");

    QTest::newRow("convabout") << "convabout"
                               << "ok";
    QTest::newRow("comngsoon") << "comngsoon"
                               << "Command1";
}

void InfoWindowsTest::buttonIsTheOnlyFocusTarget() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    inspect(window, [&](QWidget& shown) {
        QWidget* focusTarget = shown.findChild<QWidget*>(button);
        QVERIFY(focusTarget != nullptr);
        QCOMPARE(QApplication::focusWidget(), focusTarget);
        for (const QWidget* child : shown.findChildren<QWidget*>()) {
            if (child != focusTarget && !child->objectName().isEmpty()) {
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
            }
        }
        // Tab has nowhere else to go.
        QTest::keyClick(focusTarget, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focusTarget);
    });
}

void InfoWindowsTest::unloadingClosesTheWindow_data() {
    QTest::addColumn<QString>("window");
    // Acts on the active window; the window is unloaded afterwards or the watchdog fails it.
    QTest::addColumn<WindowAction>("action");

    const auto click = [](const char* button) {
        return WindowAction{[button](QWidget& window) {
            auto* pushButton = window.findChild<QPushButton*>(button);
            QVERIFY(pushButton != nullptr);
            QTest::mouseClick(pushButton, Qt::LeftButton);
        }};
    };
    const WindowAction closeBox = [](QWidget& window) { window.close(); };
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
    QPointer<QWidget> shown;
    runModal(window, [&](QWidget& active) {
        shown = &active;
        action(active);
    });
    // Unloading discards the window's widgets, not just hides them.
    QTRY_VERIFY(shown.isNull());
    QVERIFY(runtime_->loadedWindow("tarvelo") != nullptr);
}

// Command1 is no default button: Enter that reaches the window itself presses nothing, and
// Escape and Alt+O do nothing; Return on the focused button presses it, as Space does.
void InfoWindowsTest::enterPressesOnlyTheFocusedButtonInComingSoon() {
    QPointer<QWidget> shown;
    runModal("comngsoon", [&](QWidget& window) {
        shown = &window;
        auto* button = window.findChild<QPushButton*>("Command1");
        QTest::keyClick(&window, Qt::Key_Enter);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
        QVERIFY(!button->isDefault());
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
    });
    QTRY_VERIFY(shown.isNull());
}

void InfoWindowsTest::reopeningShowsTheSameContent_data() {
    QTest::addColumn<QString>("window");

    QTest::newRow("convabout") << "convabout";
    QTest::newRow("comngsoon") << "comngsoon";
}

void InfoWindowsTest::reopeningShowsTheSameContent() {
    QFETCH(QString, window);
    QStringList first;
    QRect firstGeometry;
    inspect(window, [&](QWidget& shown) {
        first = visibleContent(shown);
        firstGeometry = shown.geometry();
    });
    QVERIFY(!first.isEmpty());
    for (int opening = 2; opening <= 3; ++opening) {
        inspect(window, [&](QWidget& shown) {
            QCOMPARE(visibleContent(shown), first);
            if (window == "convabout") {
                QCOMPARE(shown.geometry(), firstGeometry);
            }
        });
    }
}

void InfoWindowsTest::windowIconIsItsPicture_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<const Picture*>("picture");

    QTest::newRow("convabout") << "convabout" << &tarvelo::windows::aboutIcon;
    QTest::newRow("comngsoon") << "comngsoon" << &tarvelo::windows::comingSoonIcon;
}

void InfoWindowsTest::windowIconIsItsPicture() {
    QFETCH(QString, window);
    QFETCH(const Picture*, picture);
    inspect(window, [&](QWidget& shown) {
        const QIcon icon = shown.windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
        const auto drawn = [&icon](int side) {
            return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(drawn(32), QImage(picture->image32).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(drawn(16), QImage(picture->image16).convertToFormat(QImage::Format_ARGB32));
    });
}

void InfoWindowsTest::imagesShowTheirPictureAtNaturalSize_data() {
    QTest::addColumn<QString>("image");
    QTest::addColumn<const Picture*>("picture");

    QTest::newRow("Image1") << "Image1" << &tarvelo::windows::unitedStatesPicture;
    QTest::newRow("Image2") << "Image2" << &tarvelo::windows::greatBritainPicture;
}

void InfoWindowsTest::imagesShowTheirPictureAtNaturalSize() {
    QFETCH(QString, image);
    QFETCH(const Picture*, picture);
    inspect("comngsoon", [&](QWidget& window) {
        const auto* label = window.findChild<QLabel*>(image);
        QVERIFY(label != nullptr);
        QVERIFY(!label->hasScaledContents());
        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(picture->image32).convertToFormat(QImage::Format_ARGB32));
    });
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
        QCOMPARE(image.size(), QSize(side, side));
        QSet<QRgb> colours;
        int opaque = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    continue;
                }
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
            QCOMPARE(qAlpha(image.pixel(corner)) == 0, transparentGround);
        }
    }
}

TARVELO_WINDOW_TEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
