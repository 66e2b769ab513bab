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
constexpr int TwipsToPixelsRounded(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// Whole pixels, the remainder dropped: where the window places its controls (the
// layout tables). 1240 -> 82, 70 -> 4.
constexpr int TwipsToPixelsTruncated(int twips) {
    return twips / TwipsPerPixel;
}
constexpr QPoint TwipsToPixelsTruncated(QPoint twips) {
    return {TwipsToPixelsTruncated(twips.x()), TwipsToPixelsTruncated(twips.y())};
}
constexpr QRect TwipsToPixelsTruncated(const QRect& twips) {
    return {TwipsToPixelsTruncated(twips.x()), TwipsToPixelsTruncated(twips.y()),
            TwipsToPixelsTruncated(twips.width()), TwipsToPixelsTruncated(twips.height())};
}

} // namespace ktv
