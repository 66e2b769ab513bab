#pragma once

#include "core/params/PanelState.h"

#include <memory>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace ktv {

// The panel's application name: its data folder is named after it, and ktv-ctl,
// which runs under its own name, finds the panel's snapshots through it.
inline constexpr char PanelApplicationName[] = "ktv-panel";

// Why a snapshot was taken. Its word is part of the file name.
// Connect: what the processor held in the modes the connect-time synchronisation
// wrote over.
enum class SnapshotCause { Read, Upload, Import, Reset, Connect };
// "read", "upload", "import", "reset", "连接前" (in UTF-8)
const char* snapshotCauseWord(SnapshotCause cause);

// One snapshot file in the folder.
struct SnapshotEntry {
    QDateTime taken; // local time, to the millisecond
    SnapshotCause cause = SnapshotCause::Read;
    QString path;
};

// Automatic snapshots: the panel's settings kept as ordinary preset files, named by
// the time and the cause, the newest SnapshotStore::Kept of them. A snapshot is
// captured at once and written from a zero timer, so the operation that asked for it
// never waits for the disk. A failure to write is announced once; a later success
// re-arms the announcement.
class SnapshotStore : public QObject {
    Q_OBJECT
public:
    static constexpr int Kept = 100;

    // The panel's data folder (QStandardPaths::AppDataLocation under the panel's name,
    // whatever program asks) with "snapshots" beneath.
    static QString defaultFolder();
    // The name of a snapshot taken at `taken` for `cause`, e.g.
    // "2026-12-13_10-15-30-123_read.txt"; names sort as their times do.
    static QString fileName(const QDateTime& taken, SnapshotCause cause);
    // The snapshot a file name describes; nothing for any other file.
    static std::optional<SnapshotEntry> parseFileName(const QString& name);
    // The snapshots in `folder`, oldest first. Other files are not listed.
    static std::vector<SnapshotEntry> list(const QString& folder);

    explicit SnapshotStore(const QString& folder = defaultFolder(), QObject* parent = nullptr);
    // Writes what is still pending (a Reset just before the panel closed), quietly:
    // whoever listened may be going away too.
    ~SnapshotStore() override;

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    // Captures `state` now; the file is written when the event loop next runs.
    void take(const PanelState& state, SnapshotCause cause);
    // Writes what has been captured and not yet written (the zero timer calls it).
    void writePending();

signals:
    void written(const QString& path);
    // The first failure after a success (or since the start); `message` names the
    // file and the system's reason.
    void writeFailed(const QString& message);

private:
    struct Pending {
        QDateTime taken;
        SnapshotCause cause;
        std::unique_ptr<PanelState> state;
    };
    // Whether anything by that name is in the folder: a file, a folder, a symbolic link.
    static bool nameTaken(const QString& path);
    // The path for a snapshot taken at `taken`, a millisecond later for each name
    // already taken (another panel's snapshot, or anything else).
    QString freePath(QDateTime taken, SnapshotCause cause) const;
    void prune();

    QString m_folder;
    std::vector<Pending> m_pending;
    QDateTime m_lastTaken;
    bool m_failureReported = false;
    QTimer m_writeTimer;
};

} // namespace ktv
