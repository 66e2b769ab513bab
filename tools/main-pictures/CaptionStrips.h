#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "Fonts.h"
#include "PlacedText.h"
#include "Positions.h"
#include "Problems.h"
#include "WindowControls.h"

#include <vector>

namespace pictures {

// Where a caption strip goes and what it names.
struct Strip {
    QString name; // Picture1..Picture5
    QStringList labels;
    QPointF pos;                    // pixels, window coordinates
    std::vector<double> faderLefts; // pixels, window coordinates
    Shown shown;
};

struct StripPicture {
    QString svg;
    QSizeF size;
    std::vector<PlacedText> words;
};

// One strip per music page and per other row, naming its faders with their captions from the
// address table, left to right.
std::vector<Strip> stripsOf(const Positions& p);
// Draws a strip; reports labels that crowd each other or start left of the strip.
StripPicture drawStrip(Fonts& fonts, const Positions& p, const Strip& strip, Problems& problems);

} // namespace pictures
