#pragma once

#include "core/params/AddressTable.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "core/presets/PresetComparison.h"
#include "core/texts/Texts.h"

#include "CommandSequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <vector>

namespace ktv {

class DeviceLink;

// Outcome of a bulk transfer.
enum class TransferResult {
    Completed,
    NotConnected, // nothing sent: NotConnectedMessage
    LinkLost,     // a command timed out or the line went: the link has reported its own message already
    Cancelled,    // the program closed the link: nothing to tell
    // ReadErrorMessage: the processor sent a value the panel cannot take or a wrong
    // answer, or, during a read or upload, a byte beyond the answers awaited (noise, or
    // answers out of step with their commands).
    ReadError,
};

// The message the window shows for a result (empty: none; LinkLost has been told).
QString transferMessage(TransferResult result);

// Frames each transfer writes when it runs to the end, counted from the address table
// and the global table.
constexpr int EndUploadFrames = 1;
// Every slot of every mode, the global settings the processor keeps (211).
constexpr int ReadAllFrames = everyModeSlotCount() + globalValueCount(isStored);
// The same written, then the end of the upload (212).
constexpr int UploadAllFrames = everyModeSlotCount() + globalValueCount(isStored) + EndUploadFrames;
// The upload, then every setting read back (423).
constexpr int VerifiedUploadFrames = UploadAllFrames + ReadAllFrames;
// The slots of the current mode of each row: 37 with an EFF preset, else 35.
constexpr int currentModeSlots(int echoSelector) {
    return slotCount(Bank::Music) + slotCount(Bank::Mic) + slotCount(echoBank(std::uint8_t(echoSelector)));
}
// The current mode of each row read, then written, the global settings the processor
// plays: 81 with an EFF preset, else 77.
constexpr int syncFrames(int echoSelector) {
    return 2 * currentModeSlots(echoSelector) + globalValueCount(isPlayed);
}

// A slot of a bank mode and the value the processor held in it.
struct HeldSlot {
    Bank bank;
    int mode;
    int slot;
    std::uint8_t value;
};

// `state` with the values of `held` put into their slots.
void putHeld(PanelState& state, const std::vector<HeldSlot>& held);

using TransferDone = std::function<void(TransferResult)>;

// What the read-back of an upload found.
struct UploadCheck {
    // What the processor holds after the upload: the panel's settings with each value read
    // back in its place. Empty unless the transfer completed.
    std::shared_ptr<const PanelState> held;
    // The settings the processor did not take, in the order of the preset keys: "panel"
    // the value uploaded, "file" the value read back.
    std::vector<SettingDifference> notTaken;
};
using VerifiedUploadDone = std::function<void(TransferResult, const UploadCheck&)>;

// The three transfers between the panel's settings and the processor: a strict
// sequence of commands that stops at the first failure, never repeating one. Each
// call returns at once; `done` is called when the transfer has ended (at once, when
// nothing is sent because the panel is not connected).
class BulkTransfers : public QObject {
    Q_OBJECT
public:
    BulkTransfers(DeviceLink& link, PanelState& state, QObject* parent = nullptr);

    // Every slot of every mode, the switches, the power-on fields: ReadAllFrames reads. They
    // go into a scratch copy that the panel takes whole only when the read completes;
    // a read that fails for any reason leaves the panel's settings as they were.
    void ReadAllFromDevice(TransferDone done) { readAll(true, std::move(done)); }
    // The same reads, to learn what the processor holds (the ProcessorMirror takes every
    // answer); the panel's settings stay as they are.
    void readToCompare(TransferDone done) { readAll(false, std::move(done)); }
    // Every slot of every mode, the power-on fields, the switches, end: UploadAllFrames.
    void UploadAllToDevice(TransferDone done);
    // The same upload, then every setting read back as ReadAllFromDevice reads it: one
    // transfer of VerifiedUploadFrames, its progress covering both. What is read back
    // goes to the UploadCheck, never into the panel's settings: a setting the processor
    // did not take stays in the panel, to be seen and uploaded again.
    void UploadAndVerify(VerifiedUploadDone done);
    // The current modes read, then written, master volumes and switches read:
    // syncFrames(). Runs without the connected check (the scan has just connected).
    // Checked as the read is: a byte beyond the answers awaited or a master volume beyond
    // its range fails it (ReadError), and the panel takes what it read only when it
    // completes. Reading the current modes first keeps a way back to what the processor
    // held there (overwroteOnConnect).
    void SyncAfterConnect(TransferDone done);

    // Index of the frame that failed (1-based), 0 when none failed.
    int failedFrame() const { return m_failedFrame; }

signals:
    // True while a transfer runs: the window disables itself.
    void busyChanged(bool busy);
    // SyncAfterConnect wrote, over the processor's own values, the panel's values of the
    // slots in `processorValues` (told before synchronised, and only when a write may
    // have gone out and the processor held another value somewhere).
    void overwroteOnConnect(const std::vector<ktv::HeldSlot>& processorValues);
    // Every setting has been read in step (a read or a verified upload completed): what the processor holds
    // is known as of now.
    void everySettingRead();
    // SyncAfterConnect has ended (the window tells a ReadError as it does a read's).
    void synchronised(ktv::TransferResult result);

private:
    // ReadAllFrames reads into a scratch copy, which the panel takes when `take`.
    void readAll(bool take, TransferDone done);
    // Sends `steps`; with `checked`, a byte beyond the answers awaited fails the
    // transfer, during it and for a while after its last answer. `completed` runs
    // once every step has been answered (and the line stayed quiet).
    void run(int total, std::vector<SequenceStep> steps, bool checked, std::function<void()> completed,
             TransferDone done);
    // The reads of ReadAllFromDevice into `target`, the writes of UploadAllToDevice.
    void readEverySetting(std::vector<SequenceStep>& steps, std::shared_ptr<PanelState> target);
    void uploadEverySetting(std::vector<SequenceStep>& steps);
    // A read step: the value answered goes to `take`, which may refuse it.
    SequenceStep read(int group, int mode, int address, std::function<bool(std::uint8_t)> take);
    SequenceStep write(int op, int group, int mode, int address, int value, bool pauseWhenZero = false);
    // Every slot of mode `mode` of `bank`, written with `op` from the panel's copy.
    void writeBankMode(std::vector<SequenceStep>& steps, int op, Bank bank, int mode);
    // A read of value g of a global setting into `target`.
    SequenceStep readGlobal(std::shared_ptr<PanelState> target, GlobalSetting setting, int g);
    // After the last answer: a byte that comes within twice the time of the slower of
    // the last two commands fails the transfer.
    void waitForQuietLine(std::function<void(bool quiet)> then);
    void finish(TransferResult result, const TransferDone& done);
    // overwroteOnConnect with those of `held` the panel holds otherwise.
    void tellOverwritten(const std::vector<HeldSlot>& held);

    DeviceLink& m_link;
    PanelState& m_state;
    int m_failedFrame = 0;
    bool m_checked = false;              // read and upload: a stray byte fails the transfer
    QElapsedTimer m_sinceAnswer;         // since the last answer (or the start)
    std::array<qint64, 2> m_commandNs{}; // times of the last two commands
};

} // namespace ktv
