#include "ParentConsole.h"

#include <cstdio>
#include <windows.h>

namespace ktv {

namespace {

bool leadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

void useParentConsole() {
    const bool outputKept = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorKept = leadsSomewhere(STD_ERROR_HANDLE);
    if ((outputKept && errorKept) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outputKept)
        std::freopen("CONOUT$", "w", stdout);
    if (!errorKept)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace ktv
