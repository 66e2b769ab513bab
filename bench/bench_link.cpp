// Bulk transfers against the simulated processor: time per transaction against the
// line's own time, our own overhead with instant answers, CPU time, peak memory.
//
// A transaction is a six-byte frame and a one-byte answer: 7 bytes of 10 bits on
// the line (start, 8 data, stop) = 70 bits = 7.29 ms at 9600 baud; 211 of them
// cannot take less than 1.54 s.

#include "core/link/PanelSession.h"
#include "tests/support/LinkWaits.h"
#include "tests/support/SimHelper.h"

#include <cstdio>
#include <ctime>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace ktv;

namespace {

constexpr double LineMsPerTransaction = 70.0 * 1000.0 / 9600.0;

long peakMemoryKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    const auto m = QRegularExpression(R"(VmHWM:\s+(\d+))").match(text);
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

bool runCase(const char* name, const QStringList& simArgs, int rounds) {
    SimProcess sim;
    if (!sim.start(simArgs, false)) {
        std::fprintf(stderr, "cannot start ktv-sim\n");
        return false;
    }
    SessionOptions options;
    options.watch = false;
    options.ports = [&sim] { return QStringList{sim.device}; };
    options.syncAfterConnect = false; // the transfers alone are measured
    PanelSession session(options);
    PanelState& state = session.state();
    BulkTransfers& bulk = session.transfers();
    if (!connectNow(session.connection())) {
        std::fprintf(stderr, "no processor on %s\n", qPrintable(sim.device));
        return false;
    }

    struct Job {
        const char* what;
        int frames;
        void (BulkTransfers::*run)(TransferDone);
    } jobs[] = {{"read all", ReadAllFrames, &BulkTransfers::ReadAllFromDevice},
                {"upload all", UploadAllFrames, &BulkTransfers::UploadAllToDevice}};
    for (const Job& job : jobs) {
        QElapsedTimer wall;
        const std::clock_t cpu0 = std::clock();
        wall.start();
        for (int r = 0; r < rounds; ++r) {
            state.setMute(true); // MUTE on: the upload has no 1.5 s pause to measure
            if (waitForTransfer(bulk, job.run) != TransferResult::Completed) {
                std::fprintf(stderr, "%s failed at frame %d\n", job.what, bulk.failedFrame());
                return false;
            }
        }
        const double ms = wall.nsecsElapsed() / 1e6;
        const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        const int n = job.frames * rounds;
        const double perTx = ms / n;
        std::printf("%-7s %-10s %4d transactions  %8.1f ms  %6.3f ms/transaction  ratio to line %5.2f  "
                    "cpu %6.3f ms/transaction\n",
                    name, job.what, n, ms, perTx, perTx / LineMsPerTransaction, cpuMs / n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("line time: %.3f ms per transaction, %.3f s for %d\n", LineMsPerTransaction,
                ReadAllFrames * LineMsPerTransaction / 1000.0, ReadAllFrames);
    if (!runCase("instant", {}, 10))
        return 1;
    if (!runCase("paced", {"--paced"}, 2))
        return 1;
    // The same over a network port on loopback (ktv-sim --tcp): what the network path adds.
    if (!runCase("tcp", {"--tcp", "0"}, 10))
        return 1;
    std::printf("peak memory: %ld kB\n", peakMemoryKb());
    return 0;
}
