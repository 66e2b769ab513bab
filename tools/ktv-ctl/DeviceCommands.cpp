#include "DeviceCommands.h"

#include "core/link/CommLog.h"
#include "core/link/LocalPorts.h"
#include "core/link/PortMap.h"
#include "core/link/PortScheme.h"
#include "core/presets/PresetFile.h"
#include "CtlTexts.h"
#include "DeviceSession.h"
#include "ManyPorts.h"
#include "RoomJob.h"

#include <cmath>
#include <QCoreApplication>
#include <QTimer>

namespace ktv::ctl {
namespace {

// The help of each command, in the installed language.
QString manyPortsHelp() {
    return ManyPortsHelp.translated().arg(MaxParallelPorts);
}

QString readUsage() {
    return ReadUsage.translated().arg(ReadAllFrames) + manyPortsHelp() + DeviceExitHelp.translated();
}

QString uploadUsage() {
    return UploadUsage.translated().arg(ReadAllFrames).arg(UploadAllFrames).arg(VerifiedUploadFrames) +
           manyPortsHelp() + UploadBackupOnePort.translated() + UploadExitHelp.translated();
}

QString compareUsage() {
    return CompareUsage.translated().arg(ReadAllFrames) + manyPortsHelp() + CompareExitHelp.translated();
}

// "0.001 to 2147483"
QString secondsRange() {
    return SecondsRange.translated().arg(QString::number(MonitorSecondsMin, 'g', 10),
                                         QString::number(MonitorSecondsMax, 'g', 10));
}

QString monitorUsage() {
    return MonitorUsage.translated().arg(secondsRange());
}

CommandLine parsePorts(const QStringList& argsIn) {
    QStringList args = argsIn;
    CommandLine line;
    line.probe = args.removeAll("--probe") > 0;
    takePositional(args, 0, PortsUsage.translated(), line);
    return line;
}

int runPorts(const CommandLine& line) {
    const QStringList paths = PortMap::paths();
    for (int n = 1; n <= PortMap::MaxPorts; ++n) {
        const QString path = paths.value(n - 1);
        QString row = QString("COM%1").arg(n).leftJustified(7) +
                      (path.isEmpty() ? QString("-") : path).leftJustified(24);
        if (PortScheme::of(path).onNetwork) {
            row += PortOnNetwork.translated(); // only a probe tells whether its server is there
        } else if (!path.isEmpty()) {
            const QString byId = PortMap::byIdName(path);
            row += (LocalPorts::exists(path) ? PortExists : PortMissing).translated() +
                   (byId.isEmpty() ? QString() : "  by-id " + byId);
        }
        out() << row.trimmed() << "\n";
    }
    out() << Qt::flush;
    if (!line.probe)
        return ExitOk;
    // Only when asked: opening a port may disturb the program that uses it.
    DeviceSession s({});
    s.scan();
    out() << "\n" << ScanHeading.translated() << "\n";
    const QStringList report = scanDiagnosis(s.panel.connection().lastScan());
    if (s.panel.connection().lastScan().isEmpty())
        out() << "  " << NoPortsToScan.translated() << "\n";
    for (const QString& result : report)
        out() << "  " << result << "\n";
    out() << Qt::flush;
    return ExitOk;
}

// Common argument handling of read, upload and compare: [--port PATH]... [--ports-file F] FILE.
CommandLine parseFileCommand(QStringList args, const QString& usage) {
    CommandLine line;
    while (args.contains("--port")) {
        QString port;
        if (!takeOption(args, "--port", port)) {
            line.finish(ExitError, ProgramPrefix + PortNeedsPath.translated() + "\n\n" + usage);
            return line;
        }
        line.ports << port;
    }
    line.port = line.ports.value(0);
    if (!takeOption(args, "--ports-file", line.portsFile)) {
        line.finish(ExitError, ProgramPrefix + PortsFileNeedsName.translated() + "\n\n" + usage);
        return line;
    }
    takePositional(args, 1, usage, line);
    return line;
}

CommandLine parseRead(const QStringList& args) {
    return parseFileCommand(args, readUsage());
}

CommandLine parseUpload(const QStringList& argsIn) {
    QStringList args = argsIn;
    // Verifying is the default; --verify, which once asked for it, is still taken.
    args.removeAll("--verify");
    const bool verify = args.removeAll("--no-verify") == 0;
    QString backup;
    if (!takeOption(args, "--backup", backup)) {
        CommandLine line;
        line.finish(ExitError, ProgramPrefix + BackupNeedsName.translated() + "\n\n" + uploadUsage());
        return line;
    }
    CommandLine line = parseFileCommand(args, uploadUsage());
    if (!line.finished() && !backup.isEmpty() && wantsManyPorts(line)) {
        line.finish(ExitError, ProgramPrefix + BackupTakesOnePort.translated() + "\n\n" + uploadUsage());
        return line;
    }
    line.verify = verify;
    line.backup = backup;
    return line;
}

CommandLine parseCompare(const QStringList& args) {
    return parseFileCommand(args, compareUsage());
}

// read, upload, compare: on several ports each in a job of its own, else one job on
// the port given or the port map.
int runOnPorts(const CommandLine& line, const RoomTask& task) {
    if (wantsManyPorts(line))
        return runOnManyPorts(line, task);
    return runRoom(line.port, task);
}

int runRead(const CommandLine& line) {
    RoomTask task;
    task.kind = RoomTask::Kind::Read;
    task.file = line.positional.first();
    return runOnPorts(line, task);
}

// Imports FILE into `state` as the panel's import does; prints why not and returns
// the exit code (`refusedExit` for a file the panel refuses), else ExitOk.
int importForDevice(const QString& file, PanelState& state, int refusedExit) {
    const PresetResult imported = ImportPresetFile(state, file);
    if (imported.ok())
        return ExitOk;
    err() << ProgramPrefix << file << ": "
          << (imported.status == PresetResult::FileMissing ? NoSuchFile.translated() : imported.message);
    if (!imported.badKey.isEmpty())
        err() << " " << RefusedKey.translated().arg(QString::fromLatin1(imported.badKey));
    err() << "\n" << Qt::flush;
    const bool unreadable =
        imported.status == PresetResult::FileMissing || imported.status == PresetResult::ReadFailed;
    return unreadable ? ExitError : refusedExit;
}

int runUpload(const CommandLine& line) {
    RoomTask task;
    task.kind = RoomTask::Kind::Upload;
    task.file = line.positional.first();
    task.verify = line.verify;
    task.backup = line.backup;
    // The file is checked whole before anything is sent.
    auto preset = std::make_shared<PanelState>();
    const int code = importForDevice(task.file, *preset, ExitRefused);
    task.preset = preset;
    return code == ExitOk ? runOnPorts(line, task) : code;
}

int runCompare(const CommandLine& line) {
    RoomTask task;
    task.kind = RoomTask::Kind::Compare;
    task.file = line.positional.first();
    auto preset = std::make_shared<PanelState>();
    const int code = importForDevice(task.file, *preset, ExitError);
    task.preset = preset;
    return code == ExitOk ? runOnPorts(line, task) : code;
}

CommandLine parseMonitor(const QStringList& argsIn) {
    QStringList args = argsIn;
    CommandLine line;
    QString seconds;
    line.watch = args.removeAll("--watch") > 0;
    const bool portOk = takeOption(args, "--port", line.port);
    const bool forGiven = args.contains("--for");
    if (!portOk || !takeOption(args, "--for", seconds)) {
        line.finish(ExitError, ProgramPrefix + OptionNeedsValue.translated() + "\n\n" + monitorUsage());
        return line;
    }
    if (!takePositional(args, 0, monitorUsage(), line) || !forGiven)
        return line;
    if (const std::optional<int> ms = monitorDurationMs(seconds))
        line.forMs = *ms;
    else
        line.finish(ExitError,
                    ProgramPrefix + ForTakesSeconds.translated().arg(secondsRange(), seconds) + "\n");
    return line;
}

int runMonitor(const CommandLine& line) {
    bool lost = false;          // the link was lost and not found again since
    bool timeUp = false;        // --for has passed
    DeviceSession s(line.port); // after the flags its handlers set: destroyed first
    DeviceLink& link = s.panel.link();
    ConnectionManager& connection = s.panel.connection();
    CommLog& log = link.log();
    log.clear();
    log.setEnabled(true);
    // A scan greets every port of the map at once: with more than one, each line names
    // the port it crossed, as among many rooms.
    const bool manyPorts = connection.portPaths().size() > 1;
    QObject::connect(&log, &CommLog::appended, [&log, manyPorts](const QString& port, const QString& entry) {
        // Each entry starts with its line break.
        out() << (manyPorts ? port + ": " : QString()) << entry.mid(2) << "\n" << Qt::flush;
        log.clear(); // printed: nothing to keep
    });
    QObject::connect(&link, &DeviceLink::statusChanged, [](LinkStatus status) {
        err() << ProgramPrefix << linkStatusText(status) << "\n" << Qt::flush;
    });
    QObject::connect(&link, &DeviceLink::linkLost, [&lost, &s](const QString& text) {
        lost = true;
        err() << ProgramPrefix << s.lossReason(text) << "\n" << Qt::flush;
    });
    QObject::connect(&link, &DeviceLink::connectedChanged, [&lost](bool up) {
        if (up)
            lost = false;
    });
    // The run ends between scans: a probe cut short would count as nothing found.
    QObject::connect(&connection, &ConnectionManager::scanFinished, [&timeUp] {
        if (timeUp)
            QCoreApplication::quit();
    });
    if (line.forMs > 0)
        QTimer::singleShot(line.forMs, qApp, [&timeUp, &connection] {
            timeUp = true;
            if (!connection.scanning())
                QCoreApplication::quit();
        });
    s.panel.watch().setEnabled(line.watch);
    connection.start();
    QCoreApplication::exec();
    connection.stop();
    log.setEnabled(false);
    return link.connected() ? ExitOk : s.reportNotConnected(lost);
}

} // namespace

std::optional<int> monitorDurationMs(const QString& seconds) {
    bool ok = false;
    const double value = seconds.toDouble(&ok);
    // Written so that NaN fails too.
    if (!ok || !(value >= MonitorSecondsMin && value <= MonitorSecondsMax))
        return std::nullopt;
    return int(std::lround(value * 1000));
}

std::vector<ToolCommand> deviceCommands() {
    return {
        {"ports", &PortsSummary, &parsePorts, &runPorts},
        {"read", &ReadSummary, &parseRead, &runRead},
        {"upload", &UploadSummary, &parseUpload, &runUpload},
        {"compare", &CompareSummary, &parseCompare, &runCompare},
        {"monitor", &MonitorSummary, &parseMonitor, &runMonitor},
    };
}

} // namespace ktv::ctl
