/*
 * Picks a device command's exit code by priority: connected, then lost during the run, then the
 * last scan.
 */
#include "ExitCodes.h"

namespace ktv::ctl {

int linkExitCode(bool connectedAtEnd, bool lostDuringRun, ConnectOutcome lastScan) {
    if (connectedAtEnd)
        return ExitOk;
    if (lostDuringRun)
        return ExitLinkLost;
    return lastScan == ConnectOutcome::WrongModel ? ExitWrongModel : ExitNoProcessor;
}

} // namespace ktv::ctl
