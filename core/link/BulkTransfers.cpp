#include "BulkTransfers.h"

#include "CommandFrame.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QEventLoop>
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

TransferResult BulkTransfers::ReadAllFromDevice() {
    if (!m_link.connected())
        return TransferResult::NotConnected;
    return run(ReadAllFrames, &BulkTransfers::readSteps, true);
}

TransferResult BulkTransfers::UploadAllToDevice() {
    if (!m_link.connected())
        return TransferResult::NotConnected;
    return run(UploadAllFrames, &BulkTransfers::uploadSteps, true);
}

TransferResult BulkTransfers::SyncAfterConnect() {
    return run(syncFrames(m_state.echoSelector()), &BulkTransfers::syncSteps, false);
}

TransferResult BulkTransfers::run(int total, TransferResult (BulkTransfers::*steps)(), bool strayBytesFail) {
    m_failedFrame = 0;
    m_strayBytesFail = strayBytesFail;
    m_commandNs = {0, 0};
    emit busyChanged(true);
    m_link.beginBulk(total);
    const TransferResult result = (this->*steps)();
    m_link.endBulk();
    emit busyChanged(false);
    return result;
}

bool BulkTransfers::read(int group, int mode, int address, std::uint8_t& answer) {
    QElapsedTimer clock;
    clock.start();
    const bool answered =
        m_link.SendCommand(true, 1, OpRead, group, std::uint8_t(mode), std::uint8_t(address), 0);
    if (!commandDone(answered, clock.nsecsElapsed()))
        return false;
    answer = m_link.answerByte(0);
    return true;
}

bool BulkTransfers::write(int op, int group, int mode, int address, int value, bool pauseWhenZero) {
    QElapsedTimer clock;
    clock.start();
    const bool answered = m_link.SendCommand(false, 0, op, group, std::uint8_t(mode), std::uint8_t(address),
                                             std::uint8_t(value), pauseWhenZero);
    return commandDone(answered, clock.nsecsElapsed());
}

bool BulkTransfers::commandDone(bool answered, qint64 nanoseconds) {
    m_commandNs = {m_commandNs[1], nanoseconds};
    if (answered && !(m_strayBytesFail && m_link.strayBytes() > 0))
        return true;
    // A command that failed has been reported by the link. A byte beyond the answers
    // awaited means an answer may have been taken from noise, and every answer after
    // it from the command before: the values cannot be trusted.
    m_failure = answered ? TransferResult::ReadError : TransferResult::LinkLost;
    m_failedFrame = m_link.bulkSent();
    return false;
}

TransferResult BulkTransfers::lineStaysQuiet() {
    // One stray byte taken as an answer puts every later answer one command late, so
    // the last one arrives after the transfer's last command has ended: up to one
    // command's time later, and two commands' times share one line round trip.
    // Waiting twice the longer of the last two catches it; a byte that comes later
    // took no answer's place. When a command takes under a quarter of
    // a millisecond (only a pseudo-terminal is that fast) the wait rounds to nothing
    // and only bytes that have already arrived are seen: a 9600 baud line needs over
    // 7 ms a command, so there the check costs about two commands' time of 211.
    const qint64 waitMs = (2 * std::max(m_commandNs[0], m_commandNs[1]) + 500'000) / 1'000'000;
    if (m_link.strayBytes() == 0) {
        QEventLoop loop;
        QTimer settle;
        settle.setSingleShot(true);
        settle.setTimerType(Qt::PreciseTimer);
        connect(&settle, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(&m_link, &DeviceLink::strayByteReceived, &loop, &QEventLoop::quit);
        settle.start(int(std::min<qint64>(waitMs, m_link.timings().answerTimeout)));
        loop.exec();
    }
    if (m_link.strayBytes() == 0)
        return TransferResult::Completed;
    m_failedFrame = m_link.bulkSent();
    return TransferResult::ReadError;
}

TransferResult BulkTransfers::readSteps() {
    // A read that fails may have taken wrong values: it fills a scratch copy, and
    // the panel takes it whole (the faders refresh) only when the read completes.
    PanelState read;
    read.assign(m_state);
    TransferResult result = readInto(read);
    if (result == TransferResult::Completed)
        result = lineStaysQuiet();
    if (result == TransferResult::Completed) {
        // The key is not read; the processor may have put it back meanwhile (0xFE).
        read.setKeyPosition(m_state.keyPosition());
        m_state.assign(read);
    }
    return result;
}

TransferResult BulkTransfers::readInto(PanelState& state) {
    for (Bank bank : AllBanks) {
        for (int mode = 0; mode < modeCount(bank); ++mode) {
            for (int slot = 0; slot < slotCount(bank); ++slot) {
                std::uint8_t value = 0;
                if (!read(groupOf(bank), modeByteOf(bank, mode), state.banks().address(bank, slot), value))
                    return m_failure;
                // Stored as received: a fader shows a value above its range at its top.
                state.setBankValue(bank, mode, slot, value);
            }
        }
    }

    if (!readSwitches(state))
        return m_failure;

    for (int g = 0; g < VolumeGroupCount; ++g) {
        std::uint8_t lower = 0, upper = 0, mode = 0;
        if (!read(GroupPowerOnLower, 0, g, lower))
            return m_failure;
        if (!parsePowerOnLimit(QString::number(lower)))
            return TransferResult::ReadError;
        if (!read(GroupPowerOnUpper, 0, g, upper))
            return m_failure;
        if (!state.setPowerOnLimits(g, QString::number(lower), QString::number(upper)))
            return TransferResult::ReadError;
        if (!read(GroupPowerOnMode, 0, g, mode))
            return m_failure;
        if (!state.setPowerOnSpin(powerOnModeField(g), mode))
            return TransferResult::ReadError;
        state.PowerOnSpinChanged(powerOnModeField(g));
    }
    return TransferResult::Completed;
}

bool BulkTransfers::readSwitches(PanelState& state) {
    std::uint8_t mute = 0, lock = 0, exciter = 0, input = 0;
    if (!read(GroupMute, 0, 0, mute))
        return false;
    state.setMute(mute != 0);
    if (!read(GroupLock, 0, 0, lock))
        return false;
    state.setLock(lock != 0);
    if (!read(GroupExciter, 0, 0, exciter))
        return false;
    state.setExciter(exciter != 0);
    if (!read(GroupInputSelect, 0, 0, input))
        return false;
    state.setInputSelect(input < 3 ? input : NoInputSelected);
    return true;
}

bool BulkTransfers::writeBankMode(int op, Bank bank, int mode) {
    for (int slot = 0; slot < slotCount(bank); ++slot)
        if (!write(op, groupOf(bank), modeByteOf(bank, mode), m_state.banks().address(bank, slot),
                   m_state.bankValue(bank, mode, slot)))
            return false;
    return true;
}

TransferResult BulkTransfers::uploadSteps() {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            if (!writeBankMode(OpStore, bank, mode))
                return m_failure;

    for (int g = 0; g < VolumeGroupCount; ++g) {
        if (!write(OpStore, GroupPowerOnLower, 0, g, m_state.powerOnSpin(lowerLimitField(g))) ||
            !write(OpStore, GroupPowerOnUpper, 0, g, m_state.powerOnSpin(upperLimitField(g))) ||
            !write(OpStore, GroupPowerOnMode, 0, g, m_state.powerOnSpin(powerOnModeField(g))))
            return m_failure;
    }

    // MUTE off needs the processor's pause before its acknowledge.
    if (!write(OpStore, GroupMute, 0, 0, m_state.mute() ? 1 : 0, true) ||
        !write(OpStore, GroupLock, 0, 0, m_state.lock() ? 1 : 0) ||
        !write(OpStore, GroupExciter, 0, 0, m_state.exciter() ? 1 : 0) ||
        !write(OpStore, GroupInputSelect, 0, 0, m_state.inputSelect()) || !write(OpEndUpload, 0, 0, 0, 0))
        return m_failure;
    return lineStaysQuiet();
}

TransferResult BulkTransfers::syncSteps() {
    for (Bank bank : {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())})
        if (!writeBankMode(OpSet, bank, m_state.currentMode(bank)))
            return m_failure;

    for (int g = 0; g < VolumeGroupCount; ++g) {
        std::uint8_t v = 0;
        if (!read(GroupMasterVolume, 0, g, v))
            return m_failure;
        emit masterVolumeRead(g, v);
        m_state.setMasterVolume(g, v);
        // Never above the power-on upper limit, whatever the processor plays; a lowered
        // value is written once the synchronisation is over (LiveEdits).
        m_state.setMasterVolume(g, m_state.limitMasterVolume(g, m_state.masterVolume(g)));
    }
    return readSwitches(m_state) ? TransferResult::Completed : m_failure;
}

} // namespace ktv
