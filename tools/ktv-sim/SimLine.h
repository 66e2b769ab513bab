#pragma once

#include "SimPort.h"
#include "SimProcessor.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ktv {

using SimClock = std::chrono::steady_clock;

// One simulated processor and the line it answers on: a pseudo-terminal, or a TCP
// port on 127.0.0.1 that serves one client at a time (the next connection is taken
// once the current one has gone). Two lines may share one processor, as two programs
// reach one processor through a serial server. Nothing here blocks: the caller waits on every
// line's port (SimPort::wait) and then lets each line serve what happened to it.
class SimLine {
public:
    // `trace` (may be null) gets every frame received, one line each.
    SimLine(const SimOptions& options, std::FILE* trace, std::shared_ptr<SimProcessor> processor);
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    SimProcessor& processor() { return *m_processor; }
    // Where the line is opened (SimPort::openPty, SimPort::listenTcp) and waited on.
    SimPort& port() { return m_port; }

    // The line hung up on purpose (--hangup-after): its device or port is gone.
    bool hungUp() const { return m_hungUp; }
    // When the line next has something to send on its own (answers due, noise).
    SimClock::time_point nextWake(SimClock::time_point limit) const;
    // Handles what the last SimPort::wait() found on the port, then sends what is due.
    // False when the terminal reported a hang-up with nothing to read (nobody has it open).
    bool serve();

private:
    void dropClient();
    void receive(const std::uint8_t* bytes, long count, SimClock::time_point at);
    void queueAnswer(SimClock::time_point received, int bytesIn, std::vector<std::uint8_t> bytes);
    void sendDue();
    void send(const std::vector<std::uint8_t>& bytes);
    void hangUp();

    struct Output {
        SimClock::time_point due;
        std::vector<std::uint8_t> bytes;
    };

    SimOptions m_options;
    std::shared_ptr<SimProcessor> m_processor;
    std::FILE* m_trace;
    SimPort m_port;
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
