#pragma once

#include "core/link/ConnectionManager.h"

namespace ktv::ctl {

// Exit codes shared by every command.
enum ExitCode {
    ExitOk = 0,
    ExitRefused = 1, // the question has a "no" answer: a file the panel refuses, files that differ
    ExitError = 2,   // bad arguments, a file that cannot be read or written
};

// Exit codes of the commands that talk to the processor, beside the shared ones.
enum DeviceExitCode {
    ExitNoProcessor = 3, // no port answered the identify command
    ExitWrongModel = 4,  // a processor answered, but of another model
    ExitLinkLost = 5,    // the processor stopped answering (or went away) during the job
};

// Exit code of a device command by its link at the end (monitor: when --for is up):
// 0 when connected; otherwise ExitLinkLost when the link was lost and not found
// again, else by the last scan ExitWrongModel or ExitNoProcessor.
int linkExitCode(bool connectedAtEnd, bool lostDuringRun, ConnectOutcome lastScan);

} // namespace ktv::ctl
