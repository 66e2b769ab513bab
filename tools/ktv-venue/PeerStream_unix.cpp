/*
 * Implements PeerStream on POSIX sockets. Every read and write first polls the socket within its
 * timeout, and reads go through a buffer that one recv refills only when it is empty. Calls
 * interrupted by a signal are retried. The read deadline is checked only in is_readable(), so once
 * it passes a read that needs the socket fails, while bytes already buffered are still handed out.
 */
#include "PeerStream.h"

#include <algorithm>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ktv::venue {

namespace {

bool waitFor(socket_t socket, short events, std::chrono::milliseconds wait) {
    pollfd watched{socket, events, 0};
    int ready;
    // poll is retried on EINTR with the full wait again; a timeout (0) and an error both answer
    // false.
    do
        ready = ::poll(&watched, 1, int(wait.count()));
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addressOf(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST], service[NI_MAXSERV];
    // NI_NUMERICHOST and NI_NUMERICSERV keep this free of name lookups; on failure ip and port
    // stay as the caller set them.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

} // namespace

PeerStream::PeerStream(socket_t socket, std::chrono::milliseconds readTimeout,
                       std::chrono::milliseconds writeTimeout)
    : m_socket(socket), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout) {}

bool PeerStream::is_readable() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
    // The poll waits the read timeout, or less when the deadline is nearer; e.g. with 5 s per read
    // and 2.3 s left it waits 2300 ms, and with the deadline past it does not poll at all.
    return left.count() > 0 && waitFor(m_socket, POLLIN, std::min(m_readTimeout, left));
}

bool PeerStream::is_writable() const {
    return waitFor(m_socket, POLLOUT, m_writeTimeout);
}

ssize_t PeerStream::read(char* ptr, size_t size) {
    // Only an empty buffer reaches the socket, so bytes read ahead stay for the next call, even
    // for the next request on the same connection.
    if (m_begin == m_end) {
        if (!is_readable())
            return -1;
        ssize_t got;
        do
            got = ::recv(m_socket, m_buffer, BufferSize, 0);
        while (got < 0 && errno == EINTR);
        // 0 (the peer closed) and a failure are passed on as they are, and the buffer stays empty.
        if (got <= 0)
            return got;
        m_begin = 0;
        m_end = std::size_t(got);
    }
    // A read gives at most what is buffered, even when `size` asks for more.
    const std::size_t taken = std::min(size, m_end - m_begin);
    std::memcpy(ptr, m_buffer + m_begin, taken);
    m_begin += taken;
    return ssize_t(taken);
}

ssize_t PeerStream::write(const char* ptr, size_t size) {
    if (!is_writable())
        return -1;
    ssize_t sent;
    do
        sent = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void PeerStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, length, ip, port);
}

void PeerStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, length, ip, port);
}

bool PeerStream::waitReadable(socket_t socket, std::chrono::milliseconds wait) {
    return waitFor(socket, POLLIN, wait);
}

std::string PeerStream::peerAddress(socket_t socket) {
    std::string ip;
    int port = 0;
    // A stream made only for its getpeername call; its zero timeouts are never used.
    PeerStream(socket, {}, {}).get_remote_ip_and_port(ip, port);
    return ip;
}

void PeerStream::close(socket_t socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

} // namespace ktv::venue

namespace ktv::venue {

void PeerStream::setListeningOptions(socket_t listening) {
    const int on = 1;
    ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

// Listening again on a listening socket only changes its backlog.
void PeerStream::setBacklog(socket_t listening, int backlog) {
    ::listen(listening, backlog);
}

} // namespace ktv::venue
