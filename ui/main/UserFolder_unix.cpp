/*
 * A folder counts here when it is a directory the process may write to.
 */
#include "UserFolder.h"

#include <QFileInfo>

namespace ktv {

bool isUsersFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace ktv
