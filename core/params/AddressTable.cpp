#include "AddressTable.h"

#include <array>
#include <cassert>

namespace ktv {
namespace {

// clang-format off
const std::array<SlotInfo, 18> MusicSlots = {{
    {"C_ScrollBar7(0)",  0,  "57Hz",          20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(1)",  1,  "134Hz",         20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(2)",  2,  "400Hz",         20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(3)",  3,  "1KHz",          20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(4)",  4,  "2.5KHz",        20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(5)",  5,  "6.3KHz",        20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(6)",  6,  "16KHz",         20, 6, "+10",   "0",  "-10",  false},
    {"C_ScrollBar7(7)",  29, "Out Limit",     6,  9, "2V",    "1.2V", "OFF", false},
    {"C_ScrollBar7(8)",  17, "C Music Vol",   80, 0, "80",    "",   "0",    false},
    {"C_ScrollBar7(9)",  18, "C Mic Vol",     80, 0, "80",    "",   "0",    false},
    {"C_ScrollBar7(10)", 24, "C Bass",        20, 6, "10",    "0",  "-10",  false},
    {"C_ScrollBar7(11)", 23, "C Mid",         20, 6, "10",    "0",  "-10",  false},
    {"C_ScrollBar7(12)", 22, "C Treble",      20, 6, "10",    "0",  "-10",  false},
    {"C_ScrollBar7(13)", 27, "SUB Freq",      21, 8, "230Hz", "",   "20Hz", false},
    {"C_ScrollBar7(14)", 25, "SUB MinOn Vol", 80, 0, "80",    "",   "0",    false},
    {"C_ScrollBar7(15)", 26, "SUB Vol",       80, 0, "80",    "",   "0",    false},
    {"C_FlagBar2",       21, "EFF In C",      1, -1, "",      "",   "",     true},
    {"C_FlagBar3",       28, "SUB Invert",    1, -1, "",      "",   "",     true},
}};

// Slots 7 and 8 carry the addresses 8 and 7: the processor numbers H_Curve after LowCut.
const std::array<SlotInfo, 9> MicSlots = {{
    {"C_ScrollBar1(0)", 0, "57Hz",        20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(1)", 1, "134Hz",       20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(2)", 2, "400Hz",       20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(3)", 3, "1KHz",        20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(4)", 4, "2.5KHz",      20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(5)", 5, "6.3KHz",      20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(6)", 6, "10KHz",       20, 6, "+10",   "0", "-10",  false},
    {"C_ScrollBar1(7)", 8, "MIC H_Curve", 3,  5, "3dB",   "",  "0dB",  false},
    {"C_ScrollBar1(8)", 7, "MIC LowCut",  13, 8, "150Hz", "",  "20Hz", false},
}};

// KTV and EFF share addresses 80, 82 and 98; only the mode byte (0/1 against 20/21)
// tells the processor which preset a write is for.
const std::array<SlotInfo, 8> KtvSlots = {{
    {"C_ScrollBar3(0)", 82, "Echo-A Rep",   15,  0, "15",    "", "0",    false},
    {"C_ScrollBar3(1)", 80, "Echo-A Dly",   15,  1, "196ms", "", "12ms", false},
    {"C_ScrollBar3(2)", 98, "Echo-A Vol",   80,  0, "80",    "", "0",    false},
    {"C_ScrollBar3(3)", 99, "Echo-B Vol",   80,  0, "80",    "", "0",    false},
    {"C_ScrollBar3(4)", 10, "Echo-B H_Cut", 100, 0, "100",   "", "0",    false},
    {"C_ScrollBar3(5)", 85, "Echo-B L&R",   127, 0, "127",   "", "0",    false},
    {"C_ScrollBar3(6)", 83, "Echo-B Rep",   100, 0, "100",   "", "0",    false},
    {"C_ScrollBar3(7)", 81, "Echo-B Dly",   127, 4, "381ms", "", "0ms",  false},
}};

const std::array<SlotInfo, 10> EffSlots = {{
    {"C_ScrollBar2(0)", 82,  "Echo Rep",   15,  0, "15",   "", "0",   false},
    {"C_ScrollBar2(1)", 80,  "Echo Dly",   15,  1, "196",  "", "12",  false},
    {"C_ScrollBar2(2)", 98,  "Echo Vol",   80,  0, "80",   "", "0",   false},
    {"C_ScrollBar2(3)", 199, "Rev Vol",    80,  0, "80",   "", "0",   false},
    {"C_ScrollBar2(4)", 130, "REV 1 Time", 60,  2, "6s",   "", "0s",  false},
    {"C_ScrollBar2(5)", 131, "REV 2 Time", 60,  2, "6s",   "", "0s",  false},
    {"C_ScrollBar2(6)", 132, "REV 3 Time", 60,  2, "6s",   "", "0s",  false},
    {"C_ScrollBar2(7)", 181, "REV Dly",    40,  3, "40ms", "", "0ms", false},
    {"C_ScrollBar2(8)", 110, "REV H_Cut1", 100, 0, "100",  "", "0",   false},
    {"C_ScrollBar2(9)", 111, "REV H_Cut2", 100, 0, "100",  "", "0",   false},
}};
// clang-format on

} // namespace

int ModeCount(Bank bank) {
    return bank == Bank::Music || bank == Bank::Mic ? 6 : 2;
}

int SlotCount(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return int(MusicSlots.size());
    case Bank::Mic:
        return int(MicSlots.size());
    case Bank::Ktv:
        return int(KtvSlots.size());
    case Bank::Eff:
        return int(EffSlots.size());
    }
    return 0;
}

const SlotInfo& SlotInfoOf(Bank bank, int slot) {
    assert(slot >= 0 && slot < SlotCount(bank));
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

const char* BankKeyName(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return "Music";
    case Bank::Mic:
        return "Mic";
    case Bank::Ktv:
        return "Ktv";
    case Bank::Eff:
        break;
    }
    return "Eff";
}

} // namespace ktv
