#pragma once

#include <QByteArray>

namespace ktv::venue {

// Whether the JSON text `text` opens more than `limit` arrays and objects inside each
// other, counted on the raw text (brackets inside strings aside) before anything is
// parsed. Text that is no JSON is left to the parser.
bool nestsDeeperThan(const QByteArray& text, int limit);

} // namespace ktv::venue
