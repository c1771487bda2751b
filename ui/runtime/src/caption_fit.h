// How far the twips grid must grow so that no caption is clipped at the running font: the
// designs were drawn for a smaller toolkit font than Qt's default on most desktops.
#pragma once

#include <span>
#include <string_view>

#include <QSize>
#include <QWidget>

#include <tarvelo/ui/window_operations.h>

namespace tarvelo::ui {

// The room in pixels that the text of `widget`, built for `control`, needs when the control is
// `width` pixels wide (only word-wrapped labels depend on the width). Empty for controls that
// show no text of their own.
QSize captionRoom(const ControlDesign& control, const QWidget& widget, int width);

bool captionFits(const ControlDesign& control, const QWidget& widget, QSize size);

// The smallest factor, at least 1, by which every position and size of every design must be
// multiplied so that every caption fits its control.
double captionFitFactor(std::span<const WindowDefinition> windows);

// The same over the controls of the window named `first`, the text fields of every design
// (their room takes no shaping of text; in the default font their height sets the factor) and
// the other windows' captions likeliest to need the most room: what the first window needs
// before it is drawn, without shaping every other caption. Where it falls short of
// captionFitFactor, the windows are laid out anew once the first is drawn.
double firstWindowFitFactor(std::span<const WindowDefinition> windows, std::string_view first);

}  // namespace tarvelo::ui
