#pragma once

#include "core/params/PanelState.h"
#include "DeviceSession.h"
#include "PresetCommands.h"

#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QString>

namespace ktv::ctl {

// What one room is asked to do.
struct RoomTask {
    enum class Kind { Read, Upload, Compare };
    Kind kind = Kind::Read;
    QString file; // read: the preset written; upload, compare: the preset's path, for the messages
    // upload, compare: the preset, imported once before any room is served
    std::shared_ptr<const PanelState> preset;
    bool verify = true; // upload: every setting read back and compared
    QString backup;     // upload: the processor's settings saved here first
};

// What one room's job did: a row of the summary.
struct PortOutcome {
    QString port;
    int exitCode = -1;    // what the command gives for this port alone
    QString result;       // the summary's word for how it ended; empty: its exit code's (resultText)
    qint64 ms = 0;        // its run time
    int differences = -1; // settings that differ (compare, a verified upload); -1: none counted
};

// One room's read, upload or compare, run on the event loop beside any number of
// others: it connects, transfers, checks, and ends with its outcome. Its words go to
// its RoomOutput as they come.
class RoomJob {
public:
    using Finished = std::function<void(const PortOutcome& outcome)>;

    RoomJob(const QString& port, const RoomTask& task, RoomOutput output);

    // Starts the job. `finished` is called once, from the event loop and never inside
    // this call; the job may be destroyed in it.
    void start(Finished finished);

private:
    void connected();
    void backUp();
    void upload();
    void verify(const UploadCheck& check);
    void compare();
    void save();
    // Where a table of differences goes: the room's standard output.
    LinePrinter printLine();
    void end(int exitCode);

    DeviceSession m_session;
    RoomTask m_task;
    PortOutcome m_outcome;
    QElapsedTimer m_clock;
    Finished m_finished;
};

// Runs `task` on `port` alone, its words unprefixed, and waits for its end; returns
// its exit code.
int runRoom(const QString& port, const RoomTask& task);

} // namespace ktv::ctl
