#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace ktv {

// Kind of scale a fader shows its value in (the fader's ValueTipType).
enum ValueTipType {
    TipSwitch = -1, // no scale: the slot is a switch, not a fader
    TipNumber = 0,
    TipDelayTable = 1,
    TipTenthSeconds = 2,
    TipMilliseconds = 3,
    TipTripleMilliseconds = 4,
    TipDecibel = 5,
    TipCentredDecibel = 6,
    TipNone = 7,
    TipHertz = 8,
    TipLimitTable = 9,
};

// Echo delay steps: 12 or 13 ms apart, no formula; taken as the processor defines them.
extern const QStringList DelayStepTexts;  // 16 entries
extern const QStringList LimitLevelTexts; // 7 entries

// The display text of raw value `value` under scale `valueTipType`; no text for
// TipNone and for any type outside 0..9 (the tip then keeps what it shows). A table
// type indexed beyond its table gives no text either.
std::optional<QString> FormatValueTip(int valueTipType, int value);

// The progress of a transfer as the progress bar shows it: "N%".
QString percentText(int percent);

} // namespace ktv
