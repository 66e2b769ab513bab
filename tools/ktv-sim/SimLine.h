#pragma once

#include "SimProcessor.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <poll.h>
#include <string>
#include <vector>

namespace ktv {

using SimClock = std::chrono::steady_clock;

// One simulated processor and the line it answers on: a pseudo-terminal, or a TCP
// port on 127.0.0.1 that serves one client at a time (the next connection is taken
// once the current one has gone). Nothing here blocks: the caller polls every line's
// descriptor and hands each line what happened to it.
class SimLine {
public:
    // `trace` (may be null) gets every frame received, one line each.
    SimLine(const SimOptions& options, std::FILE* trace);
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    SimProcessor& processor() { return m_processor; }

    // Opens a raw pseudo-terminal; `linkPath`, when not empty, becomes a symbolic
    // link to it. False (with the reason on standard error) when it cannot.
    bool openPty(const std::string& linkPath);
    // Listens on 127.0.0.1:`port` (0: a port the system picks).
    bool listenTcp(int port);
    // What the panel opens: the device path, or tcp://127.0.0.1:PORT.
    const std::string& name() const { return m_name; }

    // The line hung up on purpose (--hangup-after): its device or port is gone.
    bool hungUp() const { return m_hungUp; }
    // What to wait for: input on the terminal, the client or the listening socket.
    pollfd pollEntry() const;
    // When the line next has something to send on its own (answers due, noise).
    SimClock::time_point nextWake(SimClock::time_point limit) const;
    // Handles what poll() reported for pollEntry(), then sends what is due. False when
    // the terminal reported a hang-up with nothing to read (nobody has it open).
    bool serve(short revents);

private:
    void acceptClient();
    void dropClient();
    void receive(const std::uint8_t* bytes, long count, SimClock::time_point at);
    void queueAnswer(SimClock::time_point received, int bytesIn, std::vector<std::uint8_t> bytes);
    void sendDue();
    void send(const std::vector<std::uint8_t>& bytes);
    void hangUp();
    int dataFd() const { return m_pty >= 0 ? m_pty : m_client; }

    struct Output {
        SimClock::time_point due;
        std::vector<std::uint8_t> bytes;
    };

    SimOptions m_options;
    SimProcessor m_processor;
    std::FILE* m_trace;
    std::string m_name;
    std::string m_linkPath;
    int m_pty = -1;      // the terminal's master side
    int m_ptySlave = -1; // held open so the terminal stays raw and alive between opens
    int m_listener = -1;
    int m_client = -1;
    bool m_hungUp = false;

    std::deque<Output> m_pending;
    std::array<std::uint8_t, 6> m_frame{};
    int m_frameFill = 0;
    int m_framesAnswered = 0;
    SimClock::time_point m_nextKeyReset;
    SimClock::time_point m_nextNoise;
    std::uint8_t m_noise = 0x00;
};

} // namespace ktv
