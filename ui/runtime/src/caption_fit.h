// How far the twips grid must grow so that no caption is clipped at the running font: the
// designs were drawn for a smaller toolkit font than Qt's default on most desktops.
#pragma once

#include <span>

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

}  // namespace tarvelo::ui
