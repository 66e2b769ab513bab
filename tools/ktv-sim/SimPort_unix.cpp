/*
 * This is the Unix side of a simulated line: a nonblocking pseudo-terminal master, or a
 * nonblocking loopback listener with at most one accepted client, all driven by one poll over
 * every port. wait() stores each port's poll result in its System, and handle() consumes it once,
 * clearing it: it accepts a client, reads bytes, or reports that the client or terminal is gone.
 * Writes never wait, and what does not fit is dropped. The process-wide set-up (SIGPIPE, stop
 * signals, parent death) is static and shares file-scope state with the signal handler.
 */
#include "SimPort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace ktv {
namespace {

// Never waiting here keeps the simulator reading, and stoppable, when nobody reads its
// answers.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    // A short write advances and writes the rest. A full nonblocking descriptor fails with EAGAIN,
    // which ends the loop and drops the remaining bytes; only EINTR is retried.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// This leaves fd at -1, so a second close, as in close() followed by the destructor, does nothing.
void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

struct SimPort::System {
    int pty = -1;      // the terminal's master side
    int ptySlave = -1; // held open so the terminal stays raw and alive between opens
    int listener = -1;
    int client = -1;
    std::string linkPath;
    short revents = 0; // what the last wait() found

    // Bytes are read and written here: the terminal when open, else the client, else -1.
    int dataFd() const { return pty >= 0 ? pty : client; }
    // With no client, the listener is polled, so POLLIN means a connection to accept. Once a
    // client is held, only it is polled, and further connections wait in the listen backlog.
    pollfd pollEntry() const {
        if (pty >= 0)
            return {pty, POLLIN, 0};
        return {client >= 0 ? client : listener, POLLIN, 0};
    }
};

SimPort::SimPort() : m_system(std::make_unique<System>()) {}

SimPort::~SimPort() {
    close();
}

void SimPort::prepareProcess() {
    // A client that has gone must not end the simulator when it writes.
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {
// This is set by watchStopRequests. The handler only stores to a volatile sig_atomic_t, which is
// what a signal handler may do.
volatile std::sig_atomic_t* stopFlag = nullptr;
void onStopSignal(int) {
    *stopFlag = 1;
}
} // namespace

void SimPort::watchStopRequests(volatile std::sig_atomic_t* stop) {
    stopFlag = stop;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

void SimPort::stopFinished() {}

bool SimPort::endWithParent(long long parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended before the line above left this process to another: no signal
    // will come for it.
    return ::getppid() == pid_t(parent);
}

bool SimPort::openPty(const std::string& linkPath) {
    System& s = *m_system;
    // O_NOCTTY keeps the terminal from becoming the simulator's controlling terminal.
    s.pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (s.pty < 0 || ::grantpt(s.pty) != 0 || ::unlockpt(s.pty) != 0) {
        std::perror("ktv-sim: pseudo-terminal");
        return false;
    }
    // ptsname gives the slave side's path, which is the name the panel opens.
    m_name = ::ptsname(s.pty);
    s.ptySlave = ::open(m_name.c_str(), O_RDWR | O_NOCTTY);
    if (s.ptySlave < 0) {
        std::perror("ktv-sim: open device");
        return false;
    }
    // Raw mode turns off echo, line editing and byte translation, so frames pass unchanged at the
    // 9600 baud the line's timing assumes.
    termios tio{};
    ::tcgetattr(s.ptySlave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(s.ptySlave, TCSANOW, &tio);
    ::fcntl(s.pty, F_SETFL, ::fcntl(s.pty, F_GETFL) | O_NONBLOCK);
    // Any existing file at the link path is removed first so the link can take its place. A failed
    // link is only reported, and the terminal stays usable under its own name.
    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(m_name.c_str(), linkPath.c_str()) == 0)
            s.linkPath = linkPath;
        else
            std::perror("ktv-sim: --link");
    }
    return true;
}

bool SimPort::listenTcp(int port) {
    System& s = *m_system;
    // The listener is nonblocking from the start, so the accept in handle() never waits.
    s.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restarted simulator bind the port again while old connections are still
    // in TIME_WAIT.
    const int on = 1;
    ::setsockopt(s.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname below rewrites address, so with port 0 the name carries the port the system
    // picked.
    socklen_t length = sizeof address;
    if (s.listener < 0 || ::bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listener, 4) != 0 ||
        ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "ktv-sim: 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return false;
    }
    m_name = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    return true;
}

// Every port goes into the poll. A port whose descriptors are all -1 is ignored by poll, which
// leaves its revents at 0.
void SimPort::wait(const std::vector<SimPort*>& ports, int timeoutMs) {
    std::vector<pollfd> waits(ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i)
        waits[i] = ports[i]->m_system->pollEntry();
    // On a timeout or an error, every port's revents becomes 0, so handle() reports Nothing.
    const int ready = ::poll(waits.data(), nfds_t(waits.size()), timeoutMs);
    for (std::size_t i = 0; i < ports.size(); ++i)
        ports[i]->m_system->revents = ready > 0 ? waits[i].revents : 0;
}

SimPort::Event SimPort::handle(std::vector<std::uint8_t>& bytes) {
    System& s = *m_system;
    const short revents = s.revents;
    s.revents = 0;
    // With no terminal and no client, POLLIN can only come from the listener: a connection is
    // waiting.
    if (s.pty < 0 && s.client < 0 && (revents & POLLIN)) {
        s.client = ::accept4(s.listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s.client >= 0) {
            // Each answer leaves at once, as it would on the serial line.
            const int on = 1;
            ::setsockopt(s.client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
        // Accepting reports Nothing; the new client's bytes arrive after a later wait.
        return Event::Nothing;
    }
    if (revents & POLLIN) {
        std::uint8_t buf[512];
        // At most 512 bytes are read per call. More bytes keep POLLIN set and are read after the
        // next wait.
        const ssize_t n = ::read(s.dataFd(), buf, sizeof buf);
        if (n > 0) {
            bytes.assign(buf, buf + n);
            return Event::Received;
        }
        // For a client, end of stream or a real error closes it, while EAGAIN or EINTR is a wake
        // with nothing to read. On the terminal, a read that returns 0 or fails gives Nothing.
        if (s.client >= 0 && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
            closeFd(s.client);
            return Event::ClientGone;
        }
        return Event::Nothing;
    }
    // This branch is reached only without POLLIN, which means the hang-up came with nothing left
    // to read.
    if (revents & (POLLHUP | POLLERR)) {
        if (s.client >= 0) {
            closeFd(s.client);
            return Event::ClientGone;
        }
        // A terminal nobody has open reports a hang-up at once.
        return Event::NobodyThere;
    }
    return Event::Nothing;
}

// With neither terminal nor client, dataFd is -1 and the bytes go nowhere. writeAll's result is
// not used.
void SimPort::send(const std::vector<std::uint8_t>& bytes) {
    if (m_system->dataFd() >= 0)
        writeAll(m_system->dataFd(), bytes);
}

// Closing an already closed port changes nothing, since each descriptor is left at -1.
void SimPort::close() {
    // A client that sees its connection close then finds nobody listening.
    System& s = *m_system;
    closeFd(s.listener);
    closeFd(s.client);
    closeFd(s.ptySlave);
    closeFd(s.pty);
    // The link is removed only when openPty created it.
    if (!s.linkPath.empty())
        ::unlink(s.linkPath.c_str());
    s.linkPath.clear();
}

} // namespace ktv
