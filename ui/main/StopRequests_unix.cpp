/*
 * Turns stop signals into an event-loop call: a handler writes one byte into a socket pair, and a
 * notifier on the other end reads it and runs stop.
 */
#include "StopRequests.h"

#include <csignal>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace ktv {

namespace {

// A signal handler may only write: the byte wakes the event loop, which runs the stop.
int wakeSockets[2] = {-1, -1};

void onStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeSockets[0], &byte, 1);
}

} // namespace

void watchStopRequests(std::function<void()> stop) {
    // If the socket pair cannot be made, no handler is installed and the signals keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(wakeSockets[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [stop = std::move(stop)] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(wakeSockets[1], bytes, sizeof bytes);
        stop();
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls the signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace ktv
