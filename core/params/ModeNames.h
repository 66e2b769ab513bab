#pragma once

#include "AddressTable.h"

#include <cstdint>
#include <QString>
#include <QStringList>

namespace ktv {

// Name of mode `mode` of a bank: MUSIC1..MUSIC6, MIC1..MIC6, KTV1/KTV2, EFF1/EFF2.
QString modeName(Bank bank, int mode);

// The name of a bank's row in the installed language (音乐, 话筒, 回声, 效果), and of one of
// its controls: the row and the control's caption ("音乐 1KHz"), so that the music and
// the microphone 1KHz are told apart.
QString bankRowName(Bank bank);
QString bankSlotName(Bank bank, int slot);

// The four items of the echo/effect drop-down: KTV1, KTV2, EFF1, EFF2.
QStringList echoPresetNames();

// The EFF presets share the echo group with the KTV presets and are told apart by
// their mode byte: EFF preset n travels as EffModeOffset + n, KTV preset n as n.
constexpr std::uint8_t EffModeOffset = 20;

// EchoSelector encoding: drop-down item 0..3 -> 0, 1, 20, 21. The byte itself is
// the mode byte of every KTV/EFF write.
std::uint8_t echoSelectorFromIndex(int index);
int echoIndexFromSelector(std::uint8_t selector);
constexpr bool isEffSelector(std::uint8_t selector) {
    return selector >= EffModeOffset;
}
// The bank and preset an EchoSelector designates.
constexpr Bank echoBank(std::uint8_t selector) {
    return isEffSelector(selector) ? Bank::Eff : Bank::Ktv;
}
inline int echoPreset(std::uint8_t selector) {
    return isEffSelector(selector) ? selector - EffModeOffset : selector;
}

} // namespace ktv
