#include "ui/controls/ControlGeometry.h"

#include "core/params/Rounding.h"

#include <QtGlobal>

namespace ktv {

namespace Fader {

float StepPixels(bool tall, int maxValue) {
    return float(travel(tall)) / float(maxValue);
}

int KnobY(bool tall, int maxValue, int value) {
    // The float step is widened, not the product rounded to float: 69/20 as a float is
    // 3.4500000477, so value 10 of 20 lands at 70.5000005 and rounds to 71.
    const double step = StepPixels(tall, maxValue);
    return int(roundHalfEven(step * double(maxValue - value) + ScaleTop + 8));
}

int valueAtY(bool tall, int maxValue, double y) {
    const double step = StepPixels(tall, maxValue);
    const int v = int(roundHalfEven(double(maxValue) - (y - ScaleTop - 8) / step));
    return qBound(0, v, maxValue);
}

bool inKnobZone(int knobY, QPointF p) {
    return p.x() >= 33 && p.x() <= 69 && p.y() >= knobY - 6 && p.y() <= knobY + 6;
}

bool inDragColumn(int clientHeight, QPointF p) {
    return p.x() >= 33 && p.x() <= 69 && p.y() >= 0 && p.y() <= clientHeight;
}

QRgb knobRowColour(int row, bool hover) {
    switch (row) {
    case 1:
    case 7:
        return qRgb(155, 157, 158);
    case 2:
    case 8:
        return qRgb(143, 145, 149);
    case 4:
        return hover ? qRgb(255, 255, 0) : qRgb(206, 154, 56);
    case 5:
        return hover ? qRgb(255, 255, 0) : qRgb(195, 147, 57);
    default: // 0, 3, 6, 9: the dark seams
        return qRgb(31, 34, 27);
    }
}

} // namespace Fader

namespace FlagBar {

bool shownOnAfterPress(double x, int widthPixels, bool shownOn) {
    // Worked in twips: 56 pixels are 840 twips, the switch point 420 (pixel column 28).
    const int switchPoint = int(roundHalfEven(double(widthPixels) * TwipsPerPixel)) / 2;
    const double xTwips = x * TwipsPerPixel;
    if (xTwips > switchPoint)
        return true;
    if (xTwips < switchPoint)
        return false;
    return shownOn;
}

} // namespace FlagBar

namespace ComboList {

int listHeightPixels(int itemCount) {
    return int(roundHalfEven(itemCount * 12.5));
}

Placement place(QPoint fieldScreenTopLeft, int fieldHeight, int itemCount, int screenHeightPixels) {
    // The list window is a whole number of pixels high (62 for five items, not 62.5):
    // placed above, its bottom must meet the field, not leave a pixel's gap. The choice
    // of side is the same either way, since field and screen edges are whole pixels.
    const double listHeight = double(listHeightPixels(itemCount)) * TwipsPerPixel;
    const double fieldTop = double(fieldScreenTopLeft.y()) * TwipsPerPixel;
    const double h = double(fieldHeight) * TwipsPerPixel;
    const double below = roundHalfEven(fieldTop + h + 1);
    const double screenHeight = double(screenHeightPixels) * TwipsPerPixel;
    Placement p;
    double topTwips;
    if (listHeight + below >= screenHeight) {
        p.above = true;
        topTwips = fieldTop - listHeight - 1; // bottom one twip above the field
    } else {
        p.above = false;
        topTwips = fieldTop + h + 1;
    }
    p.topLeft = QPoint(fieldScreenTopLeft.x(), int(roundHalfEven(topTwips / TwipsPerPixel)));
    return p;
}

int rowAt(double y, int pointSize, int firstVisibleRow) {
    const int rowTwips = pointSize * 20;
    const int yTwips = int(y * TwipsPerPixel);
    if (yTwips < 0)
        return firstVisibleRow;
    return firstVisibleRow + yTwips / rowTwips;
}

} // namespace ComboList

namespace Progress {

int filledWidth(int width, int value) {
    return int(roundHalfEven(double(width) * value / 100.0));
}

QRgb columnColour(int i, int width, int value) {
    const int f = filledWidth(width, value);
    if (f != width && i >= f - 3)
        return Grey;
    const double s = width - 3;
    const int red = int(roundHalfEven(255.0 - 255.0 * i / s));
    const int blue = int(roundHalfEven(255.0 * i / s));
    return qRgb(red, 0, blue);
}

} // namespace Progress

} // namespace ktv
