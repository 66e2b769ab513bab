/*
 * Accepts a folder only when it is a directory, lies outside every program folder the environment
 * names, and has the process's user as its owner.
 */
#include "UserFolder.h"

#include <aclapi.h>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <vector>
#include <windows.h>

namespace ktv {

namespace {

bool insideProgramFolders(const QString& folder) {
    // A trailing slash keeps the prefix match to whole folder names: C:/Program Filesx does not
    // match C:/Program Files/.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const QString programs = qEnvironmentVariable(name);
        // An unset variable is skipped; the comparison ignores case, as Windows paths do.
        if (!programs.isEmpty() &&
            path.startsWith(QDir::cleanPath(QDir::fromNativeSeparators(programs)) + QLatin1Char('/'),
                            Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ownedByUser(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(reinterpret_cast<const wchar_t*>(native.utf16()), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return false;
    bool same = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        // The first call only asks for the buffer size.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<char> user(size);
        if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size))
            same = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
        CloseHandle(token);
    }
    // The owner SID points into the descriptor, so it is freed only after the comparison.
    LocalFree(descriptor);
    return same;
}

} // namespace

bool isUsersFolder(const QString& folder) {
    return QFileInfo(folder).isDir() && !insideProgramFolders(folder) && ownedByUser(folder);
}

} // namespace ktv
