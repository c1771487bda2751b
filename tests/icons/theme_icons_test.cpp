// The desktop theme icons as the build writes them: every size present and square, opaque on the
// light-grey ground, yellow rulers with black marks; the 16 and 32 pixel files are the window
// icon's pixel pictures, and every rendering shows the same drawing as the 256 pixel one.
#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <QtTest>

#include "rulers.xpm"

namespace {

const QString iconFolder = QStringLiteral(TARVELO_THEME_ICON_FOLDER);
const QString iconName = QStringLiteral(TARVELO_APPLICATION_ID);

QImage themeIcon(int size) {
    // The pixel pictures keep the file names the icon writer gives them; install renames them.
    const QString file =
        size == 16 || size == 32
            ? QStringLiteral("%1/%2x%2/tarvelo.png").arg(iconFolder).arg(size)
            : QStringLiteral("%1/%2x%2/%3.png").arg(iconFolder).arg(size).arg(iconName);
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

bool isYellow(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 180 && qBlue(pixel) < 100;
}

// Black, or the dark grey that a black line narrower than a pixel becomes at the small sizes.
bool isDark(QRgb pixel) {
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// The mean difference of the colour channels, 0 to 255; the images are of one size.
double meanDifference(const QImage& first, const QImage& second) {
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * first.width() * first.height());
}

}  // namespace

class ThemeIconsTest : public QObject {
    Q_OBJECT

private slots:
    void scalableDrawingIsSquare() {
        QSvgRenderer renderer(QStringLiteral(TARVELO_SCALABLE_ICON));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, 256, 256));
    }

    void everySize_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%dx%d", size, size) << size;
        }
    }

    // Square, opaque, the ground in the corners, and a fair share of ruler yellow and of the black
    // outlines and tick marks.
    void everySize() {
        QFETCH(int, size);
        const QImage icon = themeIcon(size);
        QVERIFY2(!icon.isNull(), "the icon file is missing or not a picture");
        QCOMPARE(icon.size(), QSize(size, size));
        int yellow = 0;
        int dark = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(QStringLiteral("pixel %1,%2 is not "
                                                                         "opaque")
                                                              .arg(x)
                                                              .arg(y)));
                yellow += isYellow(pixel) ? 1 : 0;
                dark += isDark(pixel) ? 1 : 0;
            }
        }
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(size - 1, size - 1)}) {
            QCOMPARE(QColor(icon.pixel(corner)), QColor(0xc0, 0xc0, 0xc0));
        }
        const double pixels = size * size;
        QVERIFY2(yellow / pixels > 0.15, qPrintable(QString::number(yellow / pixels)));
        QVERIFY2(dark / pixels > 0.05, qPrintable(QString::number(dark / pixels)));
    }

    void pixelPicturesAreTheWindowIcon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QImage>("picture");
        QTest::addRow("16x16") << 16 << QImage(rulers16);
        QTest::addRow("32x32") << 32 << QImage(rulers32);
    }

    void pixelPicturesAreTheWindowIcon() {
        QFETCH(int, size);
        QFETCH(QImage, picture);
        QCOMPARE(themeIcon(size), picture.convertToFormat(QImage::Format_ARGB32));
    }

    void renderingsShowOneDrawing_data() {
        QTest::addColumn<int>("size");
        for (const int size : {24, 48, 64, 128}) {
            QTest::addRow("%dx%d", size, size) << size;
        }
    }

    // Each rendering against the 256 pixel one scaled down to its size: the same drawing, apart
    // from the softening of edges and tick marks that a rendering at that size gives.
    void renderingsShowOneDrawing() {
        QFETCH(int, size);
        const QImage largest =
            themeIcon(256).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(themeIcon(size), largest) < 12,
                 qPrintable(QString::number(meanDifference(themeIcon(size), largest))));
    }
};

QTEST_GUILESS_MAIN(ThemeIconsTest)
#include "theme_icons_test.moc"
