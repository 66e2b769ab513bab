/*
 * Standard error counts as a terminal when isatty reports one on it.
 */
#include "Terminal.h"

#include <unistd.h>

namespace ktv::ctl {

bool Terminal::standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace ktv::ctl
