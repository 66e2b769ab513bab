/*
 * Writes the audit file as JSON lines. follow() connects a room's onlineChanged signal to an
 * online or offline line. A write made through the API is logged in two steps: oldValues() reads
 * what the room holds before sending, and writes() adds one line per setting once the outcomes are
 * known. Every line passes through append(), which stamps the UTC time, writes the line in one
 * unbuffered call, and counts the lines that fail. healthChanged is emitted only when success
 * turns to failure or back; health() reports the same fields as JSON.
 */
#include "AuditLog.h"

#include "RoomJson.h"
#include "VenueRoom.h"

#include <QDateTime>
#include <QJsonDocument>

namespace ktv::venue {

namespace {

// What a room's processor holds for `key` as the API tells it: a number, a mode's name,
// null when not known.
QJsonValue heldValue(const VenueRoom& room, const SettingKey& key) {
    // Presets and master volumes come from the mirror of what the processor holds. A mode comes
    // from the session's panel state: group 0 is music, 1 is mic, any other is echo.
    const ProcessorMirror& mirror = room.session().mirror();
    std::optional<int> raw;
    switch (key.kind) {
    case SettingKey::Kind::Preset:
        raw = mirror.held(key.presetIndex);
        break;
    case SettingKey::Kind::MasterVolume:
        raw = mirror.masterVolume(key.group);
        break;
    case SettingKey::Kind::Mode: {
        const PanelState& state = room.session().state();
        raw = key.group == 0   ? state.musicMode()
              : key.group == 1 ? state.micMode()
                               : echoIndexFromSelector(state.echoSelector());
        break;
    }
    }
    if (!raw)
        return QJsonValue::Null;
    // A mode is logged by its name through writtenValueText, as newValue does for the new side, so
    // old and new compare in the same form.
    return key.kind == SettingKey::Kind::Mode ? QJsonValue(writtenValueText(key, *raw)) : QJsonValue(*raw);
}

QJsonValue newValue(const SettingWrite& write) {
    return write.key->kind == SettingKey::Kind::Mode ? QJsonValue(writtenValueText(*write.key, write.value))
                                                     : QJsonValue(write.value);
}

QJsonValue orNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

AuditLog::AuditLog(QObject* parent) : QObject(parent) {}

bool AuditLog::open(const QString& path) {
    m_file.setFileName(path);
    // Unbuffered: each line reaches the system as it is written, and a full disk is
    // known at once.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void AuditLog::follow(VenueRoom& room) {
    connect(&room, &VenueRoom::onlineChanged, this, [this, &room](bool online) {
        // The lambda holds the room by reference, and Qt drops the connection when either the room
        // or this log is destroyed.
        append({{QStringLiteral("event"), online ? QStringLiteral("online") : QStringLiteral("offline")},
                {QStringLiteral("room"), room.name()},
                {QStringLiteral("port"), room.port()}});
    });
}

std::vector<QJsonValue> AuditLog::oldValues(const VenueRoom& room, const std::vector<SettingWrite>& writes) {
    std::vector<QJsonValue> values;
    for (const SettingWrite& w : writes)
        values.push_back(heldValue(room, *w.key));
    return values;
}

void AuditLog::writes(const VenueRoom& room, const QString& token, const QString& client,
                      const std::vector<SettingWrite>& writes, const std::vector<QJsonValue>& old,
                      const std::vector<WriteOutcome>& outcomes) {
    // old and outcomes are indexed with the writes' own i, so both must have one entry per write,
    // in the same order.
    for (std::size_t i = 0; i < writes.size(); ++i)
        append({{QStringLiteral("event"), QStringLiteral("write")},
                {QStringLiteral("token"), orNull(token)},
                {QStringLiteral("client"), client},
                {QStringLiteral("room"), room.name()},
                {QStringLiteral("key"), writes[i].key->name},
                {QStringLiteral("old"), old[i]},
                {QStringLiteral("new"), newValue(writes[i])},
                {QStringLiteral("acknowledged"), outcomes[i] == WriteOutcome::Acknowledged},
                {QStringLiteral("outcome"), writeOutcomeText(outcomes[i])}});
}

QJsonObject AuditLog::health() const {
    return {{QStringLiteral("ok"), m_ok},
            {QStringLiteral("file"), m_file.fileName()},
            {QStringLiteral("lost"), m_lost},
            {QStringLiteral("error"), orNull(m_error)}};
}

void AuditLog::append(QJsonObject line) {
    line.insert(QStringLiteral("time"), isoTime(QDateTime::currentDateTimeUtc()));
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // One write of the whole line: with O_APPEND it lands whole, or not at all.
    const bool written = m_file.write(text) == text.size();
    // The common case, a good line after a good line, changes no state.
    if (written == m_ok && written)
        return;
    if (!written) {
        ++m_lost;
        m_error = m_file.errorString();
        // The error is cleared after its text is kept, so a later failure reports its own error.
        m_file.unsetError();
    }
    // On a first failure, m_lost becomes 1 and healthChanged reports ok false. A second failure
    // only raises m_lost to 2. The next good line emits ok true, while lost stays 2 and error
    // keeps the last message.
    const bool changed = written != m_ok;
    m_ok = written;
    if (changed)
        emit healthChanged(health());
}

} // namespace ktv::venue
