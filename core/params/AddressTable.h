#pragma once

#include "ValueScales.h"

#include <cassert>
#include <cstdint>
#include <iterator>

namespace ktv {

// The four parameter banks of the processor.
enum class Bank { Music, Mic, Ktv, Eff };
constexpr Bank AllBanks[] = {Bank::Music, Bank::Mic, Bank::Ktv, Bank::Eff};

// One row of the address table: the processor address of a slot and the fader
// (or switch) that edits it, with the fader's range, scale kind and scale texts.
// The tables below are the one description of the banks' shape: the banks, the
// transfers, the preset keys and the window's controls all follow them.
struct SlotInfo {
    const char* control;      // e.g. "C_ScrollBar7(3)"
    std::uint8_t address;     // processor address, the same in every mode of the bank
    const char* caption;      // label on the caption strip (a switch: the label beside it)
    int maxValue;             // 1 for a switch
    ValueTipType tipType;     // TipSwitch marks a switch (C_FlagBar) instead of a fader
    const char* text1;        // scale text beside the top
    const char* text2;        // ... the middle
    const char* text3;        // ... the bottom
    int page;                 // page of the music panel that shows it (0 equaliser, 1 auxiliary)
    std::uint8_t defaults[2]; // factory value of every mode; KTV/EFF: of preset 1 and preset 2

    constexpr bool isSwitch() const { return tipType == TipSwitch; }
};

// clang-format off
inline constexpr SlotInfo MusicSlots[] = {
    {"C_ScrollBar7(0)",  0,  "57Hz",          20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(1)",  1,  "134Hz",         20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(2)",  2,  "400Hz",         20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(3)",  3,  "1KHz",          20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(4)",  4,  "2.5KHz",        20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(5)",  5,  "6.3KHz",        20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(6)",  6,  "16KHz",         20, TipCentredDecibel, "+10",   "0",    "-10",  0, {10}},
    {"C_ScrollBar7(7)",  29, "Out Limit",     6,  TipLimitTable,     "2V",    "1.2V", "OFF",  0, {1}},
    {"C_ScrollBar7(8)",  17, "C Music Vol",   80, TipNumber,         "80",    "",     "0",    1, {80}},
    {"C_ScrollBar7(9)",  18, "C Mic Vol",     80, TipNumber,         "80",    "",     "0",    1, {80}},
    {"C_ScrollBar7(10)", 24, "C Bass",        20, TipCentredDecibel, "10",    "0",    "-10",  1, {10}},
    {"C_ScrollBar7(11)", 23, "C Mid",         20, TipCentredDecibel, "10",    "0",    "-10",  1, {10}},
    {"C_ScrollBar7(12)", 22, "C Treble",      20, TipCentredDecibel, "10",    "0",    "-10",  1, {10}},
    {"C_ScrollBar7(13)", 27, "SUB Freq",      21, TipHertz,          "230Hz", "",     "20Hz", 1, {21}},
    {"C_ScrollBar7(14)", 25, "SUB MinOn Vol", 80, TipNumber,         "80",    "",     "0",    1, {30}},
    {"C_ScrollBar7(15)", 26, "SUB Vol",       80, TipNumber,         "80",    "",     "0",    1, {30}},
    {"C_FlagBar2",       21, "EFF In C",      1,  TipSwitch,         "",      "",     "",     1, {0}},
    {"C_FlagBar3",       28, "SUB Invert",    1,  TipSwitch,         "",      "",     "",     1, {0}},
};

// Slots 7 and 8 carry the addresses 8 and 7: the processor numbers H_Curve after LowCut.
// MIC1 and MIC2 differ from these defaults (ParameterBanks::LoadBankDefaults).
inline constexpr SlotInfo MicSlots[] = {
    {"C_ScrollBar1(0)", 0, "57Hz",        20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(1)", 1, "134Hz",       20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(2)", 2, "400Hz",       20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(3)", 3, "1KHz",        20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(4)", 4, "2.5KHz",      20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(5)", 5, "6.3KHz",      20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(6)", 6, "10KHz",       20, TipCentredDecibel, "+10",   "0", "-10",  0, {10}},
    {"C_ScrollBar1(7)", 8, "MIC H_Curve", 3,  TipDecibel,        "3dB",   "",  "0dB",  0, {0}},
    {"C_ScrollBar1(8)", 7, "MIC LowCut",  13, TipHertz,          "150Hz", "",  "20Hz", 0, {6}},
};

// KTV and EFF share addresses 80, 82 and 98; only the mode byte (0/1 against 20/21)
// tells the processor which preset a write is for.
inline constexpr SlotInfo KtvSlots[] = {
    {"C_ScrollBar3(0)", 82, "Echo-A Rep",   15,  TipNumber,             "15",    "", "0",    0, {6, 8}},
    {"C_ScrollBar3(1)", 80, "Echo-A Dly",   15,  TipDelayTable,         "196ms", "", "12ms", 0, {14, 14}},
    {"C_ScrollBar3(2)", 98, "Echo-A Vol",   80,  TipNumber,             "80",    "", "0",    0, {40, 40}},
    {"C_ScrollBar3(3)", 99, "Echo-B Vol",   80,  TipNumber,             "80",    "", "0",    0, {68, 68}},
    {"C_ScrollBar3(4)", 10, "Echo-B H_Cut", 100, TipNumber,             "100",   "", "0",    0, {90, 80}},
    {"C_ScrollBar3(5)", 85, "Echo-B L&R",   127, TipNumber,             "127",   "", "0",    0, {63, 63}},
    {"C_ScrollBar3(6)", 83, "Echo-B Rep",   100, TipNumber,             "100",   "", "0",    0, {75, 80}},
    {"C_ScrollBar3(7)", 81, "Echo-B Dly",   127, TipTripleMilliseconds, "381ms", "", "0ms",  0, {63, 66}},
};

inline constexpr SlotInfo EffSlots[] = {
    {"C_ScrollBar2(0)", 82,  "Echo Rep",   15,  TipNumber,       "15",   "", "0",   0, {8, 8}},
    {"C_ScrollBar2(1)", 80,  "Echo Dly",   15,  TipDelayTable,   "196",  "", "12",  0, {14, 14}},
    {"C_ScrollBar2(2)", 98,  "Echo Vol",   80,  TipNumber,       "80",   "", "0",   0, {40, 50}},
    {"C_ScrollBar2(3)", 199, "Rev Vol",    80,  TipNumber,       "80",   "", "0",   0, {68, 68}},
    {"C_ScrollBar2(4)", 130, "REV 1 Time", 60,  TipTenthSeconds, "6s",   "", "0s",  0, {50, 50}},
    {"C_ScrollBar2(5)", 131, "REV 2 Time", 60,  TipTenthSeconds, "6s",   "", "0s",  0, {45, 45}},
    {"C_ScrollBar2(6)", 132, "REV 3 Time", 60,  TipTenthSeconds, "6s",   "", "0s",  0, {45, 55}},
    {"C_ScrollBar2(7)", 181, "REV Dly",    40,  TipMilliseconds, "40ms", "", "0ms", 0, {20, 20}},
    {"C_ScrollBar2(8)", 110, "REV H_Cut1", 100, TipNumber,       "100",  "", "0",   0, {88, 80}},
    {"C_ScrollBar2(9)", 111, "REV H_Cut2", 100, TipNumber,       "100",  "", "0",   0, {90, 80}},
};
// clang-format on

// Modes of each bank: MUSIC1..6, MIC1..6, KTV1..2, EFF1..2.
constexpr int MusicModeCount = 6;
constexpr int MicModeCount = 6;
constexpr int KtvPresetCount = 2;
constexpr int EffPresetCount = 2;

constexpr int modeCount(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return MusicModeCount;
    case Bank::Mic:
        return MicModeCount;
    case Bank::Ktv:
        return KtvPresetCount;
    case Bank::Eff:
        break;
    }
    return EffPresetCount;
}

constexpr int slotCount(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return int(std::size(MusicSlots));
    case Bank::Mic:
        return int(std::size(MicSlots));
    case Bank::Ktv:
        return int(std::size(KtvSlots));
    case Bank::Eff:
        break;
    }
    return int(std::size(EffSlots));
}

constexpr const SlotInfo& slotInfoOf(Bank bank, int slot) {
    assert(slot >= 0 && slot < slotCount(bank));
    switch (bank) {
    case Bank::Music:
        return MusicSlots[slot];
    case Bank::Mic:
        return MicSlots[slot];
    case Bank::Ktv:
        return KtvSlots[slot];
    case Bank::Eff:
        break;
    }
    return EffSlots[slot];
}

// Slots of one kind (switches when `switches`, else faders) among the first `end` slots.
constexpr int countSlots(Bank bank, bool switches, int end) {
    int n = 0;
    for (int s = 0; s < end; ++s)
        n += slotInfoOf(bank, s).isSwitch() == switches ? 1 : 0;
    return n;
}
constexpr int faderCount(Bank bank) {
    return countSlots(bank, false, slotCount(bank));
}
constexpr int switchCount(Bank bank) {
    return countSlots(bank, true, slotCount(bank));
}
// Index of a slot's control in its control array: C_ScrollBar7(i) for a music fader,
// the i-th switch of the bank for a switch.
constexpr int controlIndex(Bank bank, int slot) {
    return countSlots(bank, slotInfoOf(bank, slot).isSwitch(), slot);
}

// Pages of the music panel (the other rows have one).
constexpr int pageCount(Bank bank) {
    int pages = 1;
    for (int s = 0; s < slotCount(bank); ++s)
        pages = slotInfoOf(bank, s).page + 1 > pages ? slotInfoOf(bank, s).page + 1 : pages;
    return pages;
}

// Slots of every mode of every bank together: one frame each in a bulk read or upload.
constexpr int everyModeSlotCount() {
    int n = 0;
    for (Bank bank : AllBanks)
        n += modeCount(bank) * slotCount(bank);
    return n;
}

// Factory value of one slot of one mode (MIC1 and MIC2 aside, see LoadBankDefaults).
constexpr std::uint8_t factoryValue(Bank bank, int mode, int slot) {
    const bool ownPresetDefaults = bank == Bank::Ktv || bank == Bank::Eff;
    return slotInfoOf(bank, slot).defaults[ownPresetDefaults ? mode : 0];
}

// Name of a bank as used in preset keys and tables: "Music", "Mic", "Ktv", "Eff".
const char* bankKeyName(Bank bank);

} // namespace ktv
