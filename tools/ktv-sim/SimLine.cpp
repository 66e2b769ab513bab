#include "SimLine.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace ktv {
namespace {

// At 9600 baud with one start and one stop bit a byte takes 10 bits.
constexpr auto ByteTime = std::chrono::microseconds(10'000'000 / 9600);

std::string hexLine(const std::uint8_t* bytes, int n) {
    std::string line;
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        line += buf;
    }
    return line + "\n";
}

// Bytes the other side has no room for are lost, as on a real line whose receiver's
// queue is full. Never waiting here keeps the simulator reading, and stoppable, when
// nobody reads its answers.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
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

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

SimLine::SimLine(const SimOptions& options, std::FILE* trace) : m_options(options), m_trace(trace) {
    const auto start = SimClock::now();
    m_nextKeyReset = start + std::chrono::milliseconds(options.keyResetEveryMs);
    m_nextNoise = start + std::chrono::milliseconds(options.noiseEveryMs);
}

SimLine::~SimLine() {
    hangUp();
}

bool SimLine::openPty(const std::string& linkPath) {
    m_pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_pty < 0 || ::grantpt(m_pty) != 0 || ::unlockpt(m_pty) != 0) {
        std::perror("ktv-sim: pseudo-terminal");
        return false;
    }
    m_name = ::ptsname(m_pty);
    m_ptySlave = ::open(m_name.c_str(), O_RDWR | O_NOCTTY);
    if (m_ptySlave < 0) {
        std::perror("ktv-sim: open device");
        return false;
    }
    termios tio{};
    ::tcgetattr(m_ptySlave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(m_ptySlave, TCSANOW, &tio);
    ::fcntl(m_pty, F_SETFL, ::fcntl(m_pty, F_GETFL) | O_NONBLOCK);
    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(m_name.c_str(), linkPath.c_str()) == 0)
            m_linkPath = linkPath;
        else
            std::perror("ktv-sim: --link");
    }
    return true;
}

bool SimLine::listenTcp(int port) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "ktv-sim: 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return false;
    }
    m_name = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    return true;
}

pollfd SimLine::pollEntry() const {
    if (m_hungUp)
        return {-1, 0, 0};
    if (m_pty >= 0)
        return {m_pty, POLLIN, 0};
    return {m_client >= 0 ? m_client : m_listener, POLLIN, 0};
}

SimClock::time_point SimLine::nextWake(SimClock::time_point limit) const {
    if (m_hungUp)
        return limit;
    if (!m_pending.empty())
        limit = std::min(limit, m_pending.front().due);
    if (m_options.keyResetEveryMs > 0)
        limit = std::min(limit, m_nextKeyReset);
    if (m_options.noiseEveryMs > 0)
        limit = std::min(limit, m_nextNoise);
    return limit;
}

bool SimLine::serve(short revents) {
    bool nobodyThere = false;
    const auto t = SimClock::now();
    if (m_pty < 0 && m_client < 0 && (revents & POLLIN)) {
        acceptClient();
    } else if (revents & POLLIN) {
        std::uint8_t buf[512];
        const ssize_t n = ::read(dataFd(), buf, sizeof buf);
        if (n > 0)
            receive(buf, n, t);
        else if (m_client >= 0 && (n == 0 || (errno != EAGAIN && errno != EINTR)))
            dropClient();
    } else if (revents & (POLLHUP | POLLERR)) {
        if (m_client >= 0)
            dropClient();
        else
            nobodyThere = true; // nobody has the terminal open: wait for the panel to come back
    }
    if (!m_hungUp)
        sendDue();
    return !nobodyThere;
}

void SimLine::acceptClient() {
    m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (m_client < 0)
        return;
    // Each answer leaves at once, as it would on the serial line.
    const int on = 1;
    ::setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void SimLine::dropClient() {
    closeFd(m_client);
    // A new connection starts on a fresh line: nothing half received or still owed.
    m_pending.clear();
    m_frameFill = 0;
}

void SimLine::receive(const std::uint8_t* bytes, long count, SimClock::time_point at) {
    for (long i = 0; i < count && !m_hungUp; ++i) {
        const std::uint8_t b = bytes[i];
        if (m_frameFill == 0 && b == SyncByte) {
            if (m_trace)
                std::fputs("FC\n", m_trace), std::fflush(m_trace);
            if (!m_options.silent && m_options.echoSync)
                queueAnswer(at, 1, {SyncByte});
            continue;
        }
        if (m_frameFill == 0 && b != FrameStart)
            continue; // not the start of a frame: ignored
        m_frame[m_frameFill++] = b;
        if (m_frameFill < 6)
            continue;
        m_frameFill = 0;
        if (m_trace)
            std::fputs(hexLine(m_frame.data(), 6).c_str(), m_trace), std::fflush(m_trace);
        if (m_options.hangupAfter >= 0 && m_framesAnswered >= m_options.hangupAfter) {
            hangUp();
            return;
        }
        if (m_options.silentAfter >= 0 && m_framesAnswered >= m_options.silentAfter)
            m_options.silent = true;
        std::vector<std::uint8_t> answer = m_processor.handleFrame(m_frame, m_options);
        ++m_framesAnswered;
        if (!m_options.silent && !answer.empty())
            queueAnswer(at, 6, std::move(answer));
    }
}

void SimLine::queueAnswer(SimClock::time_point received, int bytesIn, std::vector<std::uint8_t> bytes) {
    auto due = received + std::chrono::milliseconds(m_options.delayMs);
    if (m_options.paced)
        due += ByteTime * (bytesIn + int(bytes.size()));
    // Answers leave in the order their questions came.
    if (!m_pending.empty() && m_pending.back().due > due)
        due = m_pending.back().due;
    m_pending.push_back({due, std::move(bytes)});
}

void SimLine::sendDue() {
    const auto now = SimClock::now();
    while (!m_pending.empty() && m_pending.front().due <= now) {
        send(m_pending.front().bytes);
        m_pending.pop_front();
    }
    if (m_options.keyResetEveryMs > 0 && now >= m_nextKeyReset) {
        send({KeyResetByte});
        m_nextKeyReset = now + std::chrono::milliseconds(m_options.keyResetEveryMs);
    }
    if (m_options.noiseEveryMs > 0 && now >= m_nextNoise) {
        // Bytes that mean nothing to the panel: never an ack, model, echo or key reset.
        do
            ++m_noise;
        while (m_noise == AckByte || m_noise == ModelByte || m_noise == SyncByte || m_noise == KeyResetByte);
        send({m_noise});
        m_nextNoise = now + std::chrono::milliseconds(m_options.noiseEveryMs);
    }
}

void SimLine::send(const std::vector<std::uint8_t>& bytes) {
    // Without a client on a network line the bytes go nowhere, as on an unplugged cable.
    if (dataFd() >= 0)
        writeAll(dataFd(), bytes);
}

void SimLine::hangUp() {
    // The device disappears: the terminal, or the listening port and then the
    // connection (a client that sees the close finds nobody listening).
    m_hungUp = true;
    m_pending.clear();
    closeFd(m_listener);
    closeFd(m_client);
    closeFd(m_ptySlave);
    closeFd(m_pty);
    if (!m_linkPath.empty())
        ::unlink(m_linkPath.c_str());
    m_linkPath.clear();
}

} // namespace ktv
