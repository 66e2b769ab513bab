#include "BulkTransfers.h"

#include "CommandFrame.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"

namespace ktv {

const char* const NotConnectedMessage = "还没有连接到目标机。";
const char* const ReadErrorMessage = "从机器读数据时出错！";

QString TransferMessage(TransferResult result) {
    switch (result) {
    case TransferResult::NotConnected:
        return QString::fromUtf8(NotConnectedMessage);
    case TransferResult::ReadError:
        return QString::fromUtf8(ReadErrorMessage);
    default:
        return {};
    }
}

BulkTransfers::BulkTransfers(DeviceLink& link, PanelState& state, QObject* parent)
    : QObject(parent), m_link(link), m_state(state) {}

TransferResult BulkTransfers::ReadAllFromDevice() {
    if (!m_link.connected())
        return TransferResult::NotConnected;
    return run(ReadAllFrames, &BulkTransfers::readSteps);
}

TransferResult BulkTransfers::UploadAllToDevice() {
    if (!m_link.connected())
        return TransferResult::NotConnected;
    return run(UploadAllFrames, &BulkTransfers::uploadSteps);
}

TransferResult BulkTransfers::SyncAfterConnect() {
    return run(SyncFrames(m_state.echoSelector()), &BulkTransfers::syncSteps);
}

TransferResult BulkTransfers::run(int total, TransferResult (BulkTransfers::*steps)()) {
    m_failedFrame = 0;
    emit busyChanged(true);
    m_link.BeginBulk(total);
    const TransferResult result = (this->*steps)();
    m_link.EndBulk();
    emit busyChanged(false);
    return result;
}

bool BulkTransfers::read(int group, int mode, int address, std::uint8_t& answer) {
    if (!m_link.SendCommand(true, 1, OpRead, group, std::uint8_t(mode), std::uint8_t(address), 0)) {
        m_failedFrame = m_link.bulkSent();
        return false;
    }
    answer = m_link.answerByte(0);
    return true;
}

bool BulkTransfers::write(int op, int group, int mode, int address, int value, bool pauseWhenZero) {
    if (!m_link.SendCommand(false, 0, op, group, std::uint8_t(mode), std::uint8_t(address),
                            std::uint8_t(value), pauseWhenZero)) {
        m_failedFrame = m_link.bulkSent();
        return false;
    }
    return true;
}

TransferResult BulkTransfers::readSteps() {
    for (Bank bank : AllBanks) {
        for (int mode = 0; mode < ModeCount(bank); ++mode) {
            for (int slot = 0; slot < SlotCount(bank); ++slot) {
                std::uint8_t value = 0;
                if (!read(GroupOf(bank), ModeByteOf(bank, mode), m_state.banks().address(bank, slot),
                          value)) {
                    // What has arrived is in the banks; the faders show it too.
                    m_state.RefreshFaders();
                    return TransferResult::LinkLost;
                }
                // Stored as received: a fader shows a value above its range at its top.
                m_state.setBankValue(bank, mode, slot, value);
            }
        }
    }
    m_state.RefreshFaders();

    if (!readSwitches())
        return TransferResult::LinkLost;

    std::uint8_t v = 0;
    for (int g = 0; g < VolumeGroupCount; ++g) {
        for (int k : {3 * g, 3 * g + 1}) { // lower, then upper limit
            if (!read(IsLowerLimitField(k) ? GroupPowerOnLower : GroupPowerOnUpper, 0, g, v))
                return TransferResult::LinkLost;
            m_state.setPowerOnText(k, QString::number(v));
            if (!m_state.ValidatePowerOnField(k))
                return TransferResult::ReadError;
        }
        if (!read(GroupPowerOnMode, 0, g, v))
            return TransferResult::LinkLost;
        if (!m_state.setPowerOnSpin(3 * g + 2, v))
            return TransferResult::ReadError;
        m_state.PowerOnSpinChanged(3 * g + 2);
    }
    return TransferResult::Completed;
}

bool BulkTransfers::readSwitches() {
    std::uint8_t mute = 0, lock = 0, exciter = 0, input = 0;
    if (!read(GroupMute, 0, 0, mute))
        return false;
    m_state.setMute(mute != 0);
    if (!read(GroupLock, 0, 0, lock))
        return false;
    m_state.setLock(lock != 0);
    if (!read(GroupExciter, 0, 0, exciter))
        return false;
    m_state.setExciter(exciter != 0);
    if (!read(GroupInputSelect, 0, 0, input))
        return false;
    m_state.setInputSelect(input < 3 ? input : NoInputSelected);
    return true;
}

bool BulkTransfers::writeBankMode(int op, Bank bank, int mode) {
    for (int slot = 0; slot < SlotCount(bank); ++slot)
        if (!write(op, GroupOf(bank), ModeByteOf(bank, mode), m_state.banks().address(bank, slot),
                   m_state.bankValue(bank, mode, slot)))
            return false;
    return true;
}

TransferResult BulkTransfers::uploadSteps() {
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < ModeCount(bank); ++mode)
            if (!writeBankMode(OpStore, bank, mode))
                return TransferResult::LinkLost;

    for (int g = 0; g < VolumeGroupCount; ++g) {
        if (!write(OpStore, GroupPowerOnLower, 0, g, m_state.powerOnSpin(3 * g)) ||
            !write(OpStore, GroupPowerOnUpper, 0, g, m_state.powerOnSpin(3 * g + 1)) ||
            !write(OpStore, GroupPowerOnMode, 0, g, m_state.powerOnSpin(3 * g + 2)))
            return TransferResult::LinkLost;
    }

    // MUTE off needs the processor's pause before its acknowledge.
    if (!write(OpStore, GroupMute, 0, 0, m_state.mute() ? 1 : 0, true) ||
        !write(OpStore, GroupLock, 0, 0, m_state.lock() ? 1 : 0) ||
        !write(OpStore, GroupExciter, 0, 0, m_state.exciter() ? 1 : 0) ||
        !write(OpStore, GroupInputSelect, 0, 0, m_state.inputSelect()) || !write(OpEndUpload, 0, 0, 0, 0))
        return TransferResult::LinkLost;
    return TransferResult::Completed;
}

TransferResult BulkTransfers::syncSteps() {
    for (Bank bank : {Bank::Music, Bank::Mic, EchoBank(m_state.echoSelector())})
        if (!writeBankMode(OpSet, bank, m_state.currentMode(bank)))
            return TransferResult::LinkLost;

    for (int g = 0; g < VolumeGroupCount; ++g) {
        std::uint8_t v = 0;
        if (!read(GroupMasterVolume, 0, g, v))
            return TransferResult::LinkLost;
        m_state.setMasterVolume(g, v);
        // Never above the power-on upper limit, whatever the processor plays.
        m_state.setMasterVolume(g, m_state.LimitMasterVolume(g, m_state.masterVolume(g)));
    }
    return readSwitches() ? TransferResult::Completed : TransferResult::LinkLost;
}

} // namespace ktv
