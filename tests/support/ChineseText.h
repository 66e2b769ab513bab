#pragma once

#include <QString>

// Whether a text holds a Chinese character: an English text with one is not (wholly)
// translated, a Chinese one without one is not Chinese.
inline bool hasChineseCharacters(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}
