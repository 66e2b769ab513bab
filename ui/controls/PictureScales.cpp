/*
 * Chooses which drawn scale a screen uses and builds the file name for it.
 */
#include "ui/controls/PictureScales.h"

namespace ktv {

qreal pictureScaleFor(qreal devicePixelRatio) {
    // A ratio of 1.3 gives 1.5; a ratio of 2.5 is above every scale and gives 2.0.
    for (qreal scale : PictureScales)
        if (scale >= devicePixelRatio - 0.001) // 1.2499 is 1.25 that lost its last bit
            return scale;
    return PictureScales.back();
}

QString pictureFile(const QString& base, qreal scale) {
    if (qFuzzyCompare(scale, 1.0))
        return base + QStringLiteral(".png");
    // arg prints 1.25 as "1.25" and 2.0 as "2".
    return base + QStringLiteral("@%1x.png").arg(scale);
}

} // namespace ktv
