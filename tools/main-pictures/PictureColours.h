#pragma once

#include <QColor>

#include "ui/controls/PanelColours.h"

namespace pictures {

struct Rgb {
    int r, g, b;
};

inline Rgb rgbOf(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

inline QColor qColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The picture's own colours; where it meets the controls, the panel's.
namespace colour {
inline const Rgb chassis{33, 35, 35};
inline const Rgb panel = rgbOf(ktv::Colours::FaderFace); // behind the faders, as Frame1/Frame2
inline const Rgb highlight{104, 107, 107};
inline const Rgb shadow{24, 25, 25};
inline const Rgb outline{12, 13, 13};
inline const Rgb headerTop{56, 58, 58};
inline const Rgb headerBottom{38, 40, 40};
inline const Rgb word{228, 230, 230};
inline const Rgb engraving{20, 21, 21};
inline const Rgb accent{214, 158, 52}; // the fader knob's amber
inline const Rgb brand{196, 199, 199};
inline const Rgb dim{128, 131, 131};
inline const Rgb caption = rgbOf(ktv::Colours::FaderTitle); // the strips stand in for the faders' titles
inline const Rgb screwLight{150, 153, 153};
inline const Rgb screwDark{52, 54, 54};
} // namespace colour

} // namespace pictures
