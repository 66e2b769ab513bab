#pragma once

#include <QFont>
#include <QString>

namespace ktv {

// `font`, narrowed just enough for `text` to fit in `width` pixels (down to three
// quarters of its width, else made smaller down to three quarters of its size): a value
// tip or a mode name longer than its box keeps its place and its last letter instead of
// running into the box's edge or the arrow.
QFont fittedFont(const QFont& font, const QString& text, int width);

} // namespace ktv
