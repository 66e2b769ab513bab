#pragma once

#include "AddressTable.h"

#include <array>
#include <cstdint>

namespace ktv {

// One parameter of one mode: the processor address and the raw value 0..MaxValue.
struct ParamSlot {
    std::uint8_t address = 0;
    std::uint8_t value = 0;
    bool operator==(const ParamSlot& o) const { return address == o.address && value == o.value; }
};

// The panel's copy of every mode of every bank. Indexed by (mode, slot); KTV and
// EFF by preset 0..1.
class ParameterBanks {
public:
    ParameterBanks(); // addresses filled, values zero

    std::array<std::array<ParamSlot, slotCount(Bank::Music)>, modeCount(Bank::Music)> MusicBank{};
    std::array<std::array<ParamSlot, slotCount(Bank::Mic)>, modeCount(Bank::Mic)> MicBank{};
    std::array<std::array<ParamSlot, slotCount(Bank::Ktv)>, modeCount(Bank::Ktv)> KtvBank{};
    std::array<std::array<ParamSlot, slotCount(Bank::Eff)>, modeCount(Bank::Eff)> EffBank{};

    // Fills every address byte from the address table; values are left alone.
    void FillAddresses();
    // Puts the factory defaults into every value byte; addresses stay.
    void LoadBankDefaults();

    std::uint8_t value(Bank bank, int mode, int slot) const;
    void setValue(Bank bank, int mode, int slot, std::uint8_t value);
    std::uint8_t address(Bank bank, int slot) const;

    bool operator==(const ParameterBanks& o) const;
    bool operator!=(const ParameterBanks& o) const { return !(*this == o); }

private:
    const ParamSlot& at(Bank bank, int mode, int slot) const;
    ParamSlot& at(Bank bank, int mode, int slot);
};

} // namespace ktv
