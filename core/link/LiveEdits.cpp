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
    connect(&m_state, &PanelState::masterVolumeChanged, this, &LiveEdits::scheduleFollow);
    connect(&m_link, &DeviceLink::lineFreed, this, &LiveEdits::scheduleFollow);
    connect(&m_link, &DeviceLink::connectedChanged, this, [this](bool up) {
        if (!up)
            m_playedMasterVolume = {};
    });
}

bool LiveEdits::FaderWrite(Bank bank, int slot, int value, bool valueGlobal) {
    const std::uint8_t v = std::uint8_t(value);
    EditStep step = EditStep::fader(m_state, bank, slot);
    if (valueGlobal) {
        for (int mode = 0; mode < modeCount(bank); ++mode)
            m_state.setBankValue(bank, mode, slot, v);
    } else if (rowShown(bank)) {
        m_state.setBankValue(bank, m_state.currentMode(bank), slot, v);
    }
    report(step);
    return writeFader(bank, slot);
}

bool LiveEdits::rowShown(Bank bank) const {
    // KTV faders are shown (and edited) only with a KTV preset, EFF faders only with
    // an EFF preset; a hidden row has no current preset.
    return (bank != Bank::Ktv && bank != Bank::Eff) || echoBank(m_state.echoSelector()) == bank;
}

bool LiveEdits::writeFader(Bank bank, int slot) {
    if (!m_link.connected() || !rowShown(bank))
        return true;
    return m_link.SendCommand(false, 0, OpSet, groupOf(bank), m_state.modeByte(bank),
                              m_state.banks().address(bank, slot),
                              m_state.bankValue(bank, m_state.currentMode(bank), slot));
}

bool LiveEdits::musicSwitchWrite(int slot, bool on) {
    return FaderWrite(Bank::Music, slot, on ? 1 : 0);
}

int LiveEdits::masterVolumeWrite(int g, int value) {
    EditStep step = EditStep::masterVolume(m_state, g);
    m_state.setMasterVolume(g, m_state.limitMasterVolume(g, value));
    report(step);
    writeMasterVolume(g);
    return m_state.masterVolume(g);
}

void LiveEdits::writeMasterVolume(int g) {
    if (!m_link.connected())
        return;
    const int value = m_state.masterVolume(g);
    // Played from now on: a write that fails gives the link up, and with it what
    // the panel knows of the processor.
    m_playedMasterVolume[g] = value;
    emit masterVolumeWriting(g, true);
    m_link.SendCommand(false, 0, OpSet, GroupMasterVolume, 0, std::uint8_t(g), std::uint8_t(value));
    emit masterVolumeWriting(g, false);
}

void LiveEdits::masterVolumePlayed(int g, int value) {
    m_playedMasterVolume[g] = value;
}

void LiveEdits::scheduleFollow() {
    // Never from inside the change itself (a rule may be half way through), nor in
    // the middle of another command's or transfer's frames.
    if (m_followScheduled || !m_link.connected())
        return;
    m_followScheduled = true;
    QMetaObject::invokeMethod(this, &LiveEdits::followMasterVolumes, Qt::QueuedConnection);
}

void LiveEdits::followMasterVolumes() {
    m_followScheduled = false;
    if (!m_link.lineFree())
        return; // lineFreed() schedules it again
    for (int g = 0; g < VolumeGroupCount; ++g)
        if (m_link.connected() && m_playedMasterVolume[g] &&
            *m_playedMasterVolume[g] != m_state.masterVolume(g))
            writeMasterVolume(g);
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
    EditStep step = EditStep::inputSelect(m_state);
    m_state.setInputSelect(index);
    report(step);
    writeInputSelect();
}

void LiveEdits::writeInputSelect() {
    setGlobal(GroupInputSelect, m_state.inputSelect());
}

void LiveEdits::setExciter(bool on) {
    EditStep step = EditStep::exciter(m_state);
    m_state.setExciter(on);
    report(step);
    writeExciter();
}

void LiveEdits::writeExciter() {
    setGlobal(GroupExciter, m_state.exciter() ? 1 : 0);
}

QString LiveEdits::toggleMute() {
    if (!m_link.connected())
        return NotAvailableMessage.translated();
    EditStep step = EditStep::mute(m_state);
    m_state.setMute(!m_state.mute());
    report(step);
    writeMute();
    return {};
}

void LiveEdits::writeMute() {
    if (!m_link.connected())
        return;
    emit busyChanged(true);
    // Switching MUTE off pauses before its acknowledge is awaited.
    setGlobal(GroupMute, m_state.mute() ? 1 : 0, true);
    emit busyChanged(false);
}

QString LiveEdits::toggleLock() {
    if (!m_link.connected())
        return NotAvailableMessage.translated();
    // LOCK reaches the processor with the next upload only.
    EditStep step = EditStep::lock(m_state);
    m_state.setLock(!m_state.lock());
    report(step);
    return {};
}

QString LiveEdits::reset() {
    // The panel's copy only: the processor keeps its settings until an upload.
    EditStep step = EditStep::wholePanel(m_state, EditStep::Kind::Reset);
    m_state.FactoryReset();
    report(step);
    return ResetDoneMessage.translated();
}

void LiveEdits::report(EditStep step) {
    step.finish(m_state);
    if (!step.changesNothing())
        emit edited(step);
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

bool LiveEdits::writeCurrentMode(Bank bank) {
    emit busyChanged(true);
    const bool ok = writeMode(bank);
    emit busyChanged(false);
    return ok;
}

bool LiveEdits::selectMusicMode(int index) {
    emit busyChanged(true);
    EditStep step = EditStep::modeSelection(m_state, Bank::Music);
    m_state.setMusicMode(index);
    m_state.RefreshFaders();
    report(step);
    const bool ok = writeMode(Bank::Music);
    emit busyChanged(false);
    return ok;
}

bool LiveEdits::selectMicMode(int index) {
    emit busyChanged(true);
    EditStep step = EditStep::modeSelection(m_state, Bank::Mic);
    m_state.setMicMode(index);
    m_state.RefreshFaders();
    report(step);
    const bool ok = writeMode(Bank::Mic);
    emit busyChanged(false);
    return ok;
}

bool LiveEdits::SelectEchoPreset(int index) {
    emit busyChanged(true);
    EditStep step = EditStep::modeSelection(m_state, Bank::Ktv);
    m_state.setEchoSelector(echoSelectorFromIndex(index));
    m_state.RefreshFaders();
    report(step);
    const bool ok = writeMode(echoBank(m_state.echoSelector()));
    emit busyChanged(false);
    return ok;
}

} // namespace ktv
