/*
 * Picks the start outcome in three checks, in order: scaling, then screen size in pixels, then
 * which layout the height allows.
 */
#include "StartupDecision.h"

#include "core/texts/Texts.h"

#include <QStringList>

namespace ktv {

StartupDecision decideStartup(double twipsPerPixelX, double twipsPerPixelY, double screenWidthTwips,
                              double screenHeightTwips) {
    if (twipsPerPixelX != 15.0) {
        const QStringList parts = {ScalingWarning.translated(), ScalingHowToXp.translated(),
                                   ScalingHowToVista.translated(), ScalingExitNote.translated()};
        // The four texts are joined with a blank line between each.
        return {StartupDecision::ScalingMessage, 0, parts.join("\r\n\r\n")};
    }
    // Pixels are computed in single precision, as the toolkit's measures are.
    const float widthPx = float(screenWidthTwips) / float(twipsPerPixelX);
    const float heightPx = float(screenHeightTwips) / float(twipsPerPixelY);
    if (widthPx < 930.0f || heightPx < 560.0f)
        return {StartupDecision::ResolutionMessage, 0, LowResolutionMessage.translated()};
    // Heights above 770 pixels get the large layout; for example 11520 twips / 15 = 768 pixels
    // gives the small one.
    return {StartupDecision::ShowLayout, heightPx > 770.0f ? 1 : 2, QString()};
}

} // namespace ktv
