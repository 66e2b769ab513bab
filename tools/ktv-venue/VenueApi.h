#pragma once

#include "ApiMessage.h"
#include "SettingWrites.h"

#include <memory>
#include <optional>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <vector>

namespace ktv::venue {

class AuditLog;
class VenueRoom;

// The HTTP API's resources on the rooms, in the thread the rooms live in:
//   GET   /healthz                       {"ok": true[, "audit": AuditLog::health()]}
//   GET   /openapi.json                  the description of every route
//   GET   /api/v1/events                 answered by the server itself (EventStream)
//   GET   /api/v1/rooms
//   GET   /api/v1/rooms/{name}
//   PATCH /api/v1/rooms/{name}/settings   {"KEY": value, ...}
//   POST  /api/v1/rooms/{name}/mute       {"on": true}          (VerbRequest)
//   POST  /api/v1/rooms/{name}/volume     {"group": "music", "step": 1} or {"value": 40}
// Errors answer {"error": "..."} with the status: 404 no such resource or room, 405 a
// method a resource does not take, 400 a body that is no JSON, 422 a key or value no
// setting takes, 409 a write to a room off line.
class VenueApi : public QObject {
    Q_OBJECT
public:
    explicit VenueApi(QObject* parent = nullptr);

    // The rooms, in the order of the rooms file; the API does not own them.
    void setRooms(std::vector<VenueRoom*> rooms) { m_rooms = std::move(rooms); }
    // The writes go to `audit` (not owned), whose health /healthz tells.
    void setAudit(AuditLog* audit) { m_audit = audit; }

    // Answers `request` through `respond`, at once or once the processor has answered.
    void handle(const ApiRequest& request, const Respond& respond);

    static ApiAnswer json(int status, const QJsonValue& value);
    // {"error": text, ...more}
    static ApiAnswer error(int status, const QString& text, const QJsonObject& more = {});

private:
    VenueRoom* room(const QString& name) const;
    ApiAnswer listRooms() const;
    // The request's body as a JSON object; none when it is not one (refused: 400).
    static std::optional<QJsonObject> objectBody(const ApiRequest& request, const Respond& respond);
    // PATCH settings, and the verbs as the settings they stand for.
    void writeSettings(VenueRoom& room, const ApiRequest& request, const QJsonObject& body,
                       const Respond& respond);

    std::vector<VenueRoom*> m_rooms;
    AuditLog* m_audit = nullptr;
};

} // namespace ktv::venue
