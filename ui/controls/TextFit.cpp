#include "ui/controls/TextFit.h"

#include <QFontMetrics>

namespace ktv {

QFont fittedFont(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    for (int stretch = 100; stretch >= 75; stretch -= 5) {
        fitted.setStretch(stretch);
        if (QFontMetrics(fitted).horizontalAdvance(text) <= width)
            return fitted;
    }
    return fitted;
}

} // namespace ktv
