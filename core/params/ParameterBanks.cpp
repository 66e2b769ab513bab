#include "ParameterBanks.h"

#include <cassert>

namespace ktv {
namespace {

// clang-format off
constexpr std::uint8_t MusicDefaults[18] = {10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30, 0, 0};
constexpr std::uint8_t MicDefaults[9]    = {10, 10, 10, 10, 10, 10, 10, 0, 6};
constexpr std::uint8_t KtvDefaults[2][8] = {{6, 14, 40, 68, 90, 63, 75, 63},
                                            {8, 14, 40, 68, 80, 63, 80, 66}};
constexpr std::uint8_t EffDefaults[2][10] = {{8, 14, 40, 68, 50, 45, 45, 20, 88, 90},
                                             {8, 14, 50, 68, 50, 45, 55, 20, 80, 80}};
// clang-format on

template <typename Modes> void fillAddresses(Modes& modes, Bank bank) {
    for (auto& mode : modes)
        for (std::size_t s = 0; s < mode.size(); ++s)
            mode[s].address = SlotInfoOf(bank, int(s)).address;
}

} // namespace

ParameterBanks::ParameterBanks() {
    FillAddresses();
}

void ParameterBanks::FillAddresses() {
    fillAddresses(MusicBank, Bank::Music);
    fillAddresses(MicBank, Bank::Mic);
    fillAddresses(KtvBank, Bank::Ktv);
    fillAddresses(EffBank, Bank::Eff);
}

void ParameterBanks::LoadBankDefaults() {
    for (auto& mode : MusicBank)
        for (int s = 0; s < 18; ++s)
            mode[s].value = MusicDefaults[s];
    for (auto& mode : MicBank)
        for (int s = 0; s < 9; ++s)
            mode[s].value = MicDefaults[s];
    // MIC1 and MIC2 start with a lowered 57Hz band, MIC2 with a lower low cut.
    MicBank[0][0].value = 7;
    MicBank[1][0].value = 7;
    MicBank[1][8].value = 3;
    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < 8; ++s)
            KtvBank[p][s].value = KtvDefaults[p][s];
        for (int s = 0; s < 10; ++s)
            EffBank[p][s].value = EffDefaults[p][s];
    }
}

const ParamSlot& ParameterBanks::at(Bank bank, int mode, int slot) const {
    assert(mode >= 0 && mode < ModeCount(bank) && slot >= 0 && slot < SlotCount(bank));
    switch (bank) {
    case Bank::Music:
        return MusicBank[mode][slot];
    case Bank::Mic:
        return MicBank[mode][slot];
    case Bank::Ktv:
        return KtvBank[mode][slot];
    case Bank::Eff:
        break;
    }
    return EffBank[mode][slot];
}

ParamSlot& ParameterBanks::at(Bank bank, int mode, int slot) {
    return const_cast<ParamSlot&>(static_cast<const ParameterBanks*>(this)->at(bank, mode, slot));
}

std::uint8_t ParameterBanks::value(Bank bank, int mode, int slot) const {
    return at(bank, mode, slot).value;
}

void ParameterBanks::setValue(Bank bank, int mode, int slot, std::uint8_t value) {
    at(bank, mode, slot).value = value;
}

std::uint8_t ParameterBanks::address(Bank bank, int slot) const {
    return at(bank, 0, slot).address;
}

bool ParameterBanks::operator==(const ParameterBanks& o) const {
    return MusicBank == o.MusicBank && MicBank == o.MicBank && KtvBank == o.KtvBank && EffBank == o.EffBank;
}

} // namespace ktv
