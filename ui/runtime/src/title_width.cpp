#include <tarvelo/ui/title_width.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

namespace tarvelo::ui {

namespace {

// What Qt's drawn title bars keep clear on each side of a centred title: on the right the close,
// maximise and minimise buttons with their spacing, on the left the border, the window icon and
// its spacing; the larger of the two, with room to spare.
constexpr int titleBarSideReserve = 96;

}  // namespace

int widthShowingTitle(const QFont& font, const QString& title) {
    // Qt's decorations draw the title in bold, at 14 pixels or at the application's font.
    QFont bold = font;
    bold.setBold(true);
    if (QFontInfo(bold).pixelSize() < 14) {
        bold.setPixelSize(14);
    }
    return QFontMetrics(bold).horizontalAdvance(title) + 2 * titleBarSideReserve;
}

}  // namespace tarvelo::ui
