#include "SimProcessor.h"

namespace ktv {

SimProcessor::SimProcessor() {
    PanelState fresh;
    loadFrom(fresh);
}

void SimProcessor::loadFrom(const PanelState& state) {
    m_banks = state.banks();
    for (int g = 0; g < VolumeGroupCount; ++g) {
        m_globals[3][g] = std::uint8_t(state.powerOnSpin(3 * g + 2));
        m_globals[4][g] = std::uint8_t(state.powerOnSpin(3 * g));
        m_globals[5][g] = std::uint8_t(state.powerOnSpin(3 * g + 1));
        m_globals[6][g] = std::uint8_t(state.masterVolume(g));
    }
    m_globals[7][0] = state.mute() ? 1 : 0;
    m_globals[8][0] = state.lock() ? 1 : 0;
    m_globals[10][0] = state.exciter() ? 1 : 0;
    m_globals[12][0] = std::uint8_t(state.inputSelect());
}

void SimProcessor::saveTo(PanelState& state) const {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < ModeCount(bank); ++mode)
            for (int slot = 0; slot < SlotCount(bank); ++slot)
                state.setBankValue(bank, mode, slot, m_banks.value(bank, mode, slot));
    state.RefreshFaders();
    for (int g = 0; g < VolumeGroupCount; ++g) {
        // Upper limit out of the way first so the lower one is not cut down to it.
        state.setPowerOnSpin(3 * g + 1, 80);
        state.setPowerOnSpin(3 * g, m_globals[4][g]);
        state.setPowerOnSpin(3 * g + 1, m_globals[5][g]);
        state.setPowerOnSpin(3 * g + 2, m_globals[3][g]);
        state.setMasterVolume(g, m_globals[6][g]);
    }
    state.setMute(m_globals[7][0] != 0);
    state.setLock(m_globals[8][0] != 0);
    state.setExciter(m_globals[10][0] != 0);
    state.setInputSelect(m_globals[12][0] < 3 ? m_globals[12][0] : NoInputSelected);
}

bool SimProcessor::locate(int group, int mode, int address, Bank& bank, int& preset, int& slot) const {
    if (group == 0 && mode < 6) {
        bank = Bank::Music;
        preset = mode;
    } else if (group == 1 && mode < 6) {
        bank = Bank::Mic;
        preset = mode;
    } else if (group == 2 && mode < 2) {
        bank = Bank::Ktv;
        preset = mode;
    } else if (group == 2 && (mode == 20 || mode == 21)) {
        bank = Bank::Eff;
        preset = mode - 20;
    } else {
        return false;
    }
    for (slot = 0; slot < SlotCount(bank); ++slot)
        if (m_banks.address(bank, slot) == address)
            return true;
    return false;
}

std::uint8_t SimProcessor::read(int group, int mode, int address) const {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        return m_banks.value(bank, preset, slot);
    if (group >= 3 && group < int(m_globals.size()) && address < 3)
        return m_globals[group][address];
    return 0;
}

void SimProcessor::store(int group, int mode, int address, std::uint8_t value) {
    Bank bank;
    int preset = 0, slot = 0;
    if (locate(group, mode, address, bank, preset, slot))
        m_banks.setValue(bank, preset, slot, value);
    else if (group >= 3 && group < int(m_globals.size()) && address < 3)
        m_globals[group][address] = value;
}

std::vector<std::uint8_t> SimProcessor::handleFrame(const std::array<std::uint8_t, 6>& f,
                                                    const SimOptions& options) {
    const std::uint8_t op = f[1], group = f[2], mode = f[3], address = f[4], value = f[5];
    switch (op) {
    case 0xE2: // identify
        return {options.modelByte};
    case 0x01: // read
        return {read(group, mode, address)};
    case 0x00: // store
    case 0x02: // set
        if (group == 11)
            return {std::uint8_t(options.refuseKey ? 0x00 : 0x33)};
        store(group, mode, address, value);
        return {0x33};
    case 0xEF: // end of upload
        return {0x33};
    default:
        return {};
    }
}

} // namespace ktv
