#include "PresetValues.h"

#include "core/params/Rounding.h"

namespace ktv {
namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<double> parsePresetNumber(const QByteArray& text) {
    int begin = 0, end = int(text.size());
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    int i = begin;
    // At most one sign, and only before the digits.
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digits = 0;
    bool point = false;
    // Only digits and a single point may follow: ".5" and "5." pass, "1.2.3", "1e3" and "0x1F"
    // fail.
    for (; i < end; ++i) {
        if (isDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A lone sign or point has no digits and is refused.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = text.mid(begin, end - begin).toDouble(&ok);
    // Hundreds of digits overflow to infinity; such a value is out of every range.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> parseRoundedInRange(const QByteArray& text, int lowest, int highest) {
    const std::optional<double> number = parsePresetNumber(text);
    if (!number)
        return std::nullopt;
    // "7.5" becomes 8 and "6.5" becomes 6; "-0.4" rounds to -0, which compares equal to 0 and so
    // passes a range starting at 0.
    const double rounded = roundHalfEven(*number);
    if (!(rounded >= lowest && rounded <= highest))
        return std::nullopt;
    return int(rounded);
}

std::optional<bool> parsePresetSwitch(const QByteArray& text) {
    const QByteArray word = text.trimmed().toLower();
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    const std::optional<double> number = parsePresetNumber(text);
    if (!number)
        return std::nullopt;
    // "0", "0.0" and "-0" are off; "0.2" and "-3" are on.
    return *number != 0.0;
}

} // namespace ktv
