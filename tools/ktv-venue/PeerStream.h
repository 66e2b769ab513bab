#pragma once

#include <chrono>
#include <httplib.h>
#include <string>

namespace ktv::venue {

// One accepted connection's socket as cpp-httplib's Stream, so that GuardedServer can
// serve it with the library's own request handling. Reads wait at most the read timeout
// each, and none is served after the deadline: a client that trickles its request a
// byte at a time is let go as one that stalls. Only the bytes move here; the HTTP is
// the library's. The socket calls differ by platform (PeerStream_unix.cpp).
class PeerStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    PeerStream(socket_t socket, std::chrono::milliseconds readTimeout,
               std::chrono::milliseconds writeTimeout);

    // Reads fail from `deadline` on (until it is set again).
    void setReadDeadline(Clock::time_point deadline) { m_deadline = deadline; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

    // Whether `socket` has something to read (or was closed) within `wait`.
    static bool waitReadable(socket_t socket, std::chrono::milliseconds wait);
    // The peer's address, as the library gives it in Request::remote_addr.
    static std::string peerAddress(socket_t socket);
    static void close(socket_t socket);
    // The options of the server's own socket, set before it is bound: the address may be
    // taken again while connections of a stopped server linger, but the port is never
    // shared with another socket. (The library's default, SO_REUSEPORT, let any other
    // program of the same user bind the port too and take part of the connections.)
    static void setListeningOptions(socket_t listening);
    // Sets the backlog of the listening socket `listening` (listening already).
    static void setBacklog(socket_t listening, int backlog);

private:
    static constexpr std::size_t BufferSize = 4096;

    socket_t m_socket;
    std::chrono::milliseconds m_readTimeout, m_writeTimeout;
    Clock::time_point m_deadline = Clock::time_point::max();
    char m_buffer[BufferSize];
    std::size_t m_begin = 0, m_end = 0; // the bytes read ahead, not taken yet
};

} // namespace ktv::venue
