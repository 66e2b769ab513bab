#pragma once

#include "Background.h"
#include "CaptionStrips.h"
#include "Fonts.h"
#include "Positions.h"
#include "Problems.h"
#include "WindowControls.h"

#include <vector>

namespace pictures {

// All pictures of one layout, with the control positions they were drawn for.
struct LayoutPictures {
    Positions positions;
    std::vector<Control> controls;
    std::vector<Strip> strips;
    Background background;
    std::vector<StripPicture> stripPictures; // one per strip, in the same order
};

// Draws a layout's background and strips and checks them against the controls.
LayoutPictures drawLayout(Fonts& fonts, const Positions& p, Problems& problems);

} // namespace pictures
