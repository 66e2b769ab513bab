/*
 * Provides the `snapshots` command, which takes no arguments and lists the snapshots in
 * SnapshotStore's default folder. Each line holds the time taken, the cause word and the native
 * path. The usage text is filled with a button caption, five cause words and SnapshotStore::Kept.
 */
#include "SnapshotCommands.h"

#include "core/presets/SnapshotStore.h"
#include "core/texts/Texts.h"
#include "CtlTexts.h"

#include <algorithm>
#include <QDir>

namespace ktv::ctl {
namespace {

QString causeWord(SnapshotCause cause) {
    // The cause's enum value indexes SnapshotCauseWords.
    return SnapshotCauseWords[int(cause)].translated();
}

QString snapshotsUsage() {
    return SnapshotsUsage.translated()
        .arg(ButtonCaptions[2].translated(), causeWord(SnapshotCause::Read), causeWord(SnapshotCause::Upload),
             causeWord(SnapshotCause::Import), causeWord(SnapshotCause::Reset),
             causeWord(SnapshotCause::Connect))
        .arg(SnapshotStore::Kept);
}

CommandLine parseSnapshots(const QStringList& args) {
    CommandLine line;
    takePositional(args, 0, snapshotsUsage(), line);
    return line;
}

int runSnapshots(const CommandLine&) {
    const QString folder = SnapshotStore::defaultFolder();
    const std::vector<SnapshotEntry> entries = SnapshotStore::list(folder);
    if (entries.empty()) {
        // An empty list still ends with ExitOk, naming the folder.
        out() << NoSnapshots.translated().arg(QDir::toNativeSeparators(folder)) << "\n" << Qt::flush;
        return ExitOk;
    }
    int causeWidth = 0;
    // The column is as wide as the widest translated cause word, listed or not, so the paths all
    // start at one column.
    for (const CtlText& word : SnapshotCauseWords)
        causeWidth = std::max(causeWidth, displayWidth(word.translated()));
    for (const SnapshotEntry& entry : entries)
        out() << entry.taken.toString("yyyy-MM-dd HH:mm:ss") << "  "
              << padded(causeWord(entry.cause), causeWidth) << "  " << QDir::toNativeSeparators(entry.path)
              << "\n";
    out() << Qt::flush;
    return ExitOk;
}

} // namespace

ToolCommand snapshotsCommand() {
    return {"snapshots", &SnapshotsSummary, &parseSnapshots, &runSnapshots};
}

} // namespace ktv::ctl
