#include "SimProcessor.h"

#include "core/params/ModeNames.h"

namespace ktv {

SimProcessor::SimProcessor() {
    PanelState fresh;
    loadFrom(fresh);
}

void SimProcessor::loadFrom(const PanelState& state) {
    m_banks = state.banks();
    for (int g = 0; g < VolumeGroupCount; ++g) {
        m_globals[GroupPowerOnMode][g] = std::uint8_t(state.powerOnSpin(powerOnModeField(g)));
        m_globals[GroupPowerOnLower][g] = std::uint8_t(state.powerOnSpin(lowerLimitField(g)));
        m_globals[GroupPowerOnUpper][g] = std::uint8_t(state.powerOnSpin(upperLimitField(g)));
        m_globals[GroupMasterVolume][g] = std::uint8_t(state.masterVolume(g));
    }
    m_globals[GroupMute][0] = state.mute() ? 1 : 0;
    m_globals[GroupLock][0] = state.lock() ? 1 : 0;
    m_globals[GroupExciter][0] = state.exciter() ? 1 : 0;
    m_globals[GroupInputSelect][0] = std::uint8_t(state.inputSelect());
}

void SimProcessor::saveTo(PanelState& state) const {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                state.setBankValue(bank, mode, slot, m_banks.value(bank, mode, slot));
    state.RefreshFaders();
    for (int g = 0; g < VolumeGroupCount; ++g) {
        // Upper limit out of the way first so the lower one is not cut down to it.
        state.setPowerOnSpin(upperLimitField(g), 80);
        state.setPowerOnSpin(lowerLimitField(g), m_globals[GroupPowerOnLower][g]);
        state.setPowerOnSpin(upperLimitField(g), m_globals[GroupPowerOnUpper][g]);
        state.setPowerOnSpin(powerOnModeField(g), m_globals[GroupPowerOnMode][g]);
        state.setMasterVolume(g, m_globals[GroupMasterVolume][g]);
    }
    state.setMute(m_globals[GroupMute][0] != 0);
    state.setLock(m_globals[GroupLock][0] != 0);
    state.setExciter(m_globals[GroupExciter][0] != 0);
    const std::uint8_t input = m_globals[GroupInputSelect][0];
    state.setInputSelect(input < NoInputSelected ? input : NoInputSelected);
}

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

std::uint8_t SimProcessor::read(int group, int mode, int address) const {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        return m_banks.value(bank, preset, slot);
    if (group >= GroupPowerOnMode && group < int(m_globals.size()) && address < VolumeGroupCount)
        return m_globals[group][address];
    return 0;
}

void SimProcessor::store(int group, int mode, int address, std::uint8_t value) {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        m_banks.setValue(bank, preset, slot, value);
    else if (group >= GroupPowerOnMode && group < int(m_globals.size()) && address < VolumeGroupCount)
        m_globals[group][address] = value;
}

std::vector<std::uint8_t> SimProcessor::handleFrame(const std::array<std::uint8_t, 6>& f,
                                                    const SimOptions& options) {
    const std::uint8_t op = f[1], group = f[2], mode = f[3], address = f[4], value = f[5];
    switch (op) {
    case OpIdentify:
        return {options.modelByte};
    case OpRead:
        return {read(group, mode, address)};
    case OpStore:
    case OpSet:
        if (group == GroupKey)
            return {std::uint8_t(options.refuseKey ? 0x00 : AckByte)};
        // A write the processor acknowledges and loses: what a checked upload must catch.
        if (++m_writes != options.ignoreWrite)
            store(group, mode, address, value);
        return {AckByte};
    case OpEndUpload:
        return {AckByte};
    default:
        return {};
    }
}

} // namespace ktv
