/*
 * This simulates a processor's memory and its answers to frames. Bank values are held in a bank
 * table, and global bytes in an array per setting indexed by address. handleFrame takes the op,
 * group, mode, address and value from fixed positions of a six-byte frame. It reads or stores
 * through locate, which maps a group and mode onto a bank preset and slot, or else falls back to
 * the global table. loadFrom and saveTo copy that memory from and to a PanelState.
 */
#include "SimProcessor.h"

#include "core/params/ModeNames.h"

#include <optional>

namespace ktv {

namespace {

// The global setting a frame of `group` and `address` reads or writes.
std::optional<GlobalSetting> globalAt(int group, int address) {
    // The first table entry with the group wins; any address below VolumeGroupCount then maps to
    // its setting.
    for (const GlobalInfo& info : GlobalTable)
        if (info.group == group && address < VolumeGroupCount)
            return info.setting;
    return std::nullopt;
}

} // namespace

// The memory starts from a default-constructed PanelState's values.
SimProcessor::SimProcessor() {
    PanelState fresh;
    loadFrom(fresh);
}

void SimProcessor::loadFrom(const PanelState& state) {
    m_banks = state.banks();
    for (const auto& [setting, g] : globalValues(everyGlobal))
        m_globals[int(setting)][globalAddress(setting, g)] = std::uint8_t(state.global(setting, g));
}

void SimProcessor::saveTo(PanelState& state) const {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                state.setBankValue(bank, mode, slot, m_banks.value(bank, mode, slot));
    state.RefreshFaders();
    // As the panel's bulk read takes them.
    for (const auto& [setting, g] : globalValues(everyGlobal))
        state.takeProcessorValue(setting, g, m_globals[int(setting)][globalAddress(setting, g)]);
}

// For example, GroupEcho with mode EffModeOffset + 1 gives Bank::Eff preset 1. The result is false
// when the group and mode name no bank, or when no slot of the bank has this address; in the
// second case slot is left at slotCount(bank).
bool SimProcessor::locate(int group, int mode, int address, Bank& bank, int& preset, int& slot) const {
    if (group == GroupMusic && mode < 6) {
        bank = Bank::Music;
        preset = mode;
    } else if (group == GroupMic && mode < 6) {
        bank = Bank::Mic;
        preset = mode;
    } else if (group == GroupEcho && mode < 2) {
        bank = Bank::Ktv;
        preset = mode;
    } else if (group == GroupEcho && (mode == EffModeOffset || mode == EffModeOffset + 1)) {
        bank = Bank::Eff;
        preset = mode - EffModeOffset;
    } else {
        return false;
    }
    for (slot = 0; slot < slotCount(bank); ++slot)
        if (m_banks.address(bank, slot) == address)
            return true;
    return false;
}

// An address that maps to neither a bank slot nor a global reads as 0.
std::uint8_t SimProcessor::read(int group, int mode, int address) const {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        return m_banks.value(bank, preset, slot);
    const std::optional<GlobalSetting> global = globalAt(group, address);
    return global ? m_globals[int(*global)][address] : 0;
}

// A write to an address nothing maps to is dropped.
void SimProcessor::store(int group, int mode, int address, std::uint8_t value) {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        m_banks.setValue(bank, preset, slot, value);
    else if (const std::optional<GlobalSetting> global = globalAt(group, address))
        m_globals[int(*global)][address] = value;
}

std::vector<std::uint8_t> SimProcessor::handleFrame(const std::array<std::uint8_t, 6>& f,
                                                    const SimOptions& options) {
    // f[0] is not looked at here: SimLine starts a frame only on FrameStart.
    const std::uint8_t op = f[1], group = f[2], mode = f[3], address = f[4], value = f[5];
    switch (op) {
    case OpIdentify:
        return {options.modelByte};
    case OpRead:
        return {read(group, mode, address)};
    case OpStore:
    case OpSet:
        // Key frames store nothing, and refuseKey answers with a zero byte in place of the ack.
        if (group == GroupKey)
            return {std::uint8_t(options.refuseKey ? 0x00 : AckByte)};
        // A write the processor acknowledges and loses: what a checked upload must catch.
        if (++m_writes != options.ignoreWrite)
            store(group, mode, address, value);
        return {AckByte};
    case OpEndUpload:
        return {AckByte};
    // Unknown ops get an empty answer, so SimLine queues nothing for them.
    default:
        return {};
    }
}

} // namespace ktv
