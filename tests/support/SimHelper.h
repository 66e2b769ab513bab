#pragma once

// Test and benchmark helpers: the simulated processor as a child process (on a
// pseudo-terminal or a TCP port), silent pseudo-terminals (a device that exists but never
// answers), and whether a process has ended.

#include <fcntl.h>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <stdlib.h>
#include <unistd.h>

class SimProcess {
public:
    // Starts ktv-sim with `args` plus a trace file (benchmarks go without, so the
    // simulator writes nothing per frame); `device` is its pseudo-terminal, or its
    // tcp://127.0.0.1:PORT with --tcp. With --count N, `devices` holds all N (the
    // trace is the first processor's). With --second-line, `secondDevices` holds each
    // processor's second line.
    bool start(const QStringList& args = {}, bool traced = true) {
        tracePath = dir.filePath("trace.txt");
        process.start(QStringLiteral(KTV_SIM_PATH), traced ? args + QStringList{"--trace", tracePath} : args);
        if (!process.waitForStarted(5000))
            return false;
        const int countAt = int(args.indexOf("--count"));
        const int count = countAt >= 0 ? args.value(countAt + 1).toInt() : 1;
        devices.clear();
        secondDevices.clear();
        while (devices.size() < count) {
            while (!process.canReadLine())
                if (!process.waitForReadyRead(5000))
                    return false;
            const QStringList lines = QString::fromLocal8Bit(process.readLine()).trimmed().split(' ');
            devices << lines.value(0);
            if (lines.size() > 1)
                secondDevices << lines.value(1);
        }
        device = devices.value(0);
        return !device.isEmpty();
    }
    // The simulator on 127.0.0.1 at a port the system picks.
    bool startTcp(const QStringList& args = {}, bool traced = true) {
        return start(QStringList{"--tcp", "0"} + args, traced);
    }
    ~SimProcess() { stop(); }
    void stop() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(3000);
        }
    }
    // Every frame the simulated processor received, as "CD 01 00 00 00 00" (and
    // "FC" for keep-alive bytes).
    QStringList trace() const {
        QFile f(tracePath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList frames() const {
        QStringList out;
        for (const QString& line : trace())
            if (line != "FC")
                out << line;
        return out;
    }

    QProcess process;
    QTemporaryDir dir;
    QString tracePath;
    QString device;
    QStringList devices;
    QStringList secondDevices;
};

// A fresh pseudo-terminal pair nobody answers on.
class SilentPty {
public:
    SilentPty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            device = QString::fromLocal8Bit(::ptsname(master));
    }
    ~SilentPty() {
        if (master >= 0)
            ::close(master);
    }
    // What the panel wrote to this device.
    QByteArray received() {
        QByteArray out;
        char buf[256];
        ssize_t n;
        while ((n = ::read(master, buf, sizeof buf)) > 0)
            out.append(buf, int(n));
        return out;
    }
    int master = -1;
    QString device;
};

// Whether process `pid` has ended: gone, or a zombie nobody has collected (a child whose
// parent ended goes to process 1, which need not collect it in a container).
inline bool processEnded(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}
