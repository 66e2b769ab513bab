#pragma once

#include "ListenAddress.h"

#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace ktv::venue {

class GuardedServer;
class RequestGuard;
class EventStream;
class VenueApi;

// The HTTP/1.1 server in front of the API (cpp-httplib). It accepts connections in a
// thread of its own and serves each from a pool of worker threads; a worker hands its
// request to the API in the API's thread (the one every room lives in) and waits for
// the answer, so nothing of the rooms is touched from a worker. Every request passes the
// guard first (tokens, origin, limits), in its worker.
class VenueServer {
public:
    // Connections served at once; more wait for a worker. Four times the connections
    // one address may hold, so that no one address takes every worker.
    static constexpr int Workers = 256;
    // A larger body is refused (413) before it is read.
    static constexpr std::size_t MaxBodySize = 1024 * 1024;

    VenueServer(VenueApi& api, RequestGuard& guard);
    ~VenueServer(); // stops
    VenueServer(const VenueServer&) = delete;
    VenueServer& operator=(const VenueServer&) = delete;

    // GET /api/v1/events goes to `events` (not owned), whose streams stop() ends.
    void setEvents(EventStream* events) { m_events = events; }

    // Takes the address; the port bound (the one the system chose for port 0), or -1.
    int bind(const ListenAddress& address);
    // Starts accepting connections, in a thread of its own.
    void start();
    // Stops accepting, answers the requests still waiting for the API with 503 and
    // returns once every thread of the server has ended. Called from the API's thread,
    // whose event loop need not run meanwhile.
    void stop();

private:
    void serve(const httplib::Request& request, httplib::Response& response);
    // Before the body is read: the connection's count, the origin, the token.
    bool admit(const httplib::Request& request, httplib::Response& response);

    VenueApi& m_api;
    RequestGuard& m_guard;
    EventStream* m_events = nullptr;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_listener;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_listenerDone{false};
};

} // namespace ktv::venue
