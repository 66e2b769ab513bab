#include "SnapshotStore.h"

#include "core/texts/Texts.h"
#include "PresetFile.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ktv {
namespace {

const SnapshotCause AllCauses[] = {SnapshotCause::Read, SnapshotCause::Upload, SnapshotCause::Import,
                                   SnapshotCause::Reset, SnapshotCause::Connect};

// Milliseconds in the name keep two snapshots of one second apart (a Reset and
// the import right after it).
const char TimeFormat[] = "yyyy-MM-dd_HH-mm-ss-zzz";

} // namespace

const char* snapshotCauseWord(SnapshotCause cause) {
    switch (cause) {
    case SnapshotCause::Read:
        return "read";
    case SnapshotCause::Upload:
        return "upload";
    case SnapshotCause::Import:
        return "import";
    case SnapshotCause::Reset:
        return "reset";
    case SnapshotCause::Connect:
        break;
    }
    // The word the technician looks for among the files after a connection.
    return "连接前";
}

QString SnapshotStore::defaultFolder() {
    // AppDataLocation is named after the running program; ktv-ctl runs under its own
    // name, so the panel's name stands in while the location is looked up.
    const QString own = QCoreApplication::applicationName();
    const bool otherName = own != QLatin1String(PanelApplicationName);
    if (otherName)
        QCoreApplication::setApplicationName(QLatin1String(PanelApplicationName));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (otherName)
        QCoreApplication::setApplicationName(own);
    return data + QStringLiteral("/snapshots");
}

QString SnapshotStore::fileName(const QDateTime& taken, SnapshotCause cause) {
    return taken.toString(QLatin1String(TimeFormat)) + QLatin1Char('_') +
           QString::fromUtf8(snapshotCauseWord(cause)) + QStringLiteral(".txt");
}

std::optional<SnapshotEntry> SnapshotStore::parseFileName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d-\\d{3})_([^_./]+)\\.txt$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QDateTime taken = QDateTime::fromString(match.captured(1), QLatin1String(TimeFormat));
    if (!taken.isValid())
        return std::nullopt;
    for (SnapshotCause cause : AllCauses) {
        if (match.captured(2) == QString::fromUtf8(snapshotCauseWord(cause)))
            return SnapshotEntry{taken, cause, name};
    }
    return std::nullopt;
}

std::vector<SnapshotEntry> SnapshotStore::list(const QString& folder) {
    const QDir dir(folder);
    std::vector<SnapshotEntry> entries;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (std::optional<SnapshotEntry> entry = parseFileName(name)) {
            entry->path = dir.filePath(name);
            entries.push_back(*entry);
        }
    }
    return entries;
}

SnapshotStore::SnapshotStore(const QString& folder, QObject* parent) : QObject(parent), m_folder(folder) {
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(0);
    connect(&m_writeTimer, &QTimer::timeout, this, &SnapshotStore::writePending);
}

bool SnapshotStore::nameTaken(const QString& path) {
    // QFileInfo::exists() follows a symbolic link: a dangling one takes the name too.
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

QString SnapshotStore::freePath(QDateTime taken, SnapshotCause cause) const {
    const QDir dir(m_folder);
    while (nameTaken(dir.filePath(fileName(taken, cause))))
        taken = taken.addMSecs(1);
    return dir.filePath(fileName(taken, cause));
}

SnapshotStore::~SnapshotStore() {
    blockSignals(true);
    writePending();
}

void SnapshotStore::take(const PanelState& state, SnapshotCause cause) {
    // No disk access here: the operation goes on at once. Two snapshots of one
    // millisecond get names a millisecond apart, in the order they were taken.
    QDateTime taken = QDateTime::currentDateTime();
    if (m_lastTaken.isValid() && taken <= m_lastTaken)
        taken = m_lastTaken.addMSecs(1);
    m_lastTaken = taken;
    Pending pending;
    pending.taken = taken;
    pending.cause = cause;
    pending.state = std::make_unique<PanelState>();
    pending.state->assign(state);
    m_pending.push_back(std::move(pending));
    m_writeTimer.start();
}

void SnapshotStore::writePending() {
    m_writeTimer.stop();
    std::vector<Pending> pending;
    pending.swap(m_pending);
    if (pending.empty())
        return;
    // A folder that cannot be made shows in the save's own reason.
    QDir().mkpath(m_folder);
    for (const Pending& snapshot : pending) {
        QString path;
        PresetResult saved;
        // Another program may take the name between the look and the write: then the
        // next free one.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = freePath(snapshot.taken, snapshot.cause);
            saved = SaveNewPresetFile(*snapshot.state, path);
            if (saved.ok() || !nameTaken(path))
                break;
        }
        if (saved.ok()) {
            m_failureReported = false;
            emit written(path);
        } else if (!m_failureReported) {
            m_failureReported = true;
            emit writeFailed(SnapshotFailedMessage.translated().arg(saved.message));
        }
    }
    prune();
}

void SnapshotStore::prune() {
    const std::vector<SnapshotEntry> entries = list(m_folder);
    const int surplus = int(entries.size()) - Kept;
    for (int i = 0; i < surplus; ++i)
        QFile::remove(entries[std::size_t(i)].path);
}

} // namespace ktv
