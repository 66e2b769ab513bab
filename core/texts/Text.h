#pragma once

#include <QString>
#include <QtGlobal>

namespace ktv {

// One text the user reads, as the text home (Texts.h) names it. lupdate reads the context
// only where it is written out, so every entry names "ktv" itself; TextContext must stay
// equal to it.
inline constexpr char TextContext[] = "ktv";

struct Text {
    const char* source; // UTF-8

    // The text in the installed language, else the source.
    QString translated() const;
};

} // namespace ktv
