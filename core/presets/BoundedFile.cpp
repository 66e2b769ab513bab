#include "BoundedFile.h"

#include <QFile>
#include <QFileInfo>

namespace ktv {
namespace {

// Why a name that leads round in symbolic links cannot be read.
const char SymlinkLoopReason[] = "too many levels of symbolic links";

// The most links the system follows in one name (Linux: 40) before it gives up.
constexpr int MaxSymlinkHops = 40;

// Whether `path` names nothing because the system cannot follow its links: the name,
// or a folder on the way to it, is a link that leads round in a loop or through more
// links than the system follows. Only asked about a name that does not exist.
bool isSymlinkLoop(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    int hops = 0;
    while (hops <= MaxSymlinkHops) {
        const QFileInfo info(current);
        if (info.exists())
            return false; // the name is missing below an existing folder
        if (info.isSymLink()) {
            current = info.symLinkTarget();
            ++hops;
            continue;
        }
        const QString parent = info.absolutePath();
        if (parent == current)
            return false;
        current = parent;
    }
    return true;
}

BoundedFile::Result failed(const QString& why) {
    return {BoundedFile::Status::Failed, why, {}};
}

BoundedFile::Result notFound() {
    return {BoundedFile::Status::NotFound, QStringLiteral("no such file"), {}};
}

} // namespace

BoundedFile::Result BoundedFile::read(const QString& path, qint64 maxSize) {
    const QFileInfo info(path);
    if (!info.exists())
        return isSymlinkLoop(path) ? failed(QString::fromLatin1(SymlinkLoopReason)) : notFound();
    if (info.isDir())
        return failed(QStringLiteral("it is a folder"));
    // Looked at before the open: opening a FIFO without a writer blocks.
    if (!info.isFile())
        return failed(QStringLiteral("not a regular file"));
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(maxSize);
    if (info.size() > maxSize)
        return failed(tooLarge);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Gone between the look and the open.
        if (!QFileInfo::exists(path))
            return notFound();
        return failed(file.errorString());
    }
    // It may have grown since the look.
    Result result;
    result.bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (result.bytes.size() > maxSize)
        return failed(tooLarge);
    return result;
}

} // namespace ktv
