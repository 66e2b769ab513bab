/*
 * Writes a list of checked settings to a room and reports one outcome per setting, in the order
 * given. start creates a run owned by the room and queues each write's frames on the room's link.
 * It records each write's frames as the range of link serial numbers from sentCount before the
 * write to sentCount after it. onCommandEnded finds the range an ended command falls in, folds its
 * result into that write's outcome and counts it off. Once no range has frames left open,
 * finishIfDone calls `done` exactly once and schedules the run's deletion.
 */
#include "SettingWrites.h"

#include "core/link/CommandFrame.h"
#include "core/presets/PresetFile.h"
#include "VenueRoom.h"
#include "VenueTexts.h"

namespace ktv::venue {

namespace {

// Of two ends of one key's frames, the one that tells more of what went wrong.
WriteOutcome worse(WriteOutcome a, WriteOutcome b) {
    // The enumerators' order ranks the outcomes, so Acknowledged and Refused give Refused. A write
    // starts at Acknowledged, so it stays Acknowledged only if every one of its frames is
    // answered.
    return int(a) > int(b) ? a : b;
}

// Timeouts, a lost line and cancellations all become LinkLost, by falling through to the return
// after the switch.
WriteOutcome outcomeOf(CommandEnd end) {
    switch (end) {
    case CommandEnd::Answered:
        return WriteOutcome::Acknowledged;
    case CommandEnd::WrongAnswer:
        return WriteOutcome::Refused;
    case CommandEnd::TimedOut:
    case CommandEnd::LineLost:
    case CommandEnd::Cancelled: // a sequence stopped by an earlier frame's failure
        break;
    }
    return WriteOutcome::LinkLost;
}

// Whether `mode` of `bank` is the one its row plays: the KTV and EFF presets share one
// row, whose echo selector is the mode byte of the preset it plays.
bool playsMode(const PanelState& state, Bank bank, int mode) {
    // KTV and EFF are checked against the shared echo selector. Every other bank is checked
    // against its own current mode.
    if (bank == Bank::Ktv || bank == Bank::Eff)
        return state.echoSelector() == modeByteOf(bank, mode);
    return state.currentMode(bank) == mode;
}

} // namespace

QString writeOutcomeText(WriteOutcome outcome) {
    switch (outcome) {
    case WriteOutcome::Acknowledged:
        return QString::fromLatin1(OutcomeAcknowledged);
    case WriteOutcome::Refused:
        return QString::fromLatin1(OutcomeRefused);
    case WriteOutcome::LinkLost:
        return QString::fromLatin1(OutcomeLinkLost);
    case WriteOutcome::Offline:
        return QString::fromLatin1(OutcomeOffline);
    case WriteOutcome::Unchanged:
        break;
    }
    return QString::fromLatin1(OutcomeUnchanged);
}

SettingWrites::SettingWrites(VenueRoom& room, WritesDone done)
    : QObject(&room), m_room(room), m_done(std::move(done)) {
    connect(&room.session().link(), &DeviceLink::commandEnded, this, &SettingWrites::onCommandEnded);
}

void SettingWrites::start(VenueRoom& room, const std::vector<SettingWrite>& writes, WritesDone done) {
    auto* run = new SettingWrites(room, std::move(done));
    DeviceLink& link = room.session().link();
    for (const SettingWrite& w : writes) {
        Pending pending;
        // Read before the write and again after it, so the frames this write sends take the
        // serials in [first, end).
        pending.first = link.sentCount();
        // Read before the write, so that a write sending nothing can be told apart: Offline if the
        // link was down, Unchanged if it was up.
        const bool connected = link.connected();
        run->m_pending.push_back(pending);
        run->write(w);
        Pending& sent = run->m_pending.back();
        sent.end = link.sentCount();
        sent.open = int(sent.end - sent.first);
        // No frames means the outcome is settled now. For example, a bank value written to a room
        // off line only updates the state, so it reports Offline.
        if (sent.open == 0)
            sent.outcome = connected ? WriteOutcome::Unchanged : WriteOutcome::Offline;
    }
    // Until every range is known, onCommandEnded only counts. This keeps `done` from firing while
    // later keys are still being queued.
    run->m_queued = true;
    // Never from inside this call, even when nothing was sent.
    QMetaObject::invokeMethod(run, &SettingWrites::finishIfDone, Qt::QueuedConnection);
}

void SettingWrites::write(const SettingWrite& w) {
    PanelSession& session = m_room.session();
    PanelState& state = session.state();
    LiveEdits& edits = session.edits();
    switch (w.key->kind) {
    case SettingKey::Kind::MasterVolume:
        edits.masterVolumeWrite(w.key->group, w.value);
        return;
    case SettingKey::Kind::Mode:
        if (w.key->group == 0)
            edits.selectMusicMode(w.value);
        else if (w.key->group == 1)
            edits.selectMicMode(w.value);
        else
            edits.SelectEchoPreset(w.value);
        return;
    case SettingKey::Kind::Preset:
        break;
    }
    // A Preset key resolves to either a bank value or a global setting.
    const PresetKey& key = presetKeys()[w.key->presetIndex];
    if (key.kind == PresetKey::BankValue) {
        // If the row plays this mode, the value goes out as a live fader edit. Otherwise the
        // stored value changes and a single OpStore frame is sent, so the room's current mode
        // stays the same.
        if (playsMode(state, key.bank, key.mode)) {
            edits.FaderWrite(key.bank, key.slot, w.value);
            return;
        }
        state.setBankValue(key.bank, key.mode, key.slot, std::uint8_t(w.value));
        if (session.link().connected())
            session.link().send(Command::write(OpStore, groupOf(key.bank), modeByteOf(key.bank, key.mode),
                                               state.banks().address(key.bank, key.slot), w.value));
        return;
    }
    const GlobalInfo& info = globalInfo(key.global.setting);
    // Globals that can be written live go through the live edits. The rest are stored and sent as
    // one OpStore frame with mode byte 0, passing the setting's pausesAtZero.
    if (info.live != LiveWrite::Never) {
        edits.globalWrite(key.global.setting, key.global.g, w.value);
        return;
    }
    state.setGlobal(key.global.setting, key.global.g, w.value);
    if (session.link().connected())
        session.link().send(Command::write(OpStore, info.group, 0,
                                           globalAddress(key.global.setting, key.global.g), w.value,
                                           info.pausesAtZero));
}

// The ranges never overlap, so the first match is the only one. Serials outside every range belong
// to other commands on the link and are ignored.
void SettingWrites::onCommandEnded(quint64 serial, CommandEnd end) {
    for (Pending& p : m_pending)
        if (serial >= p.first && serial < p.end) {
            p.outcome = worse(p.outcome, outcomeOf(end));
            --p.open;
            break;
        }
    if (m_queued)
        finishIfDone();
}

void SettingWrites::finishIfDone() {
    // m_done is empty after the first call, so later endings and the queued call return here.
    if (!m_done)
        return;
    for (const Pending& p : m_pending)
        if (p.open > 0)
            return;
    std::vector<WriteOutcome> outcomes;
    for (const Pending& p : m_pending)
        outcomes.push_back(p.outcome);
    // Moved out and cleared before the call, so a finishIfDone reached from inside `done` stops at
    // the check above.
    const WritesDone done = std::move(m_done);
    m_done = nullptr;
    // Not deleted here: this may run inside the link's signal.
    deleteLater();
    // `done` runs last. The run is still alive here, because deleteLater only takes effect in the
    // event loop.
    done(outcomes);
}

} // namespace ktv::venue
