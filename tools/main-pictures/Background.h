#pragma once

#include <QRectF>
#include <QString>

#include "Fonts.h"
#include "PlacedText.h"
#include "Positions.h"
#include "WindowControls.h"

#include <vector>

namespace pictures {

// A layout's background picture and what the check needs to know of it.
struct Background {
    QString svg;
    std::vector<PlacedText> words;
    std::vector<QRectF> panels; // inner faces, window coordinates
    std::vector<QRectF> marks;  // drawn details that no control may cover
};

// The chassis, the header band and the raised panels the control rows sit on, with the row
// headings placed beside the controls they name.
Background drawBackground(Fonts& fonts, const Positions& p, const std::vector<Control>& controls);

} // namespace pictures
