#pragma once

#include "ApiMessage.h"
#include "FailureLimiter.h"
#include "TokensFile.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace ktv::venue {

// What the guard looks at of a request, as the HTTP server received it.
struct RequestHead {
    std::string method;
    std::string path; // decoded
    std::string address;
    std::string host;          // the Host header
    std::string authorization; // the Authorization header
    std::optional<std::string> origin;
};

struct GuardOptions {
    // None: no token is asked for, every request acts as admin (loopback only).
    std::shared_ptr<const TokensFile> tokens;
    // For tests only: a loopback address is limited as any other.
    bool loopbackIsRemote = false;
};

// The checks a request passes before the API sees it, in the server's worker threads
// (everything here is safe to use from several at once):
//  - a browser's request from a page of another origin: 403;
//  - without a valid bearer token (under /api/ only; /healthz stays open): 401, and
//    after FailureLimiter::MaxFailures of those a minute from one address, 429;
//  - a token whose scope or rooms do not cover the request: 403;
//  - JSON nested deeper than MaxJsonDepth: 400;
//  - more than MaxConnectionsPerAddress connections open from one address: 429.
// Loopback addresses are held back by neither count (a local proxy brings everyone).
class RequestGuard {
public:
    static constexpr int MaxConnectionsPerAddress = 64;
    static constexpr int MaxJsonDepth = 32;
    static constexpr int ConnectionRetryAfter = 1; // seconds

    explicit RequestGuard(GuardOptions options);

    // Before the body is read: its origin and its token. A refusal, or none.
    std::optional<ApiAnswer> checkHead(const RequestHead& head, FailureLimiter::Clock::time_point now);
    // Once the body is read: its nesting, and whether its token may do what it asks.
    // `caller` takes the token (nullptr without a tokens file, or where none is needed).
    std::optional<ApiAnswer> checkRequest(const RequestHead& head, const QByteArray& body,
                                          const Token** caller) const;

    // A connection from `address` begins to be served: false when it is one too many
    // (it is not counted then).
    bool openConnection(const std::string& address);
    void closeConnection(const std::string& address);
    // The refusal of a connection one too many (the server closes it after).
    static ApiAnswer tooManyConnections();

private:
    bool isExempt(const std::string& address) const;
    const Token* tokenOf(const RequestHead& head) const;

    GuardOptions m_options;
    FailureLimiter m_failures;
    std::mutex m_mutex;
    std::unordered_map<std::string, int> m_connections;
};

} // namespace ktv::venue
