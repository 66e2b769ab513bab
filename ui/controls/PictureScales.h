#pragma once

#include <array>
#include <QString>
#include <QtGlobal>

namespace ktv {

// The scales every picture of the window is drawn at when the program is built
// (96, 120, 144 and 192 DPI), so that no picture is drawn at run time and a scaled
// window shows pictures drawn for its scale, not enlarged ones.
inline constexpr std::array<qreal, 4> PictureScales{1.0, 1.25, 1.5, 2.0};

// The scale whose pictures a screen of `devicePixelRatio` shows: the smallest drawn at
// or above it (shrinking keeps edges sharper than enlarging), else the largest.
qreal pictureScaleFor(qreal devicePixelRatio);

// The file of picture `base` (a path without extension, e.g. ":/controls/option-on")
// drawn at `scale`: "option-on.png" at 1, "option-on@1.25x.png", "option-on@2x.png".
QString pictureFile(const QString& base, qreal scale);

} // namespace ktv
