#pragma once

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ktv {

// The system's side of one simulated line: a raw pseudo-terminal, or a TCP port on
// 127.0.0.1 that serves one client at a time. Nothing here blocks but wait().
// SimPort_unix.cpp has both; SimPort_win.cpp has TCP only (Windows has no
// pseudo-terminals a COM port program could open).
class SimPort {
public:
    SimPort();
    ~SimPort();
    SimPort(const SimPort&) = delete;
    SimPort& operator=(const SimPort&) = delete;

    // Once per process, before the first port.
    static void prepareProcess();
    // From now on, the user's stop sets `*stop`: Ctrl-C or SIGTERM; on Windows Ctrl-C,
    // Ctrl-Break, closing the console window, logging off or shutting down. Windows
    // ends the process as soon as the handler of the last three returns: it waits for
    // stopFinished() (at most the few seconds Windows allows).
    static void watchStopRequests(volatile std::sig_atomic_t* stop);
    // The program has done what it does when stopped (saved its settings).
    static void stopFinished();
    // From now on the end of process `parent`, the one that started this one, is a stop
    // request (SIGTERM) however it ends. False when `parent` has already ended. Linux
    // only: elsewhere it says so and ends the program (on Windows the starter puts its
    // child in a job object instead).
    static bool endWithParent(long long parent);

    // Opens a raw pseudo-terminal; `linkPath`, when not empty, becomes a symbolic
    // link to it. False (with the reason on standard error) when it cannot.
    bool openPty(const std::string& linkPath);
    // Listens on 127.0.0.1:`port` (0: a port the system picks).
    bool listenTcp(int port);
    // What the panel opens: the device path, or tcp://127.0.0.1:PORT.
    const std::string& name() const { return m_name; }

    // Waits until one of `ports` has something to handle, or `timeoutMs` has passed.
    static void wait(const std::vector<SimPort*>& ports, int timeoutMs);

    enum class Event {
        Nothing,
        Received,    // bytes arrived
        ClientGone,  // the network client went away: the next one starts on a fresh line
        NobodyThere, // nobody has the terminal open
    };
    // Handles what the last wait() found for this port: takes a new client, or reads
    // what arrived into `bytes`.
    Event handle(std::vector<std::uint8_t>& bytes);

    // Bytes the other side has no room for are lost, as on a real line whose receiver's
    // queue is full; without a client the bytes go nowhere, as on an unplugged cable.
    void send(const std::vector<std::uint8_t>& bytes);
    // The device disappears: the terminal (and its link), or the listening port and
    // then the connection. For good.
    void close();

private:
    struct System;
    std::unique_ptr<System> m_system;
    std::string m_name;
};

} // namespace ktv
