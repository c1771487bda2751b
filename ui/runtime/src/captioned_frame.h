// A frame that draws its caption on its top border line, as a classic group box does: the line
// runs through the middle of the caption and breaks off around it. The designs measure a frame's
// options from its top-left corner, and a style such as Fusion puts the border a caption's height
// lower, under the caption, where the top options would cross it. The frame's line, colours and
// font stay the style's own.
#pragma once

#include <QGroupBox>
#include <QRect>

class QPaintEvent;
class QStyleOptionGroupBox;

namespace tarvelo::ui {

class CaptionedFrame : public QGroupBox {
public:
    CaptionedFrame(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the caption is drawn, in the frame's own coordinates: at the very top, where the style
    // puts it across but at least a few pixels in from the frame's edge.
    QRect captionRect(const QStyleOptionGroupBox& option) const;
};

}  // namespace tarvelo::ui
