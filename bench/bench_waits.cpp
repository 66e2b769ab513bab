// How long the panel's event loop goes without a turn while the link waits (the MUTE-off
// pause, a processor of another model, a paced read), and how long a scan takes to
// connect with eleven silent ports before the processor. All against ktv-sim at the
// real intervals.

#include "core/link/PanelSession.h"
#include "tests/support/LinkWaits.h"
#include "tests/support/SimHelper.h"

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

using namespace ktv;

namespace {

// The longest time between two turns of the event loop while it runs.
class LoopGaps {
public:
    // Starts a 1 ms precise timer on construction, and each timeout records the time since the one
    // before. A gap well over 1 ms therefore means the event loop was held and could not deliver
    // the timer. Gaps are measured only while the caller keeps the loop running (connectNow,
    // sendAndWait, readAll).
    LoopGaps() {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            // Example: if the loop is held for 40 ms, the next timeout finds about 40 ms elapsed
            // and raises the longest gap to 40.
            m_longestMs = std::max(m_longestMs, m_sinceTick.nsecsElapsed() / 1e6);
            m_sinceTick.start();
        });
        // Started before the timer, so the first timeout already has a point to measure from.
        m_sinceTick.start();
        m_tick.start();
    }
    double longestMs() const { return m_longestMs; }

private:
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    double m_longestMs = 0;
};

// No watch and no sync after connect, so only each case's own commands use the line. The port list
// is captured by value, so it outlives the caller's copy.
SessionOptions toolOptions(const QStringList& ports) {
    SessionOptions options;
    options.watch = false;
    options.ports = [ports] { return ports; };
    options.syncAfterConnect = false;
    return options;
}

bool muteOff() {
    SimProcess sim;
    if (!sim.start({}, false))
        return false;
    PanelSession session(toolOptions({sim.device}));
    if (!connectNow(session.connection()))
        return false;
    LoopGaps gaps;
    QElapsedTimer clock;
    clock.start();
    // Value 0 with pauseWhenZero set, so the processor's MUTE-off pause is inside the timed wait.
    const bool answered =
        sendAndWait(session.link(), Command::write(OpSet, GroupMute, 0, 0, 0, true)).answered();
    std::printf(
        "MUTE off:            %6.0f ms to its acknowledge, longest gap between event-loop turns %6.1f ms\n",
        clock.nsecsElapsed() / 1e6, gaps.longestMs());
    return answered;
}

bool wrongModel() {
    SimProcess sim;
    // The simulator reports another model, so the case passes only when the scan ends without
    // connecting.
    if (!sim.start({"--model", "0x10"}, false))
        return false;
    PanelSession session(toolOptions({sim.device}));
    LoopGaps gaps;
    QElapsedTimer clock;
    clock.start();
    const bool connected = connectNow(session.connection());
    std::printf(
        "another model:       %6.0f ms to the scan's end,  longest gap between event-loop turns %6.1f ms\n",
        clock.nsecsElapsed() / 1e6, gaps.longestMs());
    return !connected;
}

bool pacedRead() {
    SimProcess sim;
    if (!sim.start({"--paced"}, false))
        return false;
    PanelSession session(toolOptions({sim.device}));
    if (!connectNow(session.connection()))
        return false;
    LoopGaps gaps;
    QElapsedTimer clock;
    clock.start();
    // Paced at 9600 baud, each read takes about 7.29 ms of line time, so the loop should still
    // turn between reads.
    const TransferResult result = readAll(session.transfers());
    std::printf(
        "paced read:          %6.0f ms for %d reads,    longest gap between event-loop turns %6.1f ms\n",
        clock.nsecsElapsed() / 1e6, ReadAllFrames, gaps.longestMs());
    return result == TransferResult::Completed;
}

bool elevenSilentPorts() {
    // Eleven ports that never answer come before the simulator, so the scan must time out on each
    // one first. The vector keeps them open until the case returns.
    std::vector<std::unique_ptr<SilentPty>> silent;
    QStringList ports;
    for (int i = 0; i < 11; ++i) {
        silent.push_back(std::make_unique<SilentPty>());
        ports << silent.back()->device;
    }
    SimProcess sim;
    if (!sim.start({}, false))
        return false;
    ports << sim.device;
    PanelSession session(toolOptions(ports));
    QElapsedTimer clock;
    clock.start();
    const bool connected = connectNow(session.connection());
    std::printf(
        "11 silent ports, then the processor: connected after %.0f ms (one probe time-out is %d ms)\n",
        clock.nsecsElapsed() / 1e6, LinkTimings{}.probeTimeout);
    return connected;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each case starts its own simulator, and the first failure ends the run with code 1.
    for (bool (*run)() : {&muteOff, &wrongModel, &pacedRead, &elevenSilentPorts})
        if (!run()) {
            std::fprintf(stderr, "a case did not run as it should\n");
            return 1;
        }
    return 0;
}
