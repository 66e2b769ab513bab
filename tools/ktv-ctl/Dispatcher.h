#pragma once

#include "ToolCommand.h"

#include <vector>

namespace ktv::ctl {

// Every command word of ktv-ctl, in the order `ktv-ctl --help` lists them.
const std::vector<ToolCommand>& toolCommands();

// A whole command line, decided: which command runs and with what, or how the run
// ends without one (help, an unknown command, arguments refused).
struct Decision {
    const ToolCommand* command = nullptr; // null when `line` is finished
    CommandLine line;
};

// `args` are the arguments after the program name. Touches no file and no device.
Decision decide(const QStringList& args);

// Prints what the decision says and runs its command; returns the exit code.
int execute(const Decision& decision);

} // namespace ktv::ctl
