#pragma once

#include "core/link/ConnectionManager.h"
#include "ToolCommand.h"

#include <optional>
#include <vector>

namespace ktv::ctl {

// Exit codes of the commands that talk to the processor, beside the shared ones.
enum DeviceExitCode {
    ExitNoProcessor = 3, // no port answered the identify command
    ExitWrongModel = 4,  // a processor answered, but of another model
    ExitLinkLost = 5,    // the processor stopped answering (or went away) during the job
};

// ports, read, upload, monitor.
std::vector<ToolCommand> deviceCommands();

// The range of `monitor --for`: the run time in whole milliseconds must fit the
// timer's int.
constexpr double MonitorSecondsMin = 0.001;
constexpr double MonitorSecondsMax = 2147483;

// `monitor --for SECONDS` in milliseconds; nothing when SECONDS is not a number in
// range (also inf, nan, 0, negative).
std::optional<int> monitorDurationMs(const QString& seconds);

// Exit code of a device command by its link at the end (monitor: when --for is up):
// 0 when connected; otherwise ExitLinkLost when the link was lost and not found
// again, else by the last scan ExitWrongModel or ExitNoProcessor.
int linkExitCode(bool connectedAtEnd, bool lostDuringRun, ConnectOutcome lastScan);

} // namespace ktv::ctl
