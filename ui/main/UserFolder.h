#pragma once

#include <QString>

namespace ktv {

// Whether `folder` is the user's own, to save files in: on Windows a folder the user
// owns outside the system's program folders (Program Files is the administrators', and
// Qt does not ask NTFS whether the user may write there); elsewhere a folder the user
// may write to. UserFolder_unix.cpp, UserFolder_win.cpp.
bool isUsersFolder(const QString& folder);

} // namespace ktv
