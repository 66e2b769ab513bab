#include "ui/controls/TextFit.h"

#include <QFontMetrics>

namespace ktv {

QFont fittedFont(const QFont& font, const QString& text, int width) {
    const auto fits = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= width; };
    QFont fitted = font;
    for (int stretch = 100; stretch >= 75; stretch -= 5) {
        fitted.setStretch(stretch);
        if (fits(fitted))
            return fitted;
    }
    // A font engine that cannot narrow a face (Windows' GDI with some fonts) gets a
    // smaller size instead.
    fitted = font;
    for (double size = font.pointSizeF() - 0.5; size >= font.pointSizeF() * 0.75; size -= 0.5) {
        fitted.setPointSizeF(size);
        if (fits(fitted))
            return fitted;
    }
    return fitted;
}

} // namespace ktv
