#include "Terminal.h"

#include <windows.h>

namespace ktv::ctl {

bool Terminal::standardErrorIsTerminal() {
    // Only a console has a console mode: a pipe, a file and the NUL device have none.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

} // namespace ktv::ctl
