#pragma once

#include <cstdint>

namespace ktv {

// The four parameter banks of the processor.
enum class Bank { Music, Mic, Ktv, Eff };
constexpr Bank AllBanks[] = {Bank::Music, Bank::Mic, Bank::Ktv, Bank::Eff};

// One row of the address table: the processor address of a slot and the fader
// (or switch) that edits it, with the fader's range, scale kind and scale texts.
struct SlotInfo {
    const char* control;  // e.g. "C_ScrollBar7(3)"
    std::uint8_t address; // processor address, the same in every mode of the bank
    const char* caption;  // label on the caption strip
    int maxValue;         // 1 for a switch
    int tipType;          // ValueTipType; -1 for a switch
    const char* text1;    // scale text beside the top
    const char* text2;    // ... the middle
    const char* text3;    // ... the bottom
    bool isSwitch;
};

int ModeCount(Bank bank);
int SlotCount(Bank bank);
const SlotInfo& SlotInfoOf(Bank bank, int slot);

// Name of a bank as used in preset keys and tables: "Music", "Mic", "Ktv", "Eff".
const char* BankKeyName(Bank bank);

} // namespace ktv
