#include "LiveEdits.h"

#include "CommandFrame.h"
#include "CommandSequence.h"
#include "core/params/ModeNames.h"
#include "DeviceLink.h"
#include "ProcessorMirror.h"

namespace ktv {

LiveEdits::LiveEdits(DeviceLink& link, PanelState& state, const ProcessorMirror* mirror, QObject* parent)
    : QObject(parent), m_link(link), m_state(state), m_mirror(mirror) {
    m_keyFallback.setTimerType(Qt::PreciseTimer);
    m_keyFallback.setSingleShot(true);
    connect(&m_keyFallback, &QTimer::timeout, this, &LiveEdits::keyBackToNatural);
    // The processor puts the key back by itself with 0xFE; nothing is sent back.
    connect(&m_link, &DeviceLink::keyResetReceived, this, &LiveEdits::keyBackToNatural);
    connect(&m_state, &PanelState::masterVolumeChanged, this, &LiveEdits::scheduleFollow);
    // At once: the line is never left free while a master volume waits to be written.
    connect(&m_link, &DeviceLink::lineFreed, this, &LiveEdits::followMasterVolumes);
}

void LiveEdits::FaderWrite(Bank bank, int slot, int value, bool valueGlobal) {
    const std::uint8_t v = std::uint8_t(value);
    EditStep step = EditStep::fader(m_state, bank, slot);
    if (valueGlobal) {
        for (int mode = 0; mode < modeCount(bank); ++mode)
            m_state.setBankValue(bank, mode, slot, v);
    } else if (rowShown(bank)) {
        m_state.setBankValue(bank, m_state.currentMode(bank), slot, v);
    }
    report(step);
    writeFader(bank, slot);
}

bool LiveEdits::rowShown(Bank bank) const {
    // KTV faders are shown (and edited) only with a KTV preset, EFF faders only with
    // an EFF preset; a hidden row has no current preset.
    return (bank != Bank::Ktv && bank != Bank::Eff) || echoBank(m_state.echoSelector()) == bank;
}

void LiveEdits::writeFader(Bank bank, int slot) {
    if (!m_link.connected() || !rowShown(bank))
        return;
    emit faderWriting(bank, slot, true);
    m_link.send(
        Command::write(OpSet, groupOf(bank), m_state.modeByte(bank), m_state.banks().address(bank, slot),
                       m_state.bankValue(bank, m_state.currentMode(bank), slot)),
        [this, bank, slot](const Reply&) { emit faderWriting(bank, slot, false); }, this);
}

void LiveEdits::musicSwitchWrite(int slot, bool on) {
    FaderWrite(Bank::Music, slot, on ? 1 : 0);
}

int LiveEdits::masterVolumeWrite(int g, int value) {
    const int limited = m_state.limitMasterVolume(g, value);
    // A fader held past its limit reports every move of the pointer, each limited back to
    // the value the panel already holds: one frame per change of value, as for every fader.
    if (limited != value && limited == m_state.masterVolume(g))
        return limited;
    globalWrite(GlobalSetting::MasterVolume, g, limited);
    return m_state.masterVolume(g);
}

void LiveEdits::globalWrite(GlobalSetting setting, int g, int value) {
    EditStep step = EditStep::global(m_state, setting, g);
    m_state.setGlobal(setting, g, value);
    report(step);
    writeGlobal(setting, g);
}

void LiveEdits::writeGlobal(GlobalSetting setting, int g) {
    if (!m_link.connected())
        return;
    const GlobalInfo& info = globalInfo(setting);
    const int value = m_state.global(setting, g);
    const Command command =
        Command::write(OpSet, info.group, 0, globalAddress(setting, g), value, info.pausesAtZero);
    switch (info.live) {
    case LiveWrite::Never:
        break;
    case LiveWrite::AtOnce:
        m_link.send(command);
        break;
    case LiveWrite::Window:
        writeBusy({command});
        break;
    case LiveWrite::Fader:
        // The master volumes: played once acknowledged (the mirror learns it); a write
        // that fails gives the link up, and with it what the panel knows of the processor.
        emit masterVolumeWriting(g, true);
        m_link.send(
            command, [this, g](const Reply&) { emit masterVolumeWriting(g, false); }, this);
        break;
    }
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
        return; // lineFreed() comes again
    for (int g = 0; g < VolumeGroupCount; ++g) {
        const std::optional<int> played = m_mirror ? m_mirror->masterVolume(g) : std::nullopt;
        if (m_link.connected() && played && *played != m_state.masterVolume(g))
            writeGlobal(GlobalSetting::MasterVolume, g);
    }
}

void LiveEdits::keyChange(int position) {
    // A fall-back still pending from an earlier refusal must not undo this choice.
    m_keyFallback.stop();
    m_state.setKeyPosition(position);
    if (!m_link.connected()) {
        m_keyFallback.start(m_link.timings().keyFallback);
        return;
    }
    m_link.send(
        Command::keyChange(position),
        [this](const Reply& reply) {
            // Refused (a wrong answer), timed out or never sent: the processor plays natural.
            if (!reply.answered())
                m_keyFallback.start(m_link.timings().keyFallback);
        },
        this);
}

void LiveEdits::keyBackToNatural() {
    m_keyFallback.stop();
    m_state.setKeyPosition(NaturalKey);
}

ToggleOutcome LiveEdits::toggle(GlobalSetting setting) {
    if (!m_link.connected())
        return ToggleOutcome::NotConnected;
    globalWrite(setting, 0, m_state.global(setting) != 0 ? 0 : 1);
    return ToggleOutcome::Toggled;
}

void LiveEdits::reset() {
    // The panel's copy only: the processor keeps its settings until an upload.
    EditStep step = EditStep::wholePanel(m_state, EditStep::Kind::Reset);
    m_state.FactoryReset();
    report(step);
}

void LiveEdits::takeConnectOverwrite(const std::vector<HeldSlot>& processorValues) {
    PanelState held;
    held.assign(m_state);
    putHeld(held, processorValues);
    report(EditStep::connect(held));
}

void LiveEdits::undo(const EditStep& step) {
    step.undo(m_state);
    writeBack(step);
}

void LiveEdits::redo(const EditStep& step) {
    step.redo(m_state);
    writeBack(step);
}

void LiveEdits::writeBack(const EditStep& step) {
    switch (step.kind()) {
    case EditStep::Kind::Fader:
        writeFader(step.bank(), step.index());
        break;
    case EditStep::Kind::Global:
        writeGlobal(step.global(), step.index());
        break;
    case EditStep::Kind::ModeSelection:
        writeCurrentMode(step.bank() == Bank::Ktv ? echoBank(m_state.echoSelector()) : step.bank());
        break;
    case EditStep::Kind::Connect:
        for (Bank bank : {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())})
            writeCurrentMode(bank);
        break;
    case EditStep::Kind::PowerOnField:
    case EditStep::Kind::Reset:
    case EditStep::Kind::Import:
    case EditStep::Kind::Read:
        break;
    }
}

void LiveEdits::report(EditStep step) {
    step.finish(m_state);
    if (!step.changesNothing())
        emit edited(step);
}

void LiveEdits::writeBusy(std::vector<Command> commands) {
    std::vector<SequenceStep> steps;
    for (const Command& command : commands)
        steps.push_back({command, {}});
    emit busyChanged(true);
    runSequence(
        m_link, std::move(steps), [this](SequenceEnd) { emit busyChanged(false); }, this);
}

void LiveEdits::writeCurrentMode(Bank bank) {
    if (!m_link.connected())
        return;
    const int mode = m_state.currentMode(bank);
    std::vector<Command> commands;
    for (int slot = 0; slot < slotCount(bank); ++slot)
        commands.push_back(Command::write(OpSet, groupOf(bank), m_state.modeByte(bank),
                                          m_state.banks().address(bank, slot),
                                          m_state.bankValue(bank, mode, slot)));
    writeBusy(std::move(commands));
}

void LiveEdits::selectMusicMode(int index) {
    EditStep step = EditStep::modeSelection(m_state, Bank::Music);
    m_state.setMusicMode(index);
    m_state.RefreshFaders();
    report(step);
    writeCurrentMode(Bank::Music);
}

void LiveEdits::selectMicMode(int index) {
    EditStep step = EditStep::modeSelection(m_state, Bank::Mic);
    m_state.setMicMode(index);
    m_state.RefreshFaders();
    report(step);
    writeCurrentMode(Bank::Mic);
}

void LiveEdits::SelectEchoPreset(int index) {
    EditStep step = EditStep::modeSelection(m_state, Bank::Ktv);
    m_state.setEchoSelector(echoSelectorFromIndex(index));
    m_state.RefreshFaders();
    report(step);
    writeCurrentMode(echoBank(m_state.echoSelector()));
}

} // namespace ktv
