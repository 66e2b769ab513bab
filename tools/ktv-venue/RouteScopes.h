#pragma once

#include "TokensFile.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace ktv::venue {

// What a request asks of its token: the scope, and the room it acts on.
struct Permission {
    Scope scope = Scope::Admin;
    QString room; // "" when it acts on no one room
};

// The permission a request needs, from the one table of routes that need more than
// `read` (RouteScopes.cpp). Any other GET (and HEAD) needs `read`; any other method
// `admin`, so that a route nobody gave a scope is never open by mistake.
Permission permissionFor(const std::string& method, const QString& path, const QByteArray& body);

enum class Refusal { None, Scope, Room };
// Why `token` may not do what `needed` asks, if it may not.
Refusal refusalFor(const Token& token, const Permission& needed);

} // namespace ktv::venue
