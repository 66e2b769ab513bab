// ktv-ctl upload to many simulated processors at once against one upload: the wall
// time of each, their ratio, and the peak memory of the ktv-ctl that served them all.
// One ktv-ctl serves every port, each on a link of its own, so on a line paced at 9600
// baud 64 uploads should take little more than one. Then how long a ports file of
// 100,000 lines takes before its first port is served (the duplicate check is linear),
// and what a port costs that is not there: 2,000 device paths that name no device
// against 2,000 loopback TCP ports that refuse the connection (a missing device is
// looked at, never opened or locked, so it should cost no more than a refusal).
//
// usage: bench_rooms [ROOMS] [MISSING]   (default 64 and 2000)

#include "tests/support/SimHelper.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

// Runs ktv-ctl with `args`; the wall time in ms, or -1 when it failed (ended with
// another code than `exitCode`).
qint64 timedCtl(const QStringList& args, int exitCode = 0) {
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer wall;
    wall.start();
    ctl.start(QStringLiteral(KTV_CTL_PATH), args);
    if (!ctl.waitForFinished(120000) || ctl.exitStatus() != QProcess::NormalExit ||
        ctl.exitCode() != exitCode) {
        std::fprintf(stderr, "ktv-ctl %s failed:\n%s\n", qPrintable(args.join(' ')),
                     ctl.readAll().constData());
        return -1;
    }
    return wall.elapsed();
}

// The time from the start of a compare over a ports file of `lines` ports (none there)
// to the first line a port's ktv-ctl prints; -1 when none came.
qint64 firstPortAfter(int lines, const QString& preset, const QTemporaryDir& dir) {
    const QString venue = dir.filePath("venue.txt");
    QFile file(venue);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    for (int i = 0; i < lines; ++i)
        file.write(dir.filePath(QString("none-%1\n").arg(i)).toUtf8());
    file.close();
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer wall;
    wall.start();
    ctl.start(QStringLiteral(KTV_CTL_PATH), {"compare", "--ports-file", venue, preset});
    const bool printed = ctl.waitForReadyRead(120000);
    const qint64 ms = wall.elapsed();
    ctl.kill();
    ctl.waitForFinished(5000);
    return printed ? ms : -1;
}

// The largest resident memory any ended child has had, in MB: ktv-ctl never starts
// children of its own, so after a run it is that run's peak (or an earlier, larger one).
double childPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// `count` loopback TCP ports that nothing listens on now: each refuses a connection.
QStringList refusedPorts(int count) {
    QStringList ports;
    for (quint16 port = 20000; ports.size() < count && port < 60000; ++port) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            ports << QString("tcp://127.0.0.1:%1").arg(port);
    }
    return ports;
}

// A compare over a ports file of `ports`, none of which has a processor; its wall time.
qint64 compareNowhere(const QStringList& ports, const QString& preset, const QTemporaryDir& dir) {
    const QString venue = dir.filePath("nowhere.txt");
    QFile file(venue);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write((ports.join('\n') + '\n').toUtf8());
    file.close();
    return timedCtl({"compare", "--ports-file", venue, preset}, 3);
}

bool runCase(const char* name, const QStringList& simArgs, int rooms, const QString& preset) {
    SimProcess sims;
    if (!sims.start(simArgs + QStringList{"--count", QString::number(rooms)}, false)) {
        std::fprintf(stderr, "cannot start ktv-sim\n");
        return false;
    }
    const qint64 one = timedCtl({"upload", preset, "--port", sims.devices.first()});
    QStringList all{"upload", preset};
    for (const QString& device : sims.devices)
        all << "--port" << device;
    const qint64 many = timedCtl(all);
    if (one <= 0 || many < 0)
        return false;
    std::printf("%-8s  one upload %6lld ms   %d at once %6lld ms   ratio %.2f (goal < 1.3)   peak %.1f MB "
                "(goal < 60)\n",
                name, static_cast<long long>(one), rooms, static_cast<long long>(many),
                double(many) / double(one), childPeakMb());
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rooms = argc > 1 ? qBound(1, QString(argv[1]).toInt(), 64) : 64;
    const int nowhere = argc > 2 ? qBound(1, QString(argv[2]).toInt(), 100000) : 2000;
    QTemporaryDir dir;
    const QString preset = dir.filePath("room.txt");
    QProcess defaults;
    defaults.start(QStringLiteral(KTV_CTL_PATH), {"preset", "defaults", preset});
    if (!defaults.waitForFinished(30000) || defaults.exitCode() != 0) {
        std::fprintf(stderr, "cannot write the preset\n");
        return 1;
    }
    const bool ok = runCase("9600 Bd", {"--paced"}, rooms, preset) && runCase("instant", {}, rooms, preset);
    const int lines = 100000;
    const qint64 first = firstPortAfter(lines, preset, dir);
    std::printf("ports file of %d lines: first port after %lld ms\n", lines, static_cast<long long>(first));

    QStringList missing;
    for (int i = 0; i < nowhere; ++i)
        missing << dir.filePath(QString("no-device-%1").arg(i));
    const QStringList refused = refusedPorts(nowhere);
    const qint64 missingMs = compareNowhere(missing, preset, dir);
    const qint64 refusedMs = refused.size() == nowhere ? compareNowhere(refused, preset, dir) : -1;
    std::printf(
        "%d missing devices: %lld ms   %d refused loopback TCP ports: %lld ms   ratio %.2f (goal <= 1)\n",
        nowhere, static_cast<long long>(missingMs), nowhere, static_cast<long long>(refusedMs),
        refusedMs > 0 ? double(missingMs) / double(refusedMs) : 0.0);
    return ok && first >= 0 && missingMs >= 0 && refusedMs >= 0 ? 0 : 1;
}
