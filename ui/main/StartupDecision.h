#pragma once

#include <QString>

namespace ktv {

// What the start routine does for a display: refuse it with one of two messages,
// or show the large (1) or small (2) layout.
struct StartupDecision {
    enum Kind { ScalingMessage, ResolutionMessage, ShowLayout } kind;
    int layoutSize = 0; // LayoutSize when kind == ShowLayout
    QString message;    // the text to show before exiting otherwise
};

// Display measures as the toolkit reports them: twips per pixel (15 at 96 DPI) and
// the screen size in twips. Only the horizontal scaling is checked; the thresholds
// are in pixels and inclusive (930 x 560 passes; a height of 770 is still small).
StartupDecision decideStartup(double twipsPerPixelX, double twipsPerPixelY, double screenWidthTwips,
                              double screenHeightTwips);

} // namespace ktv
