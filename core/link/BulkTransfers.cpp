#include "BulkTransfers.h"

#include "CommandFrame.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QTimer>

namespace ktv {

namespace {

// The values of the global settings `which` picks that have one each volume group
// (`perGroup`) or one in all, in the order of their frames: volume group by volume
// group in the order of the table, or in the order of their groups.
std::vector<GlobalValue> globalFrames(bool (*which)(GlobalSetting), bool perGroup) {
    std::vector<GlobalValue> values;
    for (const GlobalValue& value : globalValues(which))
        if (perVolumeGroup(value.setting) == perGroup)
            values.push_back(value);
    if (!perGroup)
        std::stable_sort(values.begin(), values.end(), [](const GlobalValue& a, const GlobalValue& b) {
            return globalInfo(a.setting).group < globalInfo(b.setting).group;
        });
    return values;
}

TransferResult resultOf(const SequenceEnd& end) {
    switch (end.end) {
    case CommandEnd::Answered:
        return end.refused ? TransferResult::ReadError : TransferResult::Completed;
    case CommandEnd::WrongAnswer:
        return TransferResult::ReadError;
    case CommandEnd::TimedOut:
    case CommandEnd::LineLost:
        return TransferResult::LinkLost;
    case CommandEnd::Cancelled:
        break;
    }
    return TransferResult::Cancelled;
}

} // namespace

QString transferMessage(TransferResult result) {
    switch (result) {
    case TransferResult::NotConnected:
        return NotConnectedMessage.translated();
    case TransferResult::ReadError:
        return ReadErrorMessage.translated();
    default:
        return {};
    }
}

BulkTransfers::BulkTransfers(DeviceLink& link, PanelState& state, QObject* parent)
    : QObject(parent), m_link(link), m_state(state) {}

void BulkTransfers::readAll(bool take, TransferDone done) {
    if (!m_link.connected()) {
        done(TransferResult::NotConnected);
        return;
    }
    // A read that fails may have taken wrong values: it fills a scratch copy, and
    // the panel takes it whole (the faders refresh) only when the read completes.
    auto read = std::make_shared<PanelState>();
    read->assign(m_state);
    std::vector<SequenceStep> steps;
    readEverySetting(steps, read);
    run(
        ReadAllFrames, std::move(steps), true,
        [this, read, take] {
            if (take) {
                // The key is not read; the processor may have put it back meanwhile (0xFE).
                read->setKeyPosition(m_state.keyPosition());
                m_state.assign(*read);
            }
            emit everySettingRead();
        },
        std::move(done));
}

void BulkTransfers::UploadAllToDevice(TransferDone done) {
    if (!m_link.connected()) {
        done(TransferResult::NotConnected);
        return;
    }
    std::vector<SequenceStep> steps;
    uploadEverySetting(steps);
    run(UploadAllFrames, std::move(steps), true, {}, std::move(done));
}

void BulkTransfers::UploadAndVerify(VerifiedUploadDone done) {
    if (!m_link.connected()) {
        done(TransferResult::NotConnected, {});
        return;
    }
    // An acknowledge tells only that a frame arrived: a processor may keep its old value.
    auto uploaded = std::make_shared<PanelState>(), held = std::make_shared<PanelState>();
    uploaded->assign(m_state);
    held->assign(m_state);
    std::vector<SequenceStep> steps;
    uploadEverySetting(steps);
    readEverySetting(steps, held);
    auto check = std::make_shared<UploadCheck>();
    run(
        VerifiedUploadFrames, std::move(steps), true,
        [this, uploaded, held, check] {
            check->held = held;
            check->notTaken = compareSettings(*uploaded, *held);
            emit everySettingRead();
        },
        [check, done = std::move(done)](TransferResult result) { done(result, *check); });
}

void BulkTransfers::readEverySetting(std::vector<SequenceStep>& steps, std::shared_ptr<PanelState> target) {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                steps.push_back(read(groupOf(bank), modeByteOf(bank, mode),
                                     target->banks().address(bank, slot),
                                     [target, bank, mode, slot](std::uint8_t value) {
                                         // Stored as received: a fader shows a value above its range at
                                         // its top.
                                         target->setBankValue(bank, mode, slot, value);
                                         return true;
                                     }));
    // The single settings, then those of each volume group.
    for (bool perGroup : {false, true})
        for (const auto& [setting, g] : globalFrames(isStored, perGroup))
            steps.push_back(readGlobal(target, setting, g));
}

void BulkTransfers::uploadEverySetting(std::vector<SequenceStep>& steps) {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            writeBankMode(steps, OpStore, bank, mode);
    // Those of each volume group, then the single settings.
    for (bool perGroup : {true, false})
        for (const auto& [setting, g] : globalFrames(isStored, perGroup))
            steps.push_back(write(OpStore, globalInfo(setting).group, 0, globalAddress(setting, g),
                                  m_state.global(setting, g), globalInfo(setting).pausesAtZero));
    steps.push_back(write(OpEndUpload, 0, 0, 0, 0));
}

void BulkTransfers::SyncAfterConnect(TransferDone done) {
    const std::array<Bank, 3> rows = {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())};
    std::vector<SequenceStep> steps;
    // What the processor holds where the panel's current modes are about to go.
    auto held = std::make_shared<std::vector<HeldSlot>>();
    for (Bank bank : rows)
        for (int slot = 0; slot < slotCount(bank); ++slot)
            steps.push_back(read(groupOf(bank), m_state.modeByte(bank), m_state.banks().address(bank, slot),
                                 [held, bank, mode = m_state.currentMode(bank), slot](std::uint8_t v) {
                                     held->push_back({bank, mode, slot, v});
                                     return true;
                                 }));
    const int heldReads = int(steps.size());
    for (Bank bank : rows)
        writeBankMode(steps, OpSet, bank, m_state.currentMode(bank));
    // The master volumes, then the single settings. Checked as a read is, and taken only
    // when every answer came in step: a processor that answers each frame twice would
    // otherwise put its acknowledge bytes on the faders.
    auto played = std::make_shared<std::vector<std::pair<GlobalValue, std::uint8_t>>>();
    for (bool perGroup : {true, false})
        for (const GlobalValue& value : globalFrames(isPlayed, perGroup))
            steps.push_back(read(globalInfo(value.setting).group, 0, globalAddress(value.setting, value.g),
                                 [played, value](std::uint8_t v) {
                                     played->push_back({value, v});
                                     // A switch beyond its range reads as its highest; a
                                     // master volume beyond its fader is no volume at all.
                                     return globalInfo(value.setting).kind != GlobalKind::MasterVolume ||
                                            v <= globalMax(value.setting, value.g);
                                 }));
    run(
        syncFrames(m_state.echoSelector()), std::move(steps), true,
        [this, played] {
            // A master volume the panel holds under its upper limit is written once the
            // synchronisation is over (LiveEdits, from what the processor was read to play).
            for (const auto& [value, v] : *played)
                m_state.takeProcessorValue(value.setting, value.g, v);
        },
        [this, held, heldReads, done = std::move(done)](TransferResult result) {
            // Once a write may have gone out, the processor's own values are the way back.
            if (int(held->size()) == heldReads &&
                (result == TransferResult::Completed || m_failedFrame > heldReads))
                tellOverwritten(*held);
            emit synchronised(result);
            done(result);
        });
}

void putHeld(PanelState& state, const std::vector<HeldSlot>& held) {
    for (const HeldSlot& s : held)
        state.setBankValue(s.bank, s.mode, s.slot, s.value);
}

void BulkTransfers::tellOverwritten(const std::vector<HeldSlot>& held) {
    std::vector<HeldSlot> differing;
    for (const HeldSlot& s : held)
        if (s.value != m_state.bankValue(s.bank, s.mode, s.slot))
            differing.push_back(s);
    if (!differing.empty())
        emit overwroteOnConnect(differing);
}

void BulkTransfers::run(int total, std::vector<SequenceStep> steps, bool checked,
                        std::function<void()> completed, TransferDone done) {
    m_failedFrame = 0;
    m_checked = checked;
    m_commandNs = {0, 0};
    m_sinceAnswer.start();
    emit busyChanged(true);
    m_link.beginBulk(total);
    runSequence(
        m_link, std::move(steps),
        [this, completed = std::move(completed), done = std::move(done)](SequenceEnd end) {
            if (!end.completed()) {
                // A command that failed has been reported by the link. A byte beyond the
                // answers awaited means an answer may have been taken from noise, and every
                // answer after it from the command before: the values cannot be trusted.
                m_failedFrame = m_link.bulkSent();
                finish(resultOf(end), done);
                return;
            }
            if (!m_checked) {
                finish(TransferResult::Completed, done);
                return;
            }
            waitForQuietLine([this, completed, done](bool quiet) {
                if (!quiet) {
                    m_failedFrame = m_link.bulkSent();
                    finish(TransferResult::ReadError, done);
                    return;
                }
                if (completed)
                    completed();
                finish(TransferResult::Completed, done);
            });
        },
        this);
}

void BulkTransfers::finish(TransferResult result, const TransferDone& done) {
    m_link.endBulk();
    emit busyChanged(false);
    done(result);
}

SequenceStep BulkTransfers::read(int group, int mode, int address, std::function<bool(std::uint8_t)> take) {
    return {Command::ask(OpRead, group, mode, address), [this, take = std::move(take)](const Reply& reply) {
                m_commandNs = {m_commandNs[1], m_sinceAnswer.nsecsElapsed()};
                m_sinceAnswer.start();
                return !(m_checked && m_link.strayBytes() > 0) && take(reply.byte());
            }};
}

SequenceStep BulkTransfers::write(int op, int group, int mode, int address, int value, bool pauseWhenZero) {
    return {Command::write(op, group, mode, address, value, pauseWhenZero), [this](const Reply&) {
                m_commandNs = {m_commandNs[1], m_sinceAnswer.nsecsElapsed()};
                m_sinceAnswer.start();
                return !(m_checked && m_link.strayBytes() > 0);
            }};
}

void BulkTransfers::waitForQuietLine(std::function<void(bool quiet)> then) {
    // One stray byte taken as an answer puts every later answer one command late, so
    // the last one arrives after the transfer's last command has ended: up to one
    // command's time later, and two commands' times share one line round trip.
    // Waiting twice the longer of the last two catches it; a byte that comes later
    // took no answer's place. When a command takes under a quarter of
    // a millisecond (only a pseudo-terminal is that fast) the wait rounds to nothing
    // and only bytes that have already arrived are seen: a 9600 baud line needs over
    // 7 ms a command, so there the check costs about two commands' time of 211.
    const qint64 waitMs = (2 * std::max(m_commandNs[0], m_commandNs[1]) + 500'000) / 1'000'000;
    if (m_link.strayBytes() > 0) {
        then(false);
        return;
    }
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setTimerType(Qt::PreciseTimer);
    const auto end = [this, settle, then = std::move(then)] {
        settle->stop();
        settle->disconnect();
        settle->deleteLater();
        then(m_link.strayBytes() == 0);
    };
    connect(settle, &QTimer::timeout, this, end);
    connect(&m_link, &DeviceLink::strayByteReceived, settle, end);
    settle->start(int(std::min<qint64>(waitMs, m_link.timings().answerTimeout)));
}

void BulkTransfers::writeBankMode(std::vector<SequenceStep>& steps, int op, Bank bank, int mode) {
    for (int slot = 0; slot < slotCount(bank); ++slot)
        steps.push_back(write(op, groupOf(bank), modeByteOf(bank, mode), m_state.banks().address(bank, slot),
                              m_state.bankValue(bank, mode, slot)));
}

SequenceStep BulkTransfers::readGlobal(std::shared_ptr<PanelState> target, GlobalSetting setting, int g) {
    return read(globalInfo(setting).group, 0, globalAddress(setting, g),
                [target, setting, g](std::uint8_t v) { return target->takeProcessorValue(setting, g, v); });
}

} // namespace ktv
