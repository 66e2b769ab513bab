#pragma once

#include "ToolCommand.h"

#include <vector>

namespace ktv::ctl {

// Exit codes of the commands that talk to the processor, beside the shared ones.
enum DeviceExitCode {
    ExitNoProcessor = 3, // no port answered the identify command
    ExitWrongModel = 4,  // a processor answered, but of another model
    ExitLinkLost = 5,    // the processor stopped answering (or went away) during the job
};

// ports, read, upload, monitor.
std::vector<ToolCommand> DeviceCommands();

} // namespace ktv::ctl
