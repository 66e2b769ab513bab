#pragma once

#include "SettingWrites.h"

#include <QFile>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <vector>

namespace ktv::venue {

class VenueRoom;

// The audit file: one JSON line per setting written through the API and per room going
// off line or on line, appended and flushed line by line, never rewritten. A line that
// cannot be written (a full disk) is counted and told (health(), healthChanged); the
// service goes on.
class AuditLog : public QObject {
    Q_OBJECT
public:
    explicit AuditLog(QObject* parent = nullptr);

    // Opens `path` for appending; false (errorString()) when it cannot.
    bool open(const QString& path);
    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const { return m_file.errorString(); }

    // Writes the room's online and offline lines from now on.
    void follow(VenueRoom& room);

    // What each key of `writes` held before (oldValues, taken before they were sent).
    static std::vector<QJsonValue> oldValues(const VenueRoom& room, const std::vector<SettingWrite>& writes);
    // A line per write: `token` the client's token name (empty: none).
    void writes(const VenueRoom& room, const QString& token, const QString& client,
                const std::vector<SettingWrite>& writes, const std::vector<QJsonValue>& old,
                const std::vector<WriteOutcome>& outcomes);

    // {"ok": the last line was written, "file", "lost": lines not written, "error": the
    // last write's error or null}
    QJsonObject health() const;

signals:
    // The last line was written after one was not, or the other way round.
    void healthChanged(const QJsonObject& health);

private:
    void append(QJsonObject line);

    QFile m_file;
    bool m_ok = true;
    int m_lost = 0;
    QString m_error;
};

} // namespace ktv::venue
