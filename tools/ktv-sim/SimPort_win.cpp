/*
 * This is the Windows side of a simulated line: TCP only, with a nonblocking loopback listener and
 * one client at a time, polled with WSAPoll. As on Unix, wait() records each port's readiness in
 * its System and handle() consumes it once. Stop requests come through a console control handler
 * that sets the shared flag. For close, log-off and shut-down, the handler then waits on a
 * manual-reset event until stopFinished() sets it or StopWaitMs passes. openPty and endWithParent
 * only report that they are not available.
 */
#include "SimPort.h"

#include <cstdio>
#include <cstdlib>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace ktv {
namespace {

// This leaves the handle invalid, so repeated closes do nothing.
void closeSocket(SOCKET& socket) {
    if (socket != INVALID_SOCKET)
        ::closesocket(socket);
    socket = INVALID_SOCKET;
}

} // namespace

struct SimPort::System {
    SOCKET listener = INVALID_SOCKET;
    SOCKET client = INVALID_SOCKET;
    short revents = 0; // what the last wait() found

    // The listener is waited on until a client is taken; after that, only the client is.
    SOCKET waited() const { return client != INVALID_SOCKET ? client : listener; }
};

SimPort::SimPort() : m_system(std::make_unique<System>()) {}

SimPort::~SimPort() {
    close();
}

// Winsock must be started before any socket call; version 2.2 is asked for.
void SimPort::prepareProcess() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
}

namespace {
volatile std::sig_atomic_t* stopFlag = nullptr;
HANDLE stopDone = nullptr; // set by stopFinished()
// How long a close, log-off or shut-down waits for the settings to be saved; Windows
// gives a console program about five seconds before it ends it anyway.
constexpr DWORD StopWaitMs = 4500;

// Windows runs this handler on a thread of its own, so the main loop can see the flag and save
// while the handler waits. Returning TRUE marks the event handled, so Ctrl-C and Ctrl-Break do not
// end the process at once.
BOOL WINAPI onConsoleEvent(DWORD event) {
    *stopFlag = 1;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(stopDone, StopWaitMs);
    return TRUE;
}
} // namespace

void SimPort::watchStopRequests(volatile std::sig_atomic_t* stop) {
    stopFlag = stop;
    // With manual reset, the event stays set once signalled, so any later handler's wait returns
    // at once.
    stopDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void SimPort::stopFinished() {
    if (stopDone)
        SetEvent(stopDone);
}

// This never returns: std::exit ends the program with status 2.
bool SimPort::endWithParent(long long) {
    std::fprintf(stderr, "ktv-sim: --parent works on Linux only\n");
    std::exit(2);
}

bool SimPort::openPty(const std::string&) {
    std::fprintf(stderr, "ktv-sim: Windows has no pseudo-terminals; use --tcp PORT\n");
    return false;
}

// Unlike on Unix, the socket is made nonblocking only after listen and getsockname, through
// ioctlsocket.
bool SimPort::listenTcp(int port) {
    System& s = *m_system;
    s.listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // No SO_REUSEADDR: on Windows it would let a second listener take the same port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname rewrites address, so with port 0 the name carries the port the system picked.
    int length = sizeof address;
    u_long nonBlocking = 1;
    if (s.listener == INVALID_SOCKET ||
        ::bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listener, 4) != 0 ||
        ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::ioctlsocket(s.listener, FIONBIO, &nonBlocking) != 0) {
        std::fprintf(stderr, "ktv-sim: 127.0.0.1:%d: error %d\n", port, WSAGetLastError());
        return false;
    }
    m_name = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    return true;
}

void SimPort::wait(const std::vector<SimPort*>& ports, int timeoutMs) {
    // WSAPoll takes sockets only, and no empty list: lines that hung up stay out.
    std::vector<WSAPOLLFD> waits;
    std::vector<System*> waiting;
    for (SimPort* port : ports) {
        // revents is cleared for every port first, so a port left out of the poll, or a poll that
        // times out, handles as Nothing.
        port->m_system->revents = 0;
        if (port->m_system->waited() == INVALID_SOCKET)
            continue;
        waits.push_back({port->m_system->waited(), POLLRDNORM, 0});
        waiting.push_back(port->m_system.get());
    }
    if (waits.empty()) {
        // With nothing to poll, the call still takes its timeout, which keeps the caller's loop
        // from spinning.
        Sleep(DWORD(timeoutMs));
        return;
    }
    // On a timeout or an error, every revents stays 0.
    if (WSAPoll(waits.data(), ULONG(waits.size()), timeoutMs) <= 0)
        return;
    for (std::size_t i = 0; i < waits.size(); ++i)
        waiting[i]->revents = waits[i].revents;
}

SimPort::Event SimPort::handle(std::vector<std::uint8_t>& bytes) {
    System& s = *m_system;
    const short revents = s.revents;
    s.revents = 0;
    // POLLRDNORM while no client is held comes from the listener: a connection is waiting.
    if (s.client == INVALID_SOCKET && (revents & POLLRDNORM)) {
        // The accepted socket inherits the listener's non-blocking mode.
        s.client = ::accept(s.listener, nullptr, nullptr);
        if (s.client != INVALID_SOCKET) {
            // Each answer leaves at once, as it would on the serial line.
            const BOOL on = TRUE;
            ::setsockopt(s.client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
        }
        return Event::Nothing;
    }
    if (revents & POLLRDNORM) {
        char buf[512];
        // A client is held here, because once one is taken only the client is waited on.
        const int n = ::recv(s.client, buf, sizeof buf, 0);
        if (n > 0) {
            bytes.assign(buf, buf + n);
            return Event::Received;
        }
        // WSAEWOULDBLOCK is a wake with nothing to read. End of stream or any other error drops
        // the client.
        if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK) {
            closeSocket(s.client);
            return Event::ClientGone;
        }
        return Event::Nothing;
    }
    if ((revents & (POLLHUP | POLLERR)) && s.client != INVALID_SOCKET) {
        closeSocket(s.client);
        return Event::ClientGone;
    }
    return Event::Nothing;
}

// Any failed or zero-byte send drops what is left, including when the send buffer is full. Nothing
// is retried.
void SimPort::send(const std::vector<std::uint8_t>& bytes) {
    const SOCKET client = m_system->client;
    if (client == INVALID_SOCKET)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int n =
            ::send(client, reinterpret_cast<const char*>(bytes.data() + done), int(bytes.size() - done), 0);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

// There is no link or terminal to remove; the listener closes before the client, as on Unix.
void SimPort::close() {
    closeSocket(m_system->listener);
    closeSocket(m_system->client);
}

} // namespace ktv
