#pragma once

#include <chrono>
#include <httplib.h>

namespace ktv::venue {

class RequestGuard;

// cpp-httplib's server, serving each accepted connection itself (the library lets a
// subclass take over process_and_close_socket): it counts the connection against its
// address from the moment a worker takes it, before a byte of it is read, and lets it
// go at its close; and it gives each request a deadline to arrive in (PeerStream).
class GuardedServer : public httplib::Server {
public:
    // Requests served on one connection before it is closed.
    static constexpr int KeepAliveRequests = 100;
    // A request must have arrived whole (head and body) within this.
    static constexpr std::chrono::seconds RequestDeadline{10};
    static constexpr std::chrono::seconds ReadTimeout{5};
    static constexpr std::chrono::seconds WriteTimeout{5};
    static constexpr std::chrono::seconds KeepAlive{5};

    // Connections the system holds for the server before it accepts them. The library
    // asks for 5: a burst of clients would wait for the system's retries, seconds each.
    static constexpr int Backlog = 512;

    explicit GuardedServer(RequestGuard& guard);

    // Once bound: the backlog above.
    void widenBacklog();

    // In a worker: whether the connection it serves is one too many for its address
    // (its requests are then refused).
    static bool connectionRefused();

private:
    bool process_and_close_socket(socket_t socket) override;

    RequestGuard& m_guard;
};

} // namespace ktv::venue
