// The watch against the simulated processor paced at 9600 baud, at its real interval:
// how long a round of every setting takes (goal: 30 s at most), the share of the line's
// time it uses (goal: 10 % at most), how much later a live edit reaches the wire with the
// watch on than off (goal: one transaction, 8 ms, at most), and the CPU it costs.

#include "bench/ProcessUsage.h"
#include "core/link/PanelSession.h"
#include "tests/support/LinkWaits.h"
#include "tests/support/SimHelper.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <vector>

using namespace ktv;

namespace {

// A frame and its one-byte answer: 70 bits at 9600 baud.
constexpr double LineMsPerTransaction = 70.0 * 1000.0 / 9600.0;

struct Delays {
    double mean = 0;
    double worst = 0;
};

// `count` live edits, each at a random moment, and the time from the call to its frame
// going out.
Delays liveEditDelays(PanelSession& session, int count) {
    std::vector<double> delays;
    QElapsedTimer since;
    bool awaited = false;
    auto written =
        QObject::connect(&session.link(), &DeviceLink::frameWritten, [&](const CommandFrame& frame) {
            if (awaited && frame.op() == OpSet) {
                delays.push_back(since.nsecsElapsed() / 1e6);
                awaited = false;
            }
        });
    for (int i = 0; i < count; ++i) {
        QElapsedTimer pause;
        pause.start();
        const int ms = QRandomGenerator::global()->bounded(50, 250);
        waitUntil([&pause, ms] { return pause.elapsed() >= ms; }, ms + 100);
        awaited = true;
        since.start();
        session.edits().FaderWrite(Bank::Mic, 2, i % 20);
        waitUntil([&awaited] { return !awaited; }, 5000);
        settled(session.link());
    }
    QObject::disconnect(written);
    Delays d;
    for (double v : delays) {
        d.mean += v / delays.size();
        d.worst = std::max(d.worst, v);
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SimProcess sim;
    if (!sim.start({"--paced"}, false)) {
        std::fprintf(stderr, "bench_watch: ktv-sim did not start\n");
        return 1;
    }
    SessionOptions options;
    options.ports = [&sim] { return QStringList{sim.device}; };
    options.syncAfterConnect = false;
    options.watch = false;
    PanelSession session(options);
    if (!connectNow(session.connection()) || !settled(session.link())) {
        std::fprintf(stderr, "bench_watch: no processor on %s\n", qPrintable(sim.device));
        return 1;
    }
    const Delays off = liveEditDelays(session, 40);

    // A whole round from its start: the time, the line's busy time, the CPU.
    ProcessorWatch& watch = session.watch();
    double busyMs = 0;
    QElapsedTimer transaction;
    QObject::connect(&session.link(), &DeviceLink::frameWritten, [&transaction] { transaction.start(); });
    QObject::connect(&session.link(), &DeviceLink::commandAnswered,
                     [&] { busyMs += transaction.nsecsElapsed() / 1e6; });
    // The program's own event loop, as the panel's: a waiting loop of the benchmark's
    // would wake it more often than the watch does.
    const auto quit =
        QObject::connect(&watch, &ProcessorWatch::roundCompleted, &app, &QCoreApplication::quit);
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(1); });
    QElapsedTimer round;
    const double cpuBefore = cpuSeconds();
    const long wakeUpsBefore = voluntarySwitches();
    watch.setEnabled(true);
    round.start();
    if (app.exec() != 0) {
        std::fprintf(stderr, "bench_watch: the round did not end\n");
        return 1;
    }
    QObject::disconnect(quit);
    const double roundMs = round.nsecsElapsed() / 1e6;
    const double cpuMs = (cpuSeconds() - cpuBefore) * 1000.0;
    const long wakeUps = voluntarySwitches() - wakeUpsBefore;
    const Delays on = liveEditDelays(session, 40);

    std::printf("watch round:        %6.1f s for %zu reads at 9600 baud (goal: 30 s at most)\n",
                roundMs / 1000.0, watch.roundLength());
    std::printf("line busy:          %6.1f %% of the round (%.1f ms per read, %.2f ms of it the line's own;"
                " goal: 10 %% at most)\n",
                100.0 * busyMs / roundMs, busyMs / watch.roundLength(), LineMsPerTransaction);
    std::printf("live edit to wire:  %6.2f ms mean, %.2f ms worst with the watch; %.2f ms, %.2f ms without"
                " (goal: one transaction, 8 ms, more at most)\n",
                on.mean, on.worst, off.mean, off.worst);
    std::printf("CPU during a round: %6.3f %% (%.0f ms in %.1f s, this process, no window, %.2f wake-ups per"
                " read; the panel's idle share with the watch: bench_panel --idle)\n",
                100.0 * cpuMs / roundMs, cpuMs, roundMs / 1000.0, double(wakeUps) / watch.roundLength());
    return 0;
}
