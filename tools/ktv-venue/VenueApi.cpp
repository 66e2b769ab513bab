/*
 * Serves the HTTP API on the venue's rooms. handle maps the path to a resource with routeOf,
 * checks the one method that resource takes, and resolves a named room. It then answers either at
 * once or through writeSettings. writeSettings checks every key and value and applies a guest
 * request's limits. It refuses rooms off line, orders the writes and passes them to
 * SettingWrites::start. That call's callback writes the audit, records the room's last change and
 * calls `respond` with each key's outcome, from the event loop.
 */
#include "VenueApi.h"

#include "AuditLog.h"
#include "generated/OpenApiText.h"
#include "RoomJson.h"
#include "VenueRoom.h"
#include "VenueTexts.h"
#include "VerbRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace ktv::venue {

namespace {

// The resources, by the shape of their path.
enum class Resource { None, Health, OpenApi, Events, Rooms, Room, Settings, Mute, Volume };

struct Route {
    Resource resource = Resource::None;
    QString room; // Room, Settings: the room's name as the path gives it
};

// The path is split on '/'. For example, "/api/v1/rooms/301/settings" gives "", "api", "v1",
// "rooms", "301", "settings", which is six parts: Settings for room "301".
Route routeOf(const QString& path) {
    const QStringList parts = path.split('/');
    if (parts.size() == 2 && parts[0].isEmpty() && parts[1] == QLatin1String("healthz"))
        return {Resource::Health, {}};
    if (parts.size() == 2 && parts[0].isEmpty() && parts[1] == QLatin1String("openapi.json"))
        return {Resource::OpenApi, {}};
    // The events path is matched exactly before the rooms prefix is checked.
    if (path == QLatin1String("/api/v1/events"))
        return {Resource::Events, {}};
    if (parts.size() < 4 || !parts[0].isEmpty() || parts[1] != QLatin1String("api") ||
        parts[2] != QLatin1String("v1") || parts[3] != QLatin1String("rooms"))
        return {};
    if (parts.size() == 4)
        return {Resource::Rooms, {}};
    // An empty room segment, as in "/api/v1/rooms/" or "/api/v1/rooms//mute", matches no route.
    if (parts[4].isEmpty())
        return {};
    if (parts.size() == 5)
        return {Resource::Room, parts[4]};
    if (parts.size() == 6 && parts[5] == QLatin1String("settings"))
        return {Resource::Settings, parts[4]};
    if (parts.size() == 6 && parts[5] == QLatin1String("mute"))
        return {Resource::Mute, parts[4]};
    if (parts.size() == 6 && parts[5] == QLatin1String("volume"))
        return {Resource::Volume, parts[4]};
    return {};
}

// Why the room's guest limits refuse one of `writes`, if they do.
std::optional<ApiAnswer> guestRefusal(const GuestLimits& limits, const std::vector<SettingWrite>& writes) {
    // The first write the limits refuse decides the answer, and later writes are not checked.
    for (const SettingWrite& w : writes) {
        const QJsonObject named{{QStringLiteral("key"), w.key->name},
                                {QStringLiteral("limit"), QStringLiteral("guest")}};
        switch (limits.check(*w.key, w.value)) {
        case GuestLimits::Verdict::Allowed:
            continue;
        case GuestLimits::Verdict::KeyNotAllowed: {
            QJsonObject more = named;
            more.insert(QStringLiteral("allowed"), QJsonArray::fromStringList(limits.allowedKeys()));
            return VenueApi::error(422, QString::fromLatin1(GuestKeyRefused), more);
        }
        case GuestLimits::Verdict::OutOfBounds: {
            QJsonObject more = named;
            more.insert(QStringLiteral("value"), w.value);
            more.insert(QStringLiteral("takes"), limits.boundsText(*w.key));
            return VenueApi::error(422, QString::fromLatin1(GuestValueRefused), more);
        }
        }
    }
    return std::nullopt;
}

// The one method each resource takes (HEAD goes with GET).
const char* methodOf(Resource resource) {
    // Settings takes PATCH, Mute and Volume take POST, and every other resource takes GET.
    return resource == Resource::Settings                               ? "PATCH"
           : resource == Resource::Mute || resource == Resource::Volume ? "POST"
                                                                        : "GET";
}

} // namespace

VenueApi::VenueApi(QObject* parent) : QObject(parent) {}

ApiAnswer VenueApi::json(int status, const QJsonValue& value) {
    ApiAnswer answer;
    answer.status = status;
    // Any value that is neither an array nor an object goes through toObject and so becomes "{}".
    answer.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                  : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return answer;
}

ApiAnswer VenueApi::error(int status, const QString& text, const QJsonObject& more) {
    QJsonObject body = more;
    body.insert(QStringLiteral("error"), text);
    return json(status, body);
}

VenueRoom* VenueApi::room(const QString& name) const {
    for (VenueRoom* room : m_rooms)
        if (room->name() == name)
            return room;
    return nullptr;
}

void VenueApi::handle(const ApiRequest& request, const Respond& respond) {
    const Route route = routeOf(QString::fromStdString(request.path));
    if (route.resource == Resource::None) {
        respond(error(404, QString::fromLatin1(NoSuchRoute)));
        return;
    }
    const std::string allowed = methodOf(route.resource);
    // HEAD passes the method check as GET. The body is not dropped here.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    if (method != allowed) {
        ApiAnswer refused = error(405, QString::fromLatin1(MethodNotAllowed));
        // A resource taking GET also lists HEAD in its Allow header.
        refused.headers.emplace_back("Allow", allowed == "GET" ? "GET, HEAD" : allowed);
        respond(refused);
        return;
    }
    // A room is looked up only for routes whose path names one. An unknown name answers 404 before
    // any body is read.
    VenueRoom* named = route.room.isEmpty() ? nullptr : room(route.room);
    if (!route.room.isEmpty() && !named) {
        respond(error(404, QString::fromLatin1(NoSuchRoom), {{QStringLiteral("room"), route.room}}));
        return;
    }
    switch (route.resource) {
    case Resource::Health: {
        QJsonObject health{{QStringLiteral("ok"), true}};
        if (m_audit)
            health.insert(QStringLiteral("audit"), m_audit->health());
        respond(json(200, health));
        return;
    }
    case Resource::Events: // GET is the server's; HEAD tells the stream is there
        respond(ApiAnswer{});
        return;
    case Resource::OpenApi: {
        ApiAnswer description;
        description.body = QByteArray(OpenApiJson);
        respond(description);
        return;
    }
    case Resource::Rooms:
        respond(listRooms());
        return;
    case Resource::Room:
        respond(json(200, roomDetail(*named)));
        return;
    case Resource::Settings:
        // objectBody has already answered 400 when it returns none, so nothing more is sent.
        if (const std::optional<QJsonObject> body = objectBody(request, respond))
            writeSettings(*named, request, *body, respond);
        return;
    case Resource::Mute:
    case Resource::Volume:
        if (const std::optional<QJsonObject> body = objectBody(request, respond)) {
            // The verb's body becomes the settings object it stands for. A non-empty refusedKey
            // names the field it refused.
            const VerbRequest verb = route.resource == Resource::Mute ? VerbRequest::mute(*body)
                                                                      : VerbRequest::volume(*body, *named);
            if (verb.refusedKey.isEmpty())
                writeSettings(*named, request, verb.settings, respond);
            else
                respond(
                    error(422, QString::fromLatin1(BadVerbField),
                          {{QStringLiteral("key"), verb.refusedKey}, {QStringLiteral("takes"), verb.takes}}));
        }
        return;
    // None has already been answered with 404 above.
    case Resource::None:
        break;
    }
}

ApiAnswer VenueApi::listRooms() const {
    QJsonArray rooms;
    for (const VenueRoom* room : m_rooms)
        rooms.append(roomSummary(*room));
    return json(200, rooms);
}

std::optional<QJsonObject> VenueApi::objectBody(const ApiRequest& request, const Respond& respond) {
    QJsonParseError parsed;
    // An empty body is a parse error, so it is refused with 400.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        respond(error(400, QString::fromLatin1(BadJson).arg(parsed.errorString())));
        return std::nullopt;
    }
    if (!document.isObject()) {
        respond(error(400, QString::fromLatin1(NotAnObject)));
        return std::nullopt;
    }
    return document.object();
}

void VenueApi::writeSettings(VenueRoom& room, const ApiRequest& request, const QJsonObject& body,
                             const Respond& respond) {
    if (body.isEmpty()) {
        respond(error(400, QString::fromLatin1(NoSettings)));
        return;
    }
    // Every key and value checked before anything is written.
    std::vector<SettingWrite> writes;
    // Stops at the first unknown key or refused value, before anything is written.
    for (auto it = body.begin(); it != body.end(); ++it) {
        const SettingKey* key = findSettingKey(it.key());
        if (!key) {
            respond(error(422, QString::fromLatin1(UnknownSetting), {{QStringLiteral("key"), it.key()}}));
            return;
        }
        const std::optional<int> value = settingValue(*key, it.value());
        if (!value) {
            respond(error(422, QString::fromLatin1(ValueOutOfRange),
                          {{QStringLiteral("key"), it.key()},
                           {QStringLiteral("value"), it.value()},
                           {QStringLiteral("takes"), settingTakes(*key)}}));
            return;
        }
        writes.push_back({key, *value});
    }
    // Guest limits apply only to guest requests, and only after every value has passed its own
    // check.
    if (request.guest)
        if (const std::optional<ApiAnswer> refused = guestRefusal(room.guestLimits(), writes)) {
            respond(*refused);
            return;
        }
    // Checked after validation, so a malformed request to a room off line still gets 422, not 409.
    if (!room.online()) {
        respond(error(409, QString::fromLatin1(RoomOffline), {{QStringLiteral("room"), room.name()}}));
        return;
    }
    // In the order of the key table (a request's own order is not kept by its JSON
    // object): the settings, the master volumes, then the modes.
    std::sort(writes.begin(), writes.end(),
              [](const SettingWrite& a, const SettingWrite& b) { return a.key < b.key; });
    const QString client = QString::fromStdString(request.client);
    const QString token = QString::fromStdString(request.token);
    // Who wrote: the token's name, or the client's address without a tokens file.
    const QString by = token.isEmpty() ? client : token;
    // Read before start, while the state still holds the values the writes replace.
    const std::vector<QJsonValue> old = AuditLog::oldValues(room, writes);
    AuditLog* audit = m_audit;
    // SettingWrites keeps `writes` in the order given, so outcomes[i] belongs to writes[i]. The
    // callback copies everything it uses except the room, which it holds by reference.
    SettingWrites::start(
        room, writes,
        [&room, writes, client, token, by, respond, old, audit](const std::vector<WriteOutcome>& outcomes) {
            if (audit)
                audit->writes(room, token, client, writes, old, outcomes);
            QJsonObject results;
            QStringList what;
            for (std::size_t i = 0; i < writes.size(); ++i) {
                // Every key gets a result text, whatever its outcome.
                results.insert(writes[i].key->name, writeOutcomeText(outcomes[i]));
                // Only acknowledged writes go into the last change, each as "KEY = value".
                if (outcomes[i] == WriteOutcome::Acknowledged)
                    what << writes[i].key->name + QStringLiteral(" = ") +
                                writtenValueText(*writes[i].key, writes[i].value);
            }
            // If no write was acknowledged, the room's last change is left as it was.
            if (!what.isEmpty())
                room.setLastChange({QDateTime::currentDateTimeUtc(), by, what.join(QStringLiteral(", "))});
            respond(json(200, QJsonObject{{QStringLiteral("room"), room.name()},
                                          {QStringLiteral("results"), results}}));
        });
}

} // namespace ktv::venue
