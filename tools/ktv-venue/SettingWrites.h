#pragma once

#include "core/link/Command.h"
#include "SettingKeys.h"

#include <functional>
#include <QObject>
#include <QString>
#include <vector>

namespace ktv::venue {

class VenueRoom;

// A checked value for a key.
struct SettingWrite {
    const SettingKey* key = nullptr;
    int value = 0;
};

// How the write of one key ended.
enum class WriteOutcome {
    Acknowledged, // the processor acknowledged every frame of it
    Refused,      // it answered a frame with a refusal
    LinkLost,     // a frame went unanswered or the link was lost before it went
    Offline,      // nothing was written: the room was not on line
    Unchanged,    // nothing needed writing (a master volume held at its upper limit)
};
QString writeOutcomeText(WriteOutcome outcome);

// The outcome of each write, in the order asked for.
using WritesDone = std::function<void(const std::vector<WriteOutcome>&)>;

// Writes settings to a room's processor as live edits, one key after the other, and
// tells how each ended once the processor has answered every frame:
//  - a setting of the row's current mode, a master volume, a switch: as the panel's
//    control writes it (LiveEdits), the settings the panel never writes live (LOCK,
//    the power-on fields) as the upload does;
//  - a setting of another mode: the frame the upload writes for it, so that the room's
//    current mode stays;
//  - a mode: chosen as the panel chooses it (its every setting written).
// Each key's frames are told apart by the numbers the link gives the commands sent.
class SettingWrites : public QObject {
    Q_OBJECT
public:
    // Queues every write at once; `done` is called from the event loop (never from
    // inside this call), unless the room goes first.
    static void start(VenueRoom& room, const std::vector<SettingWrite>& writes, WritesDone done);

private:
    SettingWrites(VenueRoom& room, WritesDone done);
    // Queues the frames of one write on the room's link.
    void write(const SettingWrite& write);
    void onCommandEnded(quint64 serial, CommandEnd end);
    void finishIfDone();

    struct Pending {
        quint64 first = 0, end = 0; // the commands it sent: [first, end)
        int open = 0;               // of those, the ones not ended yet
        WriteOutcome outcome = WriteOutcome::Acknowledged;
    };
    VenueRoom& m_room;
    WritesDone m_done;
    std::vector<Pending> m_pending;
    bool m_queued = false;
};

} // namespace ktv::venue
