// A frame that draws its caption on its top border line, as a classic group box does: the line
// runs through the middle of the caption and breaks off around it. The designs measure a frame's
// options from its top-left corner, and a style such as Fusion puts the border a caption's height
// lower, under the caption, where the top options would cross it. The frame's line, colours and
// font stay the style's own. Its accessible interface is AccessibleFrame (accessible_frame.h).
#pragma once

#include <optional>

#include <QFont>
#include <QGroupBox>
#include <QRect>
#include <QSize>

class QEvent;
class QPaintEvent;
class QStyle;
class QStyleOptionFrame;
class QStyleOptionGroupBox;

namespace tarvelo::ui {

// Where inside its rectangle a style draws a group box's top line: Fusion, for one, leaves room
// for a title above it.
struct GroupBoxTopLine {
    int offset = 0;     // rows from the rectangle's top to the line
    int thickness = 1;  // rows of the line, down to where the inside begins
};

class CaptionedFrame : public QGroupBox {
    Q_OBJECT

public:
    CaptionedFrame(const QString& caption, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the measure of the top line depends on; it is taken again when any of them changes.
    struct TopLineInputs {
        const QStyle* style = nullptr;
        QFont font;
        qreal devicePixelRatio = 1;
        QSize size;
        bool titled = false;

        bool operator==(const TopLineInputs&) const = default;
    };
    struct MeasuredTopLine {
        TopLineInputs inputs;
        GroupBoxTopLine line;
    };

    // The top line of `frame` as the style draws it, measured once for each set of inputs.
    GroupBoxTopLine topLine(const QStyleOptionFrame& frame);

    // Where the caption is drawn, in the frame's own coordinates: at the very top, where the style
    // puts it across but at least a few pixels in from the frame's edge.
    QRect captionRect(const QStyleOptionGroupBox& option) const;

    std::optional<MeasuredTopLine> measured_;
};

}  // namespace tarvelo::ui
