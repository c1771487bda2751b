#include "captioned_frame.h"

#include <algorithm>

#include <QEvent>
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

// Finds the style's top line by drawing the frame off screen: the rows from the top that stay
// transparent, then the rows down to where the inside's colour begins. The style API does not
// tell: subControlRect(CC_GroupBox, SC_GroupBoxFrame) is where the whole group box's frame goes,
// not where PE_FrameGroupBox draws within the rectangle it is given (Fusion answers the top and
// draws a caption's height lower; windows answers half a caption lower and draws at the top), and
// no metric gives the line's thickness. A strip of the frame's full height is enough: only its
// middle column is read, and the styles draw the top line alike all along, away from the corners.
GroupBoxTopLine probeTopLine(const QStyle& style, QStyleOptionFrame frame, const QWidget* widget) {
    if (frame.rect.isEmpty()) {
        return {};
    }
    // Wide enough for the rounded corners and the border pictures (Fusion's has 6-pixel margins);
    // drawing the whole width cost most of the probe, which the first paint waits for.
    constexpr int probeWidth = 64;
    frame.rect =
        QRect(QPoint(0, 0), QSize(std::min(frame.rect.width(), probeWidth), frame.rect.height()));
    QImage probe(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, widget);
    }
    const int column = probe.width() / 2;
    const QRgb inside = probe.pixel(column, probe.height() / 2);
    GroupBoxTopLine line;
    while (line.offset < probe.height() && qAlpha(probe.pixel(column, line.offset)) == 0) {
        ++line.offset;
    }
    if (line.offset == probe.height()) {
        return {};
    }
    while (line.offset + line.thickness < probe.height() / 2 &&
           probe.pixel(column, line.offset + line.thickness) != inside) {
        ++line.thickness;
    }
    return line;
}

}  // namespace

CaptionedFrame::CaptionedFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {}

void CaptionedFrame::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
            measured_.reset();
            break;
        default:
            break;
    }
    QGroupBox::changeEvent(event);
}

GroupBoxTopLine CaptionedFrame::topLine(const QStyleOptionFrame& frame) {
    const TopLineInputs inputs{.style = style(),
                               .font = font(),
                               .devicePixelRatio = devicePixelRatio(),
                               .size = frame.rect.size(),
                               .titled = !title().isEmpty()};
    if (!measured_ || !(measured_->inputs == inputs)) {
        measured_ = MeasuredTopLine{.inputs = inputs, .line = probeTopLine(*style(), frame, this)};
    }
    return measured_->line;
}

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

void CaptionedFrame::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption = title().isEmpty() ? QRect{} : captionRect(option);
    // The top border line runs through the middle of the caption.
    const int lineTop = title().isEmpty() ? 0 : caption.center().y();

    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = rect().adjusted(0, lineTop, 0, 0);
    const GroupBoxTopLine line = topLine(frame);
    frame.rect.adjust(0, -line.offset, 0, 0);

    QPainter painter(this);
    painter.save();
    if (!caption.isNull()) {
        // The line breaks off around the caption; the inside goes on under it.
        const QRect gap{caption.left() - captionGap, 0, caption.width() + 2 * captionGap,
                        lineTop + line.thickness};
        painter.setClipRegion(QRegion(rect()) - gap);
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
