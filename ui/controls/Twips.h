#pragma once

#include <QPoint>
#include <QRect>

// Twips are the unit every position and size of the panel is designed in: 15 to the
// pixel at 96 dpi. Two conversions are in use, and each call site keeps its own:
// moving a control from one to the other moves it by a pixel.
namespace ktv {

constexpr int TwipsPerPixel = 15;

// The nearest pixel (15 is odd, so there is never a tie): the skinned controls' own
// sizes and drawing. 1660 -> 111, 945 -> 63, 70 -> 5, 280 -> 19.
constexpr int twipsToPixelsRounded(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// Whole pixels, the remainder dropped: where the window places its controls (the
// layout tables). 1240 -> 82, 70 -> 4.
constexpr int twipsToPixelsTruncated(int twips) {
    return twips / TwipsPerPixel;
}
constexpr QPoint twipsToPixelsTruncated(QPoint twips) {
    return {twipsToPixelsTruncated(twips.x()), twipsToPixelsTruncated(twips.y())};
}
constexpr QRect twipsToPixelsTruncated(const QRect& twips) {
    return {twipsToPixelsTruncated(twips.x()), twipsToPixelsTruncated(twips.y()),
            twipsToPixelsTruncated(twips.width()), twipsToPixelsTruncated(twips.height())};
}

} // namespace ktv
