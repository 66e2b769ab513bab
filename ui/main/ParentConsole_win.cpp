#include "ParentConsole.h"

#include <cstdio>
#include <windows.h>

namespace ktv {

namespace {

bool leadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The console's screen for `stream`: for the C library, and for the handle that
// Console writes through (read access too, so that it is known as a console).
void leadToConsole(DWORD stream, std::FILE* file) {
    std::freopen("CONOUT$", "w", file);
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen != INVALID_HANDLE_VALUE)
        SetStdHandle(stream, screen);
}

} // namespace

void useParentConsole() {
    const bool outputKept = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorKept = leadsSomewhere(STD_ERROR_HANDLE);
    if ((outputKept && errorKept) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outputKept)
        leadToConsole(STD_OUTPUT_HANDLE, stdout);
    if (!errorKept)
        leadToConsole(STD_ERROR_HANDLE, stderr);
}

} // namespace ktv
