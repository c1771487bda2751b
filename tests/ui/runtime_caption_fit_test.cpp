// No caption is clipped at the running font: the runtime grows the whole twips grid by one
// factor until every caption fits its control. Checked over the program's own windows and over
// designs made to need the growth.
#include <array>
#include <memory>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <tarvelo/ui/runtime.h>
#include <tarvelo/windows/window_catalog.h>

#include "runtime_test_designs.h"
#include "window_test_support.h"

using namespace tarvelo::test;

namespace {

// What each kind of control needs to show its caption whole, measured from the font and the
// style here rather than taken from the runtime.
QString captionProblem(const ControlDesign& control, const QWidget& widget) {
    // The metrics come from the widget itself, so a font set by a style sheet counts here just as
    // it does on the screen.
    const QFontMetrics metrics = widget.fontMetrics();
    const QString caption =
        QString::fromUtf8(control.caption.data(), static_cast<qsizetype>(control.caption.size()));
    const QSize size = widget.size();
    QSize needed;
    switch (control.kind) {
        case ControlKind::Label:
            // A label without text has nothing to clip, whatever its size.
            if (caption.isEmpty()) {
                return {};
            }
            // A wrapped caption is laid out at the width the label has now, in a box so tall that
            // height sets no limit. The number of lines then decides the height, and the width is
            // exceeded just where a single word is wider than the label. An unwrapped caption is
            // measured as one line.
            needed = control.wordWrap ? metrics
                                            .boundingRect(QRect(0, 0, size.width(), 100'000),
                                                          Qt::TextWordWrap, caption)
                                            .size()
                                      : metrics.size(Qt::TextSingleLine, caption);
            break;
        case ControlKind::PushButton:
            // The button's size hint takes in the margins the style puts around the text, which
            // the font metrics alone would leave out.
            needed = widget.sizeHint();
            break;
        case ControlKind::OptionButton: {
            QStyleOptionButton option;
            // The style answers for a given widget, so the option has to carry this widget's state
            // before the pixel metrics are asked for.
            option.initFrom(&widget);
            const QStyle* style = widget.style();
            const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option);
            const int spacing = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option);
            // The mnemonic flag keeps the ampersand out of the width: "&Low" is measured as "Low",
            // the way the button draws it.
            const QSize text = metrics.size(Qt::TextShowMnemonic, caption);
            // Indicator and text stand side by side, so their widths add up, while the taller of
            // the two sets the height.
            needed = {indicator + spacing + text.width(),
                      std::max(style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option),
                               text.height())};
            break;
        }
        case ControlKind::Frame:
            // A frame answers for its caption line alone. The controls inside it are entries of
            // the design themselves and are measured in their own turn.
            needed = {metrics.horizontalAdvance(caption), metrics.height()};
            break;
        case ControlKind::TextField:
            // The needed width of 0 fits any field, so a text field is judged by its height alone:
            // its text is typed in and can scroll.
            needed = {0, metrics.height() + 2};
            break;
        // These kinds show no caption. They still go through the container check in problemsIn.
        case ControlKind::Image:
        case ControlKind::Line:
            return {};
    }
    // Both directions must fit, and an exact fit passes. A control that needs 60 x 17 and has 60 x
    // 16 is reported.
    if (needed.width() <= size.width() && needed.height() <= size.height()) {
        return {};
    }
    return QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
        .arg(widget.objectName(), caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(size.width())
        .arg(size.height());
}

// Every problem in every window of `windows`, each window loaded by the real runtime; also
// every control that sticks out of its container.
QStringList problemsIn(std::span<const WindowDefinition> windows, double* pixelsPerTwip) {
    // The scale is read before any window is shown, and the widgets are measured right after
    // showing, with no wait for a later layout. The runtime is local, so its windows do not
    // outlive this call and cleanup() can expect an empty screen.
    tarvelo::ui::Runtime runtime(windows);
    *pixelsPerTwip = runtime.pixelsPerTwip();
    QStringList problems;
    for (const WindowDefinition& definition : windows) {
        // Windows are shown and looked up by the name in their design, so a definition without a
        // design or a name cannot be checked here.
        if (definition.design == nullptr || definition.design->name.empty()) {
            continue;
        }
        const std::string name(definition.design->name);
        runtime.showFirstWindow(name);
        QWidget* window = runtime.loadedWindow(name);
        for (const ControlDesign& control : definition.design->controls) {
            // The widgets bear their design names as object names. The search goes through all
            // levels, so controls inside a frame are found too.
            const auto* widget = window->findChild<QWidget*>(QString::fromUtf8(
                control.name.data(), static_cast<qsizetype>(control.name.size())));
            // A missing widget is noted and the loop goes on, so that one run lists the problems
            // of the whole set.
            if (widget == nullptr) {
                problems << QStringLiteral("%1: no widget %2")
                                .arg(
                                    QString::fromStdString(name),
                                    QString::fromUtf8(control.name.data(),
                                                      static_cast<qsizetype>(control.name.size())));
                continue;
            }
            if (const QString problem = captionProblem(control, *widget); !problem.isEmpty()) {
                problems << QString::fromStdString(name) + ": " + problem;
            }
            // A widget's geometry is given in its parent's coordinates, which is why it is
            // compared with the parent's rect(), starting at 0,0. The parent may be a frame rather
            // than the window. Touching the edge still counts as inside.
            if (!widget->parentWidget()->rect().contains(widget->geometry())) {
                problems << QString::fromStdString(name) + ": " + widget->objectName() +
                                " sticks out of its container";
            }
        }
    }
    return problems;
}

// clang-format off
// A label far too narrow and an option too low for their captions, beside a roomy button.
constexpr std::array crampedControls{
    ControlDesign{.kind = ControlKind::Label, .name = "narrow", .caption = "A caption much too long for its box", .left = 120, .top = 120, .width = 600, .height = 255},
    ControlDesign{.kind = ControlKind::OptionButton, .name = "low", .caption = "Low", .left = 120, .top = 480, .width = 1500, .height = 120},
    ControlDesign{.kind = ControlKind::PushButton, .name = "roomy", .caption = "OK", .left = 120, .top = 720, .width = 3000, .height = 600},
};
// At 15 twips to a pixel the label has 40 x 17 pixels for 35 characters, and the option is 8
// pixels high.
constexpr WindowDesign crampedDesign{.name = "cramped", .caption = "Cramped", .width = 3600, .height = 1500, .controls = crampedControls};

// A word-wrapped label whose text needs more lines than its height holds.
constexpr std::array wrappedControls{
    ControlDesign{.kind = ControlKind::Label, .name = "wrapped", .caption = "Words that wrap onto several lines here", .left = 120, .top = 120, .width = 1500, .height = 255, .wordWrap = true},
};
// The label starts at 100 x 17 pixels. Growth helps it twice: it gets taller, and the wider box
// may need fewer lines.
constexpr WindowDesign wrappedDesign{.name = "wrapped", .caption = "Wrapped", .width = 3600, .height = 1500, .controls = wrappedControls};

// Everything with room to spare: no growth at all.
constexpr std::array roomyControls{
    ControlDesign{.kind = ControlKind::Label, .name = "roomylabel", .caption = "Hi", .left = 120, .top = 120, .width = 3000, .height = 600},
    ControlDesign{.kind = ControlKind::PushButton, .name = "roomybutton", .caption = "OK", .left = 120, .top = 900, .width = 3000, .height = 600},
};
// At 15 twips to a pixel this window is 240 x 120 pixels. It also joins the sets below as the
// window that needs no growth itself, so its size shows whether the scale of the whole set reached
// it.
constexpr WindowDesign roomyDesign{.name = "roomy", .caption = "Roomy", .width = 3600, .height = 1800, .controls = roomyControls};

// An option too low for its caption, beside captions that fill more of their width: it sets the
// scale, though it is not among the captions likeliest to.
constexpr std::array lowControls{
    ControlDesign{.kind = ControlKind::Label, .name = "ok1", .caption = "OK", .left = 120, .top = 120, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok2", .caption = "OK", .left = 840, .top = 120, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok3", .caption = "OK", .left = 1560, .top = 120, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok4", .caption = "OK", .left = 2280, .top = 120, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok5", .caption = "OK", .left = 120, .top = 840, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok6", .caption = "OK", .left = 840, .top = 840, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok7", .caption = "OK", .left = 1560, .top = 840, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::Label, .name = "ok8", .caption = "OK", .left = 2280, .top = 840, .width = 600, .height = 600},
    ControlDesign{.kind = ControlKind::OptionButton, .name = "low", .caption = "Low", .left = 120, .top = 1560, .width = 1500, .height = 60},
};
// The option is 100 x 4 pixels at 15 twips to a pixel, while each label has 40 x 40 for two
// letters. Height alone makes this window grow.
constexpr WindowDesign lowDesign{.name = "low", .caption = "Low", .width = 3600, .height = 1800, .controls = lowControls};

// The definitions point to the designs and do not copy them, so the designs have to live as long
// as these arrays.
constexpr std::array crampedWindows{WindowDefinition{.design = &crampedDesign, .handlers = {}},
                                    WindowDefinition{.design = &roomyDesign, .handlers = {}}};
constexpr std::array lowWindows{WindowDefinition{.design = &lowDesign, .handlers = {}},
                                WindowDefinition{.design = &roomyDesign, .handlers = {}}};
constexpr std::array wrappedWindows{WindowDefinition{.design = &wrappedDesign, .handlers = {}}};
constexpr std::array roomyWindows{WindowDefinition{.design = &roomyDesign, .handlers = {}}};
// clang-format on

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row. The runtimes are locals
    // of the tests and are gone by then.
    void cleanup() { QVERIFY(noWindowLeftVisible()); }

    void everyCaptionFitsInTheProgramsWindowsAtTheDefaultFont() {
        double pixelsPerTwip = 0;
        const QStringList problems = problemsIn(tarvelo::windows::windowCatalog(), &pixelsPerTwip);
        // Multiplying by 15 turns the value into a growth factor: 1/15 pixel per twip prints as 1,
        // and 0.08 as 1.2. It is logged before the checks, so a failed run shows it too.
        qInfo("program windows: %.5f pixels per twip, a scale of %.4f at font %s", pixelsPerTwip,
              pixelsPerTwip * 15.0, qPrintable(QApplication::font().toString()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The factor has a floor: captions with room to spare do not shrink the grid below 15
        // twips to a pixel.
        QVERIFY(pixelsPerTwip >= 1.0 / 15.0);
    }

    void everyCaptionFitsInTheTestDesigns() {
        double pixelsPerTwip = 0;
        const QStringList problems = problemsIn(testWindows, &pixelsPerTwip);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void tooSmallControlsGrowTheWholeGridByOneFactor() {
        double pixelsPerTwip = 0;
        const QStringList problems = problemsIn(crampedWindows, &pixelsPerTwip);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // More than double the usual scale is expected, since the long caption needs over 80
        // pixels where its label starts with 40.
        QVERIFY(pixelsPerTwip > 2.0 / 15.0);

        // Every window of the set grows alike, the roomy one too: proportions stay.
        tarvelo::ui::Runtime runtime(crampedWindows);
        // A second runtime over the same set must reach the same scale before it has shown
        // anything.
        QCOMPARE(runtime.pixelsPerTwip(), pixelsPerTwip);
        runtime.showFirstWindow("roomy");
        QWidget* roomy = runtime.loadedWindow("roomy");
        using tarvelo::test::twipsToPixels;
        // At 0.14 pixels per twip, for example, the window would be 504 x 252.
        QCOMPARE(roomy->size(),
                 QSize(twipsToPixels(3600, pixelsPerTwip), twipsToPixels(1800, pixelsPerTwip)));
        // The position must grow with the size, or the button would drift within the larger
        // window.
        QCOMPARE(roomy->findChild<QWidget*>("roomybutton")->geometry(),
                 twipsToPixels(120, 900, 3000, 600, pixelsPerTwip));
    }

    void theSelectionWindowIsDrawnAtItsFinalSize_data() {
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("default font") << QString();
        QTest::newRow("12 points") << "* { font-size: 12pt; }";
        QTest::newRow("20 points") << "* { font-size: 20pt; }";
        QTest::newRow("serif") << "* { font-family: 'DejaVu Serif'; }";
        QTest::newRow("monospace") << "* { font-family: 'DejaVu Sans Mono'; }";
        QTest::newRow("narrow") << "* { font-family: 'Liberation Sans Narrow'; }";
    }

    // The captions that set the scale are measured before the first window is drawn, so that it
    // is not laid out anew: in the default font the text fields' height, in larger or wider
    // fonts a converter's label.
    void theSelectionWindowIsDrawnAtItsFinalSize() {
        QFETCH(QString, styleSheet);
        // The style sheet has to be in place before the runtime is built, so that its measurements
        // use the row's font.
        qApp->setStyleSheet(styleSheet);
        tarvelo::ui::Runtime runtime(tarvelo::windows::windowCatalog());
        runtime.showFirstWindow("tarvelo");
        QWidget* selection = runtime.loadedWindow("tarvelo");
        // This size is taken before the event loop runs. The wait for exposure then handles
        // pending events, and the scale is asked for as well, so a late layout would show as a
        // difference in the comparison below.
        const QSize first = selection->size();
        QVERIFY(QTest::qWaitForWindowExposed(selection));
        qInfo("scale %.4f", runtime.pixelsPerTwip() * 15.0);
        QCOMPARE(selection->size(), first);
        selection->close();
        qApp->setStyleSheet({});
    }

    void theFirstWindowIsLaidOutAnewWhenAnotherWindowSetsTheScale() {
        double pixelsPerTwip = 0;
        // This first pass supplies the settled scale that the second runtime is compared with.
        QVERIFY(problemsIn(lowWindows, &pixelsPerTwip).isEmpty());
        QVERIFY(pixelsPerTwip > 1.0 / 15);

        // The roomy window is drawn first at its own fit, before the low option is measured;
        // then the whole set's scale reaches it.
        tarvelo::ui::Runtime runtime(lowWindows);
        runtime.showFirstWindow("roomy");
        QWidget* roomy = runtime.loadedWindow("roomy");
        // The button is looked up before the new layout and checked after it through the same
        // pointer, so the layout must move the existing widgets and not replace them.
        QWidget* button = roomy->findChild<QWidget*>("roomybutton");
        using tarvelo::test::twipsToPixels;
        QCOMPARE(roomy->size(),
                 QSize(twipsToPixels(3600, 1.0 / 15), twipsToPixels(1800, 1.0 / 15)));
        const QSize settled{twipsToPixels(3600, pixelsPerTwip), twipsToPixels(1800, pixelsPerTwip)};
        // The new scale arrives through the event loop, so the comparison is retried while events
        // run. If the option needed 16 pixels instead of its 4, the window would go from 240 x 120
        // to 960 x 480.
        QTRY_COMPARE(roomy->size(), settled);
        // The window has a fixed size, so both limits must move with it; an old maximum would hold
        // it at its first size.
        QCOMPARE(roomy->minimumSize(), settled);
        QCOMPARE(roomy->maximumSize(), settled);
        QCOMPARE(button->geometry(), twipsToPixels(120, 900, 3000, 600, pixelsPerTwip));
        QCOMPARE(runtime.pixelsPerTwip(), pixelsPerTwip);
        roomy->close();
    }

    void wrappedLabelsGrowUntilTheirLinesFit() {
        double pixelsPerTwip = 0;
        const QStringList problems = problemsIn(wrappedWindows, &pixelsPerTwip);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The set holds a single label, so growth here can come from nothing but its wrapped
        // lines.
        QVERIFY(pixelsPerTwip > 1.0 / 15.0);
    }

    void roomyDesignsKeepFifteenTwipsToAPixel() {
        tarvelo::ui::Runtime runtime(roomyWindows);
        // With no caption asking for more, the scale stays at its floor, and the 3000 twips of the
        // button make 200 pixels.
        QCOMPARE(runtime.pixelsPerTwip(), 1.0 / 15.0);
    }
};

TARVELO_WINDOW_TEST_MAIN(CaptionFitTest)
#include "runtime_caption_fit_test.moc"
