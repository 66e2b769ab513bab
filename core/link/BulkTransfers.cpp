#include "BulkTransfers.h"

#include "CommandFrame.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QTimer>

namespace ktv {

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

void BulkTransfers::ReadAllFromDevice(TransferDone done) {
    if (!m_link.connected()) {
        done(TransferResult::NotConnected);
        return;
    }
    // A read that fails may have taken wrong values: it fills a scratch copy, and
    // the panel takes it whole (the faders refresh) only when the read completes.
    auto read = std::make_shared<PanelState>();
    read->assign(m_state);
    std::vector<SequenceStep> steps;
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                steps.push_back(this->read(groupOf(bank), modeByteOf(bank, mode),
                                           read->banks().address(bank, slot),
                                           [read, bank, mode, slot](std::uint8_t value) {
                                               // Stored as received: a fader shows a value above its range at
                                               // its top.
                                               read->setBankValue(bank, mode, slot, value);
                                               return true;
                                           }));
    readSwitches(steps, *read);
    auto lower = std::make_shared<std::uint8_t>(0);
    for (int g = 0; g < VolumeGroupCount; ++g) {
        steps.push_back(this->read(GroupPowerOnLower, 0, g, [lower](std::uint8_t value) {
            *lower = value;
            return bool(parsePowerOnLimit(QString::number(value)));
        }));
        steps.push_back(this->read(GroupPowerOnUpper, 0, g, [read, lower, g](std::uint8_t upper) {
            return read->setPowerOnLimits(g, QString::number(*lower), QString::number(upper));
        }));
        steps.push_back(this->read(GroupPowerOnMode, 0, g, [read, g](std::uint8_t mode) {
            if (!read->setPowerOnSpin(powerOnModeField(g), mode))
                return false;
            read->PowerOnSpinChanged(powerOnModeField(g));
            return true;
        }));
    }
    run(
        ReadAllFrames, std::move(steps), true,
        [this, read] {
            // The key is not read; the processor may have put it back meanwhile (0xFE).
            read->setKeyPosition(m_state.keyPosition());
            m_state.assign(*read);
        },
        std::move(done));
}

void BulkTransfers::UploadAllToDevice(TransferDone done) {
    if (!m_link.connected()) {
        done(TransferResult::NotConnected);
        return;
    }
    std::vector<SequenceStep> steps;
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            writeBankMode(steps, OpStore, bank, mode);
    for (int g = 0; g < VolumeGroupCount; ++g) {
        steps.push_back(write(OpStore, GroupPowerOnLower, 0, g, m_state.powerOnSpin(lowerLimitField(g))));
        steps.push_back(write(OpStore, GroupPowerOnUpper, 0, g, m_state.powerOnSpin(upperLimitField(g))));
        steps.push_back(write(OpStore, GroupPowerOnMode, 0, g, m_state.powerOnSpin(powerOnModeField(g))));
    }
    // MUTE off needs the processor's pause before its acknowledge.
    steps.push_back(write(OpStore, GroupMute, 0, 0, m_state.mute() ? 1 : 0, true));
    steps.push_back(write(OpStore, GroupLock, 0, 0, m_state.lock() ? 1 : 0));
    steps.push_back(write(OpStore, GroupExciter, 0, 0, m_state.exciter() ? 1 : 0));
    steps.push_back(write(OpStore, GroupInputSelect, 0, 0, m_state.inputSelect()));
    steps.push_back(write(OpEndUpload, 0, 0, 0, 0));
    run(UploadAllFrames, std::move(steps), true, {}, std::move(done));
}

void BulkTransfers::SyncAfterConnect(TransferDone done) {
    std::vector<SequenceStep> steps;
    for (Bank bank : {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())})
        writeBankMode(steps, OpSet, bank, m_state.currentMode(bank));
    for (int g = 0; g < VolumeGroupCount; ++g)
        steps.push_back(read(GroupMasterVolume, 0, g, [this, g](std::uint8_t value) {
            emit masterVolumeRead(g, value);
            m_state.setMasterVolume(g, value);
            // Never above the power-on upper limit, whatever the processor plays; a
            // lowered value is written once the synchronisation is over (LiveEdits).
            m_state.setMasterVolume(g, m_state.limitMasterVolume(g, m_state.masterVolume(g)));
            return true;
        }));
    readSwitches(steps, m_state);
    run(syncFrames(m_state.echoSelector()), std::move(steps), false, {}, std::move(done));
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
                finish(end.outcome == SequenceEnd::Outcome::NotAnswered ? TransferResult::LinkLost
                                                                        : TransferResult::ReadError,
                       done);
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

void BulkTransfers::readSwitches(std::vector<SequenceStep>& steps, PanelState& state) {
    PanelState* target = &state;
    steps.push_back(read(GroupMute, 0, 0, [target](std::uint8_t v) {
        target->setMute(v != 0);
        return true;
    }));
    steps.push_back(read(GroupLock, 0, 0, [target](std::uint8_t v) {
        target->setLock(v != 0);
        return true;
    }));
    steps.push_back(read(GroupExciter, 0, 0, [target](std::uint8_t v) {
        target->setExciter(v != 0);
        return true;
    }));
    steps.push_back(read(GroupInputSelect, 0, 0, [target](std::uint8_t v) {
        target->setInputSelect(v < 3 ? v : NoInputSelected);
        return true;
    }));
}

} // namespace ktv
