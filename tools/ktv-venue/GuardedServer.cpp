/*
 * Serves each accepted connection in the worker that took it. The address is counted with the
 * guard before any request is read, then up to KeepAliveRequests requests are served, each with a
 * fresh read deadline, and the count is released once the socket is closed. A thread-local flag
 * lets the handlers running in that worker see whether the connection was over its address's
 * limit.
 */
#include "GuardedServer.h"

#include "PeerStream.h"
#include "RequestGuard.h"

namespace ktv::venue {

namespace {

// A worker serves one connection at a time.
thread_local bool refused = false;

} // namespace

GuardedServer::GuardedServer(RequestGuard& guard) : m_guard(guard) {
    set_socket_options(&PeerStream::setListeningOptions);
}

bool GuardedServer::connectionRefused() {
    return refused;
}

void GuardedServer::widenBacklog() {
    if (svr_sock_ != INVALID_SOCKET)
        PeerStream::setBacklog(svr_sock_, Backlog);
}

bool GuardedServer::process_and_close_socket(socket_t socket) {
    const std::string address = PeerStream::peerAddress(socket);
    const bool counted = m_guard.openConnection(address);
    // Set for each connection and cleared again at its end, since the worker's next connection
    // runs on the same thread.
    refused = !counted;
    PeerStream stream(socket, ReadTimeout, WriteTimeout);
    bool served = true;
    // A refused connection gets its one answer (the refusal) and is closed.
    for (int left = counted ? KeepAliveRequests : 1; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!PeerStream::waitReadable(socket, KeepAlive))
            break;
        stream.setReadDeadline(PeerStream::Clock::now() + RequestDeadline);
        bool closed = false;
        // left == 1 marks the last request allowed, so the library closes the connection after
        // answering it.
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed)
            break;
    }
    PeerStream::close(socket);
    if (counted)
        m_guard.closeConnection(address);
    refused = false;
    return served;
}

} // namespace ktv::venue
