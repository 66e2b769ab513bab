#pragma once

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace ktv {

// The controls' pictures, from the controls resource, kept for reuse. Names are the
// source file names without ".svg", e.g. "button-large-normal", "optionex-14-on".
class ControlPictures {
public:
    static QPixmap picture(const QString& name);
    // Any picture of the window's resources by its path without extension
    // (":/main/background-large"), drawn for the screen's scale: at 96 DPI exactly the
    // pixels of its SVG source at its own size.
    static QPixmap load(const QString& base);
    // The 32 x 32 pointing hand of the faders, switches and option buttons, hot spot (5, 0).
    static QCursor handCursor();
    // Arial where installed; otherwise a sans face of similar width that also carries
    // Chinese (WenQuanYi Micro Hei), then DejaVu Sans.
    static QFont arialFont(qreal pointSize, bool bold = false);
    // SimSun where installed, else a Chinese sans face.
    static QFont simSunFont(qreal pointSize, bool bold = false);
    // The window's own texts (labels, the status, dialogs), 9 points: Segoe UI on Windows,
    // DejaVu Sans elsewhere, Chinese from the system's Chinese face. Named, because a
    // system without its dialog font (Wine has no Tahoma) would fall back to a serif face.
    static QFont textFont();
};

} // namespace ktv
