#pragma once

#include "BulkTransfers.h"
#include "Command.h"
#include "core/params/AddressTable.h"
#include "core/params/PanelState.h"
#include "EditStep.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace ktv {

class DeviceLink;
class ProcessorMirror;

// What a click on Mute or Lock came to.
enum class ToggleOutcome {
    Toggled,
    NotConnected, // nothing changed: the switches act only on a connected processor
};

// What each control of the panel does when the user changes it: the value is stored
// in the panel's copy first, then written as one OpSet frame while connected. Writes
// are queued on the link and go out in the order they were made; every call returns
// at once. A write that times out has been reported by the link's linkLost signal.
class LiveEdits : public QObject {
    Q_OBJECT
public:
    // `mirror`: what the processor is known to hold, kept from the same link's answers;
    // without one (or while it knows no master volume) no master volume is followed.
    LiveEdits(DeviceLink& link, PanelState& state, const ProcessorMirror* mirror = nullptr,
              QObject* parent = nullptr);

    // A bank fader (or a switch slot, with 1/0) moved to `value`.
    // Stored in the current mode, or with `valueGlobal` in every mode of the bank;
    // one frame for the current mode.
    void FaderWrite(Bank bank, int slot, int value, bool valueGlobal = false);
    // A music switch (a slot the address table marks as one) turned on or off.
    void musicSwitchWrite(int slot, bool on);
    // Master volume g moved to `value`: kept under the group's upper power-on limit,
    // then written, unless the limit brought it back to the value the panel holds.
    // Returns the value the fader must show.
    int masterVolumeWrite(int g, int value);
    // Key position 0..10 chosen. Accepted only when the processor answers 0x33;
    // otherwise (refused, no connection, time-out) natural again after 300 ms.
    void keyChange(int position);
    // The control of a global setting set value g (0 for a setting of one value):
    // stored, then written as its row of the global table says.
    void globalWrite(GlobalSetting setting, int g, int value);
    // Input 0 AUTO, 1 BGM, 2 AUX chosen.
    void selectInput(int index) { globalWrite(GlobalSetting::InputSelect, 0, index); }
    void setExciter(bool on) { globalWrite(GlobalSetting::Exciter, 0, on ? 1 : 0); }
    // Mute/Lock clicked: toggled while connected; Mute then written (the MUTE-off pause
    // applies), Lock writes nothing.
    ToggleOutcome toggleMute() { return toggle(GlobalSetting::Mute); }
    ToggleOutcome toggleLock() { return toggle(GlobalSetting::Lock); }
    // Reset clicked: factory settings in the panel only (the master volumes follow).
    void reset();
    // The connect-time synchronisation wrote the panel's current modes over the
    // processor's values of BulkTransfers::overwroteOnConnect: one step whose undo
    // writes the processor's values back.
    void takeConnectOverwrite(const std::vector<HeldSlot>& processorValues);

    // A new mode chosen: shown, then every slot of it written while connected,
    // stopping at the first failure.
    void selectMusicMode(int index);
    void selectMicMode(int index);
    void SelectEchoPreset(int index); // drop-down item 0..3: KTV1, KTV2, EFF1, EFF2

    bool keyFallbackPending() const { return m_keyFallback.isActive(); }

    // A step taken back or made again: its settings put back, then written as the
    // user's own edit of those values writes them (so the link queues, times out and
    // drops as for any edit). Steps whose edit writes nothing (Lock, a power-on field,
    // Reset, import, read) write nothing here either; the connect-time writes are
    // written again as a mode chosen writes its mode.
    void undo(const EditStep& step);
    void redo(const EditStep& step);

signals:
    // True while a mode selection or a connected Mute runs; false once its frames are answered.
    void busyChanged(bool busy);
    // A user's edit changed the panel's settings: raised once the panel holds the new
    // values and before anything is written.
    void edited(const ktv::EditStep& step);
    // A fader's or master volume's write is on its way (the fader takes no input
    // meanwhile), or has ended.
    void faderWriting(ktv::Bank bank, int slot, bool waiting);
    void masterVolumeWriting(int g, bool waiting);

private:
    bool rowShown(Bank bank) const;
    // Finishes `step` on the settings held now and reports it, unless it changed nothing.
    void report(EditStep step);
    ToggleOutcome toggle(GlobalSetting setting);
    void writeBack(const EditStep& step);
    // The writes of the edits above, of the values the panel holds now; each writes
    // only while connected. The current mode's value of a slot, when its row is shown.
    void writeFader(Bank bank, int slot);
    // Value g of a global setting, as its row says (Mute with its pause, the window
    // busy until it is acknowledged; Lock not at all).
    void writeGlobal(GlobalSetting setting, int g);
    // Every slot of the current mode of `bank`, stopping at the first failure; busy meanwhile.
    void writeCurrentMode(Bank bank);
    void keyBackToNatural();
    // Master volumes are live settings only (no upload, read or preset file carries
    // them), so one the panel changes by itself (a lowered upper limit, Reset, a read,
    // the synchronisation, undo) is written as the fader writes it: once the line is
    // free, wherever the processor is known to play another value (the mirror knows it
    // from the synchronisation's reads and every write since; a session that does not
    // synchronise after connecting, ktv-ctl, knows none of its own accord).
    void followMasterVolumes();
    void scheduleFollow();
    // Sends `commands` one after another, stopping at the first failure, with the
    // window busy until the last has ended.
    void writeBusy(std::vector<Command> commands);

    DeviceLink& m_link;
    PanelState& m_state;
    const ProcessorMirror* m_mirror;
    QTimer m_keyFallback; // Timer1
    bool m_followScheduled = false;
};

} // namespace ktv
