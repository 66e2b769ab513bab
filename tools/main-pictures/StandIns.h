#pragma once

#include <QPainter>

#include "WindowControls.h"

namespace pictures {

// Paints a rough stand-in for a control, to the size and in the colours it is built with.
// index varies the faders' knob positions.
void drawStandIn(QPainter& painter, const Control& c, bool tall, int index);

} // namespace pictures
