#include "RouteScopes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace ktv::venue {

namespace {

// {room} stands for any one room's name.
struct RouteScope {
    const char* method;
    const char* path;
    Scope scope;
    Scope reference; // for a body of {"preset": "reference"}: the room's own reference
};

constexpr RouteScope RouteScopes[] = {
    {"PATCH", "/api/v1/rooms/{room}/settings", Scope::Operate, Scope::Operate},
    {"POST", "/api/v1/rooms/{room}/mute", Scope::Operate, Scope::Operate},
    {"POST", "/api/v1/rooms/{room}/volume", Scope::Operate, Scope::Operate},
    // Reads of the processor change nothing, but hold the room's line for a while.
    {"POST", "/api/v1/rooms/{room}/read", Scope::Operate, Scope::Operate},
    {"POST", "/api/v1/rooms/{room}/compare", Scope::Operate, Scope::Operate},
    // Any preset: admin; the room's own reference back: operate.
    {"POST", "/api/v1/rooms/{room}/upload", Scope::Admin, Scope::Operate},
};

constexpr char RoomSegment[] = "{room}";

// Whether `path` is the route `pattern`; `room` takes the segment {room} stands for.
bool matches(const QString& pattern, const QString& path, QString& room) {
    const QStringList want = pattern.split('/');
    const QStringList got = path.split('/');
    if (want.size() != got.size())
        return false;
    for (int i = 0; i < want.size(); ++i) {
        if (want[i] == QLatin1String(RoomSegment))
            room = got[i];
        else if (want[i] != got[i])
            return false;
    }
    return !room.isEmpty();
}

// {"preset": "reference"}: the room's reference preset, written back.
bool isReferenceRecall(const QByteArray& body) {
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    return object.size() == 1 && object.value(QStringLiteral("preset")) == QLatin1String("reference");
}

} // namespace

Permission permissionFor(const std::string& method, const QString& path, const QByteArray& body) {
    for (const RouteScope& route : RouteScopes) {
        QString room;
        if (method != route.method || !matches(QString::fromLatin1(route.path), path, room))
            continue;
        const bool lower = route.reference != route.scope && isReferenceRecall(body);
        return {lower ? route.reference : route.scope, room};
    }
    if (method == "GET" || method == "HEAD")
        return {Scope::Read, {}};
    return {Scope::Admin, {}};
}

Refusal refusalFor(const Token& token, const Permission& needed) {
    if (token.scope < needed.scope)
        return Refusal::Scope;
    if (token.scope == Scope::Operate && needed.scope == Scope::Operate && !token.rooms.isEmpty() &&
        !token.rooms.contains(needed.room))
        return Refusal::Room;
    return Refusal::None;
}

} // namespace ktv::venue
