#include "captioned_frame.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace tarvelo::ui {

namespace {

// Room between the caption and the ends of the broken-off line, in pixels.
constexpr int captionGap = 2;
// How far in from the frame's left edge the caption starts at least, so that the line has a
// piece before the caption as a classic group box's has.
constexpr int captionIndent = 8;

// How far below the top of its rectangle the style draws a group box's top line: Fusion, for
// one, leaves room for a title inside the rectangle. Found by drawing the frame off screen.
int drawnLineOffset(const QStyle& style, QStyleOptionFrame frame, const QWidget* widget) {
    frame.rect.moveTopLeft({0, 0});
    QImage probe(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, widget);
    }
    const int column = probe.width() / 2;
    for (int row = 0; row < probe.height(); ++row) {
        if (qAlpha(probe.pixel(column, row)) != 0) {
            return row;
        }
    }
    return 0;
}

}  // namespace

CaptionedFrame::CaptionedFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {}

QRect CaptionedFrame::captionRect(const QStyleOptionGroupBox& option) const {
    QRect caption =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    caption.moveTop(0);
    if (layoutDirection() == Qt::RightToLeft) {
        caption.moveRight(std::min(caption.right(), width() - 1 - captionIndent));
    } else {
        caption.moveLeft(std::max(caption.left(), captionIndent));
    }
    return caption;
}

QRect CaptionedFrame::captionRect() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return captionRect(option);
}

int CaptionedFrame::borderTop() const {
    return title().isEmpty() ? 0 : captionRect().center().y();
}

void CaptionedFrame::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption = title().isEmpty() ? QRect{} : captionRect(option);
    const int lineTop = title().isEmpty() ? 0 : caption.center().y();

    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = rect().adjusted(0, lineTop, 0, 0);
    const int offset = drawnLineOffset(*style(), frame, this);
    frame.rect.adjust(0, -offset, 0, 0);

    QPainter painter(this);
    painter.save();
    if (!caption.isNull()) {
        painter.setClipRegion(QRegion(rect()) - caption.adjusted(-captionGap, 0, captionGap, 0));
    }
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
    painter.restore();

    if (!caption.isNull()) {
        int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
            alignment |= Qt::TextHideMnemonic;
        }
        style()->drawItemText(&painter, caption, alignment, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }
}

}  // namespace tarvelo::ui
