#pragma once

#include <optional>
#include <QByteArray>

namespace ktv {

// Conversions of the text of a preset-file value. Every value the panel writes is a
// decimal integer; files edited by hand may carry a sign, a fraction or blanks.

// A decimal number: optional blanks, an optional sign, digits with an optional
// point and fraction, optional blanks. No exponent, no hexadecimal, no thousands
// separators.
std::optional<double> parsePresetNumber(const QByteArray& text);

// A number rounded to the nearest whole number (ties to even) that must then lie
// within lowest..highest.
std::optional<int> parseRoundedInRange(const QByteArray& text, int lowest, int highest);

// A switch: 0 is off, any other number is on; the words True and False (any case)
// are accepted as well.
std::optional<bool> parsePresetSwitch(const QByteArray& text);

} // namespace ktv
