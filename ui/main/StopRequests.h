#pragma once

#include <functional>

namespace ktv {

// Runs `stop` from the event loop when the system asks the panel to end: SIGTERM (a
// service manager, `kill`, the session ending), SIGINT (Ctrl-C in the terminal it was
// started from) or SIGHUP (that terminal closed) on Linux. On Windows such a request
// reaches the window as a close (WM_CLOSE), so there is nothing to watch. Once per
// process.
void watchStopRequests(std::function<void()> stop);

} // namespace ktv
