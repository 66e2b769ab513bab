#include "SnapshotCommands.h"

#include "core/presets/SnapshotStore.h"

#include <QDir>

namespace ktv::ctl {
namespace {

const char* const SnapshotsUsage =
    "usage: ktv-ctl snapshots\n\n"
    "Lists the panel's automatic snapshots, oldest first: when each was taken, why\n"
    "(read: what the processor held after a read; upload: what it holds after an\n"
    "upload; import, reset: what the panel held before one) and its file. Each is a\n"
    "preset file: `ktv-ctl upload FILE`, or 导入 in the panel, brings it back. The\n"
    "panel keeps the newest 100.\n";

CommandLine parseSnapshots(const QStringList& args) {
    CommandLine line;
    takePositional(args, 0, SnapshotsUsage, line);
    return line;
}

int runSnapshots(const CommandLine&) {
    const QString folder = SnapshotStore::defaultFolder();
    const std::vector<SnapshotEntry> entries = SnapshotStore::list(folder);
    if (entries.empty()) {
        out() << "no snapshots in " << QDir::toNativeSeparators(folder) << "\n" << Qt::flush;
        return ExitOk;
    }
    for (const SnapshotEntry& entry : entries)
        out() << entry.taken.toString("yyyy-MM-dd HH:mm:ss") << "  "
              << QString::fromLatin1(snapshotCauseWord(entry.cause)).leftJustified(6) << "  "
              << QDir::toNativeSeparators(entry.path) << "\n";
    out() << Qt::flush;
    return ExitOk;
}

} // namespace

ToolCommand snapshotsCommand() {
    return {"snapshots", "list the panel's automatic snapshots", &parseSnapshots, &runSnapshots};
}

} // namespace ktv::ctl
