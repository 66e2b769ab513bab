#include "DeviceCommands.h"

#include "core/link/CommLog.h"
#include "core/link/LocalPorts.h"
#include "core/link/PortMap.h"
#include "core/link/TcpPort.h"
#include "core/presets/PresetFile.h"
#include "DeviceSession.h"
#include "ManyPorts.h"
#include "RoomJob.h"

#include <cmath>
#include <QCoreApplication>
#include <QTimer>

namespace ktv::ctl {
namespace {

const char* const DeviceExitText =
    "Exit status: 0 success, 1 a refused file, 2 an error (arguments, files),\n"
    "3 no processor found, 4 a processor of another model, 5 the processor\n"
    "stopped answering during the job.\n";

const char* const CheckedUploadExitText =
    "Exit status: 0 success, 1 a refused file or (with --verify) settings that do\n"
    "not match, 2 an error (arguments, files; with --backup nothing is uploaded),\n"
    "3 no processor found, 4 a processor of another model, 5 the processor\n"
    "stopped answering during the job.\n";

const char* const CompareExitText =
    "Exit status: 0 the processor holds what FILE holds, 1 settings differ,\n"
    "2 an error (arguments, a file that cannot be read or that the panel would\n"
    "refuse), 3 no processor found, 4 a processor of another model, 5 the\n"
    "processor stopped answering during the job.\n";

const QString PortsUsage = "usage: ktv-ctl ports [--probe]\n\n"
                           "Lists COM1..COM12, the device each one is, whether it exists and its\n"
                           "/dev/serial/by-id name. The map is KTV_PANEL_PORTS (paths separated by\n"
                           "':') when set, else the system's serial ports: USB-serial adapters\n"
                           "(ttyUSB, ttyACM) first, then the others, each in natural order.\n"
                           "A port may be a serial-device server on the network, tcp://HOST:PORT\n"
                           "(raw TCP, as ser2net serves it), wherever a port path is taken.\n\n"
                           "--probe  scans the ports as the panel does (without writing a setting)\n"
                           "         and prints what each one did: no such device, permission\n"
                           "         denied, busy, no answer, another model, connected.\n";

// The paragraph every command that takes several ports shares.
const char* const ManyPortsText =
    "With more than one --port, or --ports-file F (one port a line, '#' starts a\n"
    "comment), the ports are served at once, each on a link of its own (at most\n"
    "64 at a time, each port once, also under a second name: a link and its\n"
    "device, a host name and its address): every line a port's job prints is\n"
    "prefixed with its port, and a table at the end gives each port's result,\n"
    "time and differences. The exit status is then 0 when every port\n"
    "succeeded, else the highest status a port gave.\n\n";

const QString ReadUsage = QString("usage: ktv-ctl read [--port PATH] FILE\n"
                                  "       ktv-ctl read --port PATH --port PATH... | --ports-file F  DIR\n\n"
                                  "Finds the processor (COM1..COM12, or only PATH), reads all %1 settings\n"
                                  "and saves them as the preset FILE. Never writes a setting. On several\n"
                                  "ports, each one's preset is DIR/NAME.txt, NAME the port with every\n"
                                  "character other than A-Z a-z 0-9 . _ - made '_'.\n\n")
                              .arg(ReadAllFrames) +
                          ManyPortsText + DeviceExitText;

const QString UploadUsage =
    QString("usage: ktv-ctl upload [--port PATH]... [--ports-file F] [--backup OLD] [--verify] FILE\n\n"
            "Checks the preset FILE as the panel's import does, then finds the\n"
            "processor (COM1..COM12, or only PATH) and uploads all %1 settings.\n\n"
            "--backup OLD  first reads every setting of the processor into the preset\n"
            "              OLD (written whole or not at all); uploads only when that\n"
            "              read and that save succeeded\n"
            "--verify      reads every setting back after the upload and lists each\n"
            "              one the processor does not hold as FILE gives it\n\n")
        .arg(UploadAllFrames) +
    ManyPortsText + "--backup takes one port.\n\n" + CheckedUploadExitText;

const QString CompareUsage = QString("usage: ktv-ctl compare [--port PATH]... [--ports-file F] FILE\n\n"
                                     "Checks the preset FILE as the panel's import does, then finds the\n"
                                     "processor (COM1..COM12, or only PATH), reads all %1 settings and\n"
                                     "lists those that differ from FILE. Never writes a setting.\n\n")
                                 .arg(ReadAllFrames) +
                             ManyPortsText + CompareExitText;

// "0.001 to 2147483"
QString secondsRange() {
    return QString::number(MonitorSecondsMin, 'g', 10) + " to " + QString::number(MonitorSecondsMax, 'g', 10);
}

const QString MonitorUsage =
    QString("usage: ktv-ctl monitor [--port PATH] [--for SECONDS]\n\n"
            "Connects like the panel (without writing its modes), keeps the link\n"
            "alive and prints the traffic log lines as they come; reconnects after\n"
            "a loss. Runs until interrupted, or for SECONDS, a number from %1\n"
            "(about 24 days); a scan under way when the time is up is finished first.\n\n"
            "Exit status when SECONDS have passed: 0 connected at the end; otherwise\n"
            "5 the link was lost during the run and not found again, else 4 the last\n"
            "scan found a processor of another model, else 3 no processor found.\n"
            "2 for bad arguments.\n")
        .arg(secondsRange());

CommandLine parsePorts(const QStringList& argsIn) {
    QStringList args = argsIn;
    CommandLine line;
    line.probe = args.removeAll("--probe") > 0;
    takePositional(args, 0, PortsUsage, line);
    return line;
}

int runPorts(const CommandLine& line) {
    const QStringList paths = PortMap::paths();
    for (int n = 1; n <= PortMap::MaxPorts; ++n) {
        const QString path = paths.value(n - 1);
        QString row = QString("COM%1").arg(n).leftJustified(7) +
                      (path.isEmpty() ? QString("-") : path).leftJustified(24);
        if (TcpPort::isTcpPath(path)) {
            row += QString("network"); // only a probe tells whether its server is there
        } else if (!path.isEmpty()) {
            const QString byId = PortMap::byIdName(path);
            row += (LocalPorts::exists(path) ? QString("exists") : QString("missing")) +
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
    out() << "\nscan:\n";
    const QStringList report = scanDiagnosis(s.panel.connection().lastScan());
    if (s.panel.connection().lastScan().isEmpty())
        out() << "  no ports to scan\n";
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
            line.finish(ExitError, "ktv-ctl: --port needs a device path\n\n" + usage);
            return line;
        }
        line.ports << port;
    }
    line.port = line.ports.value(0);
    if (!takeOption(args, "--ports-file", line.portsFile)) {
        line.finish(ExitError, "ktv-ctl: --ports-file needs a file name\n\n" + usage);
        return line;
    }
    takePositional(args, 1, usage, line);
    return line;
}

CommandLine parseRead(const QStringList& args) {
    return parseFileCommand(args, ReadUsage);
}

CommandLine parseUpload(const QStringList& argsIn) {
    QStringList args = argsIn;
    const bool verify = args.removeAll("--verify") > 0;
    QString backup;
    if (!takeOption(args, "--backup", backup)) {
        CommandLine line;
        line.finish(ExitError, "ktv-ctl: --backup needs a file name\n\n" + UploadUsage);
        return line;
    }
    CommandLine line = parseFileCommand(args, UploadUsage);
    if (!line.finished() && !backup.isEmpty() && wantsManyPorts(line)) {
        line.finish(ExitError,
                    "ktv-ctl: --backup takes one port (a backup file each: use read DIR first)\n\n" +
                        UploadUsage);
        return line;
    }
    line.verify = verify;
    line.backup = backup;
    return line;
}

CommandLine parseCompare(const QStringList& args) {
    return parseFileCommand(args, CompareUsage);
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
    err() << "ktv-ctl: " << file << ": "
          << (imported.status == PresetResult::FileMissing ? QString("no such file") : imported.message);
    if (!imported.badKey.isEmpty())
        err() << " (key " << QString::fromLatin1(imported.badKey) << ")";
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
    const bool portOk = takeOption(args, "--port", line.port);
    const bool forGiven = args.contains("--for");
    if (!portOk || !takeOption(args, "--for", seconds)) {
        line.finish(ExitError, "ktv-ctl: an option needs a value\n\n" + MonitorUsage);
        return line;
    }
    if (!takePositional(args, 0, MonitorUsage, line) || !forGiven)
        return line;
    if (const std::optional<int> ms = monitorDurationMs(seconds))
        line.forMs = *ms;
    else
        line.finish(ExitError, QString("ktv-ctl: --for takes a number of seconds from %1, not \"%2\"\n")
                                   .arg(secondsRange(), seconds));
    return line;
}

int runMonitor(const CommandLine& line) {
    bool lost = false;          // the link was lost and not found again since
    bool timeUp = false;        // --for has passed
    DeviceSession s(line.port); // after the flags its handlers set: destroyed first
    DeviceLink& link = s.panel.link();
    ConnectionManager& connection = s.panel.connection();
    CommLog& log = CommLog::instance();
    log.clear();
    log.setEnabled(true);
    QObject::connect(&log, &CommLog::appended, [&log](const QString& entry) {
        out() << entry.mid(2) << "\n" << Qt::flush; // each entry starts with its line break
        log.clear();                                // printed: nothing to keep
    });
    QObject::connect(&link, &DeviceLink::statusChanged, [](LinkStatus status) {
        err() << "ktv-ctl: " << linkStatusText(status) << "\n" << Qt::flush;
    });
    QObject::connect(&link, &DeviceLink::linkLost, [&lost, &s](const QString& text) {
        lost = true;
        err() << "ktv-ctl: " << s.lossReason(text) << "\n" << Qt::flush;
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

int linkExitCode(bool connectedAtEnd, bool lostDuringRun, ConnectOutcome lastScan) {
    if (connectedAtEnd)
        return ExitOk;
    if (lostDuringRun)
        return ExitLinkLost;
    return lastScan == ConnectOutcome::WrongModel ? ExitWrongModel : ExitNoProcessor;
}

std::vector<ToolCommand> deviceCommands() {
    return {
        {"ports", "list COM1..COM12 and the device each one is", &parsePorts, &runPorts},
        {"read", "read all settings from the processor into a preset file", &parseRead, &runRead},
        {"upload", "upload a preset file to the processor", &parseUpload, &runUpload},
        {"compare", "list the settings where the processor and a preset file differ", &parseCompare,
         &runCompare},
        {"monitor", "connect and print the serial traffic", &parseMonitor, &runMonitor},
    };
}

} // namespace ktv::ctl
