#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "Fonts.h"
#include "PictureColours.h"

namespace pictures {

struct TextStyle {
    Face face;
    double size;     // pixels
    double tracking; // extra pixels after every character
    Rgb colour;
    double weight = 0;     // outline stroke that thickens a face without a bold cut
    bool engraved = false; // a dark copy one pixel lower, as if cut into the panel
};

enum class Align { Left, Centre, Right };

// A line of text as outlines, placed in picture coordinates.
struct PlacedText {
    QString text;
    TextStyle style;
    QPainterPath path;
    QRectF box() const { return path.boundingRect(); }
};

// Lays out one line with its left edge, centre or right edge at anchorX and its visual middle at
// centreY.
PlacedText placeText(Fonts& fonts, const QString& text, const TextStyle& style, double anchorX,
                     double centreY, Align align);

} // namespace pictures
