#pragma once

#include "ui/controls/Twips.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>

// Pixel geometry of the skinned controls as small pure functions, so that tests can
// check every knob row, switch point and list placement without a window.
// Their sizes are designed in twips and become the nearest pixel (twipsToPixelsRounded).
namespace ktv {

namespace Fader {

constexpr int ScaleLeft = 35; // L: left end of the ticks and the knob
constexpr int ScaleTop = 28;  // T: top of the scale layout
constexpr int TitleCentreX = 51;

// Tall (ShowSize true) and short geometry.
constexpr int tickPitch(bool tall) {
    return tall ? 7 : 6;
}
constexpr int travel(bool tall) {
    return tall ? 69 : 58;
}
constexpr int controlHeight(bool tall) {
    return tall ? twipsToPixelsRounded(1660) : twipsToPixelsRounded(1500);
}
constexpr int middleTextTop(bool tall) {
    return tall ? twipsToPixelsRounded(945) : twipsToPixelsRounded(870);
}
constexpr int bottomTextTop(bool tall) {
    return tall ? twipsToPixelsRounded(1455) : twipsToPixelsRounded(1305);
}

// Knob travel per value step, in single precision: the knob rows depend on the float
// error (69 / 20 is slightly above 3.45).
float StepPixels(bool tall, int maxValue);

// y of the knob's centre line: StepPixels x (max - value) + T + 8, evaluated with the
// float step widened to double, rounded half to even. 36 at the top, 36 + travel at 0.
int KnobY(bool tall, int maxValue, int value);

// Value under pointer row y while dragging: max - (y - T - 8) / step, rounded half to
// even, then held to 0..max.
int valueAtY(bool tall, int maxValue, double y);

// 33 <= x <= 69 and knobY - 6 <= y <= knobY + 6, bounds included.
bool inKnobZone(int knobY, QPointF p);
// 33 <= x <= 69 and 0 <= y <= clientHeight, bounds included.
bool inDragColumn(int clientHeight, QPointF p);

// Colour of knob row r (0..9, top to bottom); the two middle rows light up on hover.
QRgb knobRowColour(int row, bool hover);

} // namespace Fader

namespace FlagBar {
// A press at x pixels from the left of a switch `widthPixels` wide: true turns it on,
// false off; exactly on the switch point (half the width, in whole twips) keeps `shownOn`.
bool shownOnAfterPress(double x, int widthPixels, bool shownOn);
} // namespace FlagBar

namespace ComboList {
// The list is 12.5 pixels per item, rounded half to even for a window height.
int listHeightPixels(int itemCount);
// Where the floating list goes for a field at `fieldScreenTopLeft` (screen pixels),
// `fieldHeight` pixels high (19 normal, 16 compact): below the field, or above it when
// list bottom would reach the screen height. Worked in twips; returns screen pixels.
struct Placement {
    bool above;
    QPoint topLeft;
};
Placement place(QPoint fieldScreenTopLeft, int fieldHeight, int itemCount, int screenHeightPixels);
// Row under pointer y (pixels from the top of the list) for a list font of `pointSize`:
// rows are pointSize x 20 twips high.
int rowAt(double y, int pointSize, int firstVisibleRow);
} // namespace ComboList

namespace Progress {
// F: the filled width, W x value / 100 rounded half to even.
int filledWidth(int width, int value);
// Colour of interior column i (x = i + 1) of a bar `width` pixels wide at `value` %:
// the red-to-blue gradient of a full bar, or grey past F - 3.
QRgb columnColour(int i, int width, int value);
constexpr QRgb Grey = 0xFFC0C0C0;
} // namespace Progress

} // namespace ktv
