#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace ktv {

// A Windows icon file (.ico) holding `images` (square, 1 to 256 pixels a side), each stored
// as PNG, which every Windows since Vista reads. Empty when an image cannot be stored.
QByteArray iconFile(const QList<QImage>& images);

} // namespace ktv
