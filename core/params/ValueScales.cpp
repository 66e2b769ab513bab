/*
 * Turns a fader's raw value into the text its value tip shows, choosing the format by scale type.
 * Two of the scales look their text up in fixed tables and give no text for an index outside the
 * table.
 */
#include "ValueScales.h"

namespace ktv {

const QStringList DelayStepTexts = {"12ms",  "24ms",  "36ms",  "49ms",  "61ms",  "73ms",  "86ms",  "98ms",
                                    "110ms", "122ms", "135ms", "147ms", "159ms", "172ms", "184ms", "196ms"};

const QStringList LimitLevelTexts = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};

namespace {
// Bounds are checked before indexing, so a negative value or one past the end gives no text rather
// than reading outside the table.
std::optional<QString> tableEntry(const QStringList& table, int value) {
    if (value < 0 || value >= table.size())
        return std::nullopt;
    return table[value];
}
} // namespace

std::optional<QString> FormatValueTip(int valueTipType, int value) {
    switch (valueTipType) {
    case TipNumber:
        return QString::number(value);
    case TipDelayTable:
        return tableEntry(DelayStepTexts, value);
    case TipTenthSeconds:
        // One digit before and one after the point, also for zero: 0.0s, 3.0s.
        return QString::number(value / 10.0, 'f', 1) + "s";
    case TipMilliseconds:
        return QString::number(value) + "ms";
    case TipTripleMilliseconds:
        return QString::number(value * 3) + "ms";
    case TipDecibel:
        return QString::number(value) + "dB";
    case TipCentredDecibel: {
        // Raw 10 is the centre: 13 gives "+3dB", 10 gives "0dB", 7 gives "-3dB".
        const int d = value - 10;
        return (d > 0 ? "+" : "") + QString::number(d) + "dB";
    }
    case TipHertz:
        // Steps of 10 Hz from 20 Hz: raw 5 gives "70Hz".
        return QString::number(value * 10 + 20) + "Hz";
    case TipLimitTable:
        return tableEntry(LimitLevelTexts, value);
    default:
        return std::nullopt;
    }
}

QString percentText(int percent) {
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace ktv
