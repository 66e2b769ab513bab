// ktv-ctl upload to many simulated processors at once against one upload: the wall
// time of each and their ratio. Each port is its own ktv-ctl with its own link, so on
// a line paced at 9600 baud eight uploads should take little more than one.
//
// usage: bench_rooms [ROOMS]   (default 8)

#include "tests/support/SimHelper.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs ktv-ctl with `args`; the wall time in ms, or -1 when it failed.
qint64 timedCtl(const QStringList& args) {
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer wall;
    wall.start();
    ctl.start(QStringLiteral(KTV_CTL_PATH), args);
    if (!ctl.waitForFinished(120000) || ctl.exitStatus() != QProcess::NormalExit || ctl.exitCode() != 0) {
        std::fprintf(stderr, "ktv-ctl %s failed:\n%s\n", qPrintable(args.join(' ')),
                     ctl.readAll().constData());
        return -1;
    }
    return wall.elapsed();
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
    std::printf("%-8s  one upload %6lld ms   %d at once %6lld ms   ratio %.2f  (goal < 1.5)\n", name,
                static_cast<long long>(one), rooms, static_cast<long long>(many), double(many) / double(one));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rooms = argc > 1 ? qBound(1, QString(argv[1]).toInt(), 64) : 8;
    QTemporaryDir dir;
    const QString preset = dir.filePath("room.txt");
    QProcess defaults;
    defaults.start(QStringLiteral(KTV_CTL_PATH), {"preset", "defaults", preset});
    if (!defaults.waitForFinished(30000) || defaults.exitCode() != 0) {
        std::fprintf(stderr, "cannot write the preset\n");
        return 1;
    }
    const bool ok = runCase("9600 Bd", {"--paced"}, rooms, preset) && runCase("instant", {}, rooms, preset);
    return ok ? 0 : 1;
}
