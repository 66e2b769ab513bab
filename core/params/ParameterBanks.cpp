/*
 * ParameterBanks keeps one fixed-size array of address/value slots per bank, indexed by mode and
 * slot. The constructor fills only the addresses, and LoadBankDefaults fills the values. Every
 * value and address access goes through at(), which picks the array by bank and asserts the
 * indices.
 */
#include "ParameterBanks.h"

#include <cassert>

namespace ktv {
namespace {

// One template serves all four banks. The slot index s is used directly as the address-table slot.
template <typename Modes> void fillAddresses(Modes& modes, Bank bank) {
    for (auto& mode : modes)
        for (std::size_t s = 0; s < mode.size(); ++s)
            mode[s].address = slotInfoOf(bank, int(s)).address;
}

template <typename Modes> void loadDefaults(Modes& modes, Bank bank) {
    for (std::size_t m = 0; m < modes.size(); ++m)
        for (std::size_t s = 0; s < modes[m].size(); ++s)
            modes[m][s].value = factoryValue(bank, int(m), int(s));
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
    loadDefaults(MusicBank, Bank::Music);
    loadDefaults(MicBank, Bank::Mic);
    // MIC1 and MIC2 start with a lowered 57Hz band, MIC2 with a lower low cut.
    MicBank[0][0].value = 7;
    MicBank[1][0].value = 7;
    MicBank[1][8].value = 3;
    loadDefaults(KtvBank, Bank::Ktv);
    loadDefaults(EffBank, Bank::Eff);
}

const ParamSlot& ParameterBanks::at(Bank bank, int mode, int slot) const {
    // The assert is checked only in builds without NDEBUG. Elsewhere an out-of-range index is not
    // caught.
    assert(mode >= 0 && mode < modeCount(bank) && slot >= 0 && slot < slotCount(bank));
    switch (bank) {
    case Bank::Music:
        return MusicBank[mode][slot];
    case Bank::Mic:
        return MicBank[mode][slot];
    case Bank::Ktv:
        return KtvBank[mode][slot];
    case Bank::Eff:
        // Bank::Eff, and any value the switch does not list, falls to EffBank.
        break;
    }
    return EffBank[mode][slot];
}

ParamSlot& ParameterBanks::at(Bank bank, int mode, int slot) {
    // The non-const overload reuses the const one, so both share the same index checks and bank
    // selection.
    return const_cast<ParamSlot&>(static_cast<const ParameterBanks*>(this)->at(bank, mode, slot));
}

std::uint8_t ParameterBanks::value(Bank bank, int mode, int slot) const {
    return at(bank, mode, slot).value;
}

void ParameterBanks::setValue(Bank bank, int mode, int slot, std::uint8_t value) {
    at(bank, mode, slot).value = value;
}

std::uint8_t ParameterBanks::address(Bank bank, int slot) const {
    // Mode 0 is enough, because fillAddresses writes the same address into every mode of a bank.
    return at(bank, 0, slot).address;
}

bool ParameterBanks::operator==(const ParameterBanks& o) const {
    // Addresses are compared as well as values.
    return MusicBank == o.MusicBank && MicBank == o.MicBank && KtvBank == o.KtvBank && EffBank == o.EffBank;
}

} // namespace ktv
