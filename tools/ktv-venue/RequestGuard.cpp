/*
 * Checks each request in two steps. checkHead() runs on the head alone and refuses foreign
 * origins, addresses that failed too often, and API requests without a known bearer token.
 * checkRequest() runs once the body is read, limits its JSON nesting and matches the token's scope
 * and room against what the request needs. Failures feed the FailureLimiter, which shares the
 * loopback exemption with the per-address connection count that openConnection() and
 * closeConnection() keep under m_mutex.
 */
#include "RequestGuard.h"

#include "RouteScopes.h"
#include "VenueApi.h"
#include "VenueTexts.h"

#include "JsonDepth.h"
#include <QHostAddress>

namespace ktv::venue {

namespace {

constexpr char BearerScheme[] = "bearer ";
constexpr char ApiPrefix[] = "/api/";

// rfind from position 0 is a prefix test: only paths that start with /api/ need a token.
bool needsToken(const std::string& path) {
    return path.rfind(ApiPrefix, 0) == 0;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The limiter exempts loopback exactly when the guard does, so a loopback address is counted
// neither for failures nor for connections.
RequestGuard::RequestGuard(GuardOptions options)
    : m_options(std::move(options)), m_failures(!m_options.loopbackIsRemote) {}

bool RequestGuard::isExempt(const std::string& address) const {
    return !m_options.loopbackIsRemote && QHostAddress(QString::fromStdString(address)).isLoopback();
}

const Token* RequestGuard::tokenOf(const RequestHead& head) const {
    const std::string& value = head.authorization;
    constexpr std::size_t schemeLength = sizeof BearerScheme - 1;
    // The scheme is matched without regard to case, together with its space; "Bearer " alone or
    // anything shorter has no secret and so no token.
    if (value.size() <= schemeLength || lower(value.substr(0, schemeLength)) != BearerScheme)
        return nullptr;
    const QByteArray secret = QByteArray::fromStdString(value.substr(schemeLength)).trimmed();
    // The secret is trimmed, so "Bearer  abc " looks up abc.
    return secret.isEmpty() ? nullptr : m_options.tokens->find(secret);
}

std::optional<ApiAnswer> RequestGuard::checkHead(const RequestHead& head,
                                                 FailureLimiter::Clock::time_point now) {
    // A browser names the page a request comes from; a page of this service's own
    // origin may ask, no other (no CORS).
    if (head.origin && lower(*head.origin) != "http://" + lower(head.host))
        return VenueApi::error(403, QString::fromLatin1(ForeignOrigin),
                               {{QStringLiteral("origin"), QString::fromStdString(*head.origin)}});
    // The origin check applies to every path; the checks below only to API paths, and only when
    // tokens are configured.
    if (!m_options.tokens || !needsToken(head.path))
        return std::nullopt;
    // The wait is checked before the token, so an address at its limit is refused even with a good
    // token until its oldest failure leaves the window.
    if (const int wait = m_failures.retryAfter(head.address, now)) {
        ApiAnswer refused = VenueApi::error(429, QString::fromLatin1(TooManyFailures));
        refused.headers.emplace_back("Retry-After", std::to_string(wait));
        return refused;
    }
    if (tokenOf(head))
        return std::nullopt;
    // Each request without a usable token counts as one failure, including one with no
    // Authorization header at all.
    m_failures.fail(head.address, now);
    ApiAnswer refused = VenueApi::error(401, QString::fromLatin1(TokenNeeded));
    refused.headers.emplace_back("WWW-Authenticate", "Bearer");
    return refused;
}

std::optional<ApiAnswer> RequestGuard::checkRequest(const RequestHead& head, const QByteArray& body,
                                                    const Token** caller) const {
    *caller = nullptr;
    // Depth is checked first, on the raw body, so a deeply nested body is refused before
    // permissionFor reads it below.
    if (nestsDeeperThan(body, MaxJsonDepth))
        return VenueApi::error(400, QString::fromLatin1(NestedTooDeep).arg(MaxJsonDepth));
    if (!m_options.tokens || !needsToken(head.path))
        return std::nullopt;
    const Token* token = tokenOf(head);
    if (!token) // checkHead let it through: the tokens cannot have changed since
        return VenueApi::error(401, QString::fromLatin1(TokenNeeded));
    *caller = token;
    const Permission needed = permissionFor(head.method, QString::fromStdString(head.path), body);
    switch (refusalFor(*token, needed)) {
    case Refusal::None:
        return std::nullopt;
    case Refusal::Scope:
        return VenueApi::error(403, QString::fromLatin1(ScopeTooNarrow),
                               {{QStringLiteral("token"), token->name}});
    case Refusal::Room:
        break;
    }
    // Refusal::Room leaves the switch for this answer, which names the room the request needed.
    return VenueApi::error(403, QString::fromLatin1(RoomNotAllowed),
                           {{QStringLiteral("token"), token->name}, {QStringLiteral("room"), needed.room}});
}

bool RequestGuard::openConnection(const std::string& address) {
    if (isExempt(address))
        return true;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A new address starts at 0 through operator[]; a connection refused here is not counted, so
    // closeConnection must be called only for counted ones, as GuardedServer does.
    int& open = m_connections[address];
    if (open >= MaxConnectionsPerAddress)
        return false;
    ++open;
    return true;
}

void RequestGuard::closeConnection(const std::string& address) {
    if (isExempt(address))
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_connections.find(address);
    // An entry goes once its count reaches zero, so the map holds only addresses with open
    // connections; an unknown address is ignored.
    if (found != m_connections.end() && --found->second <= 0)
        m_connections.erase(found);
}

// The answer for a connection that openConnection refused, with a fixed Retry-After.
ApiAnswer RequestGuard::tooManyConnections() {
    ApiAnswer refused =
        VenueApi::error(429, QString::fromLatin1(TooManyConnections).arg(MaxConnectionsPerAddress));
    refused.headers.emplace_back("Retry-After", std::to_string(ConnectionRetryAfter));
    return refused;
}

} // namespace ktv::venue
