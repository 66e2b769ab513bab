#include "LiveEdits.h"

#include "CommandFrame.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"

namespace ktv {

LiveEdits::LiveEdits(DeviceLink& link, PanelState& state, QObject* parent)
    : QObject(parent), m_link(link), m_state(state) {
    m_keyFallback.setTimerType(Qt::PreciseTimer);
    m_keyFallback.setSingleShot(true);
    connect(&m_keyFallback, &QTimer::timeout, this, &LiveEdits::keyBackToNatural);
    // The processor puts the key back by itself with 0xFE; nothing is sent back.
    connect(&m_link, &DeviceLink::keyResetReceived, this, &LiveEdits::keyBackToNatural);
}

bool LiveEdits::FaderWrite(Bank bank, int slot, int value, bool valueGlobal) {
    const std::uint8_t v = std::uint8_t(value);
    // KTV faders are shown (and edited) only with a KTV preset, EFF faders only with
    // an EFF preset; a hidden row has no current preset.
    const bool rowShown =
        (bank != Bank::Ktv && bank != Bank::Eff) || echoBank(m_state.echoSelector()) == bank;
    if (valueGlobal) {
        for (int mode = 0; mode < modeCount(bank); ++mode)
            m_state.setBankValue(bank, mode, slot, v);
    } else if (rowShown) {
        m_state.setBankValue(bank, m_state.currentMode(bank), slot, v);
    }
    if (!m_link.connected() || !rowShown)
        return true;
    return m_link.SendCommand(false, 0, OpSet, groupOf(bank), m_state.modeByte(bank),
                              m_state.banks().address(bank, slot), v);
}

bool LiveEdits::musicSwitchWrite(int slot, bool on) {
    return FaderWrite(Bank::Music, slot, on ? 1 : 0);
}

int LiveEdits::masterVolumeWrite(int g, int value) {
    m_state.setMasterVolume(g, m_state.limitMasterVolume(g, value));
    const int shown = m_state.masterVolume(g);
    if (m_link.connected())
        m_link.SendCommand(false, 0, OpSet, GroupMasterVolume, 0, std::uint8_t(g), std::uint8_t(shown));
    return shown;
}

void LiveEdits::keyChange(int position) {
    // A fall-back still pending from an earlier refusal must not undo this choice.
    m_keyFallback.stop();
    m_state.setKeyPosition(position);
    if (m_link.connected() && m_link.SendCommand(true, 1, OpSet, GroupKey, 0, 0, std::uint8_t(position)) &&
        m_link.answerByte(0) == AckByte)
        return;
    // Refused, not connected or timed out: the processor plays natural.
    m_keyFallback.start(m_link.timings().keyFallback);
}

void LiveEdits::keyBackToNatural() {
    m_keyFallback.stop();
    m_state.setKeyPosition(NaturalKey);
}

bool LiveEdits::setGlobal(int group, int value, bool pauseWhenZero) {
    if (!m_link.connected())
        return true;
    return m_link.SendCommand(false, 0, OpSet, group, 0, 0, std::uint8_t(value), pauseWhenZero);
}

void LiveEdits::selectInput(int index) {
    m_state.setInputSelect(index);
    setGlobal(GroupInputSelect, index);
}

void LiveEdits::setExciter(bool on) {
    m_state.setExciter(on);
    setGlobal(GroupExciter, on ? 1 : 0);
}

QString LiveEdits::toggleMute() {
    if (!m_link.connected())
        return NotAvailableMessage.translated();
    m_state.setMute(!m_state.mute());
    emit busyChanged(true);
    // Switching MUTE off pauses before its acknowledge is awaited.
    setGlobal(GroupMute, m_state.mute() ? 1 : 0, true);
    emit busyChanged(false);
    return {};
}

QString LiveEdits::toggleLock() {
    if (!m_link.connected())
        return NotAvailableMessage.translated();
    // LOCK reaches the processor with the next upload only.
    m_state.setLock(!m_state.lock());
    return {};
}

QString LiveEdits::reset() {
    // The panel's copy only: the processor keeps its settings until an upload.
    m_state.FactoryReset();
    return ResetDoneMessage.translated();
}

bool LiveEdits::writeMode(Bank bank) {
    if (!m_link.connected())
        return true;
    const int mode = m_state.currentMode(bank);
    for (int slot = 0; slot < slotCount(bank); ++slot)
        if (!m_link.SendCommand(false, 0, OpSet, groupOf(bank), m_state.modeByte(bank),
                                m_state.banks().address(bank, slot), m_state.bankValue(bank, mode, slot)))
            return false;
    return true;
}

bool LiveEdits::selectMusicMode(int index) {
    emit busyChanged(true);
    m_state.setMusicMode(index);
    m_state.RefreshFaders();
    const bool ok = writeMode(Bank::Music);
    emit busyChanged(false);
    return ok;
}

bool LiveEdits::selectMicMode(int index) {
    emit busyChanged(true);
    m_state.setMicMode(index);
    m_state.RefreshFaders();
    const bool ok = writeMode(Bank::Mic);
    emit busyChanged(false);
    return ok;
}

bool LiveEdits::SelectEchoPreset(int index) {
    emit busyChanged(true);
    m_state.setEchoSelector(echoSelectorFromIndex(index));
    m_state.RefreshFaders();
    const bool ok = writeMode(echoBank(m_state.echoSelector()));
    emit busyChanged(false);
    return ok;
}

} // namespace ktv
