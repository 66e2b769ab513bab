#include "DeviceCommands.h"

#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/ConnectionManager.h"
#include "core/link/DeviceLink.h"
#include "core/link/PortMap.h"
#include "core/params/PanelState.h"
#include "core/presets/PresetFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTimer>

namespace ktv::ctl {
namespace {

const char* const DeviceExitText =
    "Exit status: 0 success, 1 a refused file, 2 an error (arguments, files),\n"
    "3 no processor found, 4 a processor of another model, 5 the processor\n"
    "stopped answering during the job.\n";

const QString PortsUsage = "usage: ktv-ctl ports\n\n"
                           "Lists COM1..COM12, the device each one is, and whether it exists.\n"
                           "The map is KTV_PANEL_PORTS (paths separated by ':') when set, else the\n"
                           "system's serial ports in name order.\n";

const QString ReadUsage = QString("usage: ktv-ctl read [--port PATH] FILE\n\n"
                                  "Finds the processor (COM1..COM12, or only PATH), reads all %1 settings\n"
                                  "and saves them as the preset FILE. Never writes a setting.\n\n")
                              .arg(ReadAllFrames) +
                          DeviceExitText;

const QString UploadUsage = QString("usage: ktv-ctl upload [--port PATH] FILE\n\n"
                                    "Checks the preset FILE as the panel's import does, then finds the\n"
                                    "processor (COM1..COM12, or only PATH) and uploads all %1 settings.\n\n")
                                .arg(UploadAllFrames) +
                            DeviceExitText;

const QString MonitorUsage = QString("usage: ktv-ctl monitor [--port PATH] [--for SECONDS]\n\n"
                                     "Connects like the panel (without writing its modes), keeps the link\n"
                                     "alive and prints the traffic log lines as they come; reconnects after\n"
                                     "a loss. Runs until interrupted, or for SECONDS.\n\n") +
                             DeviceExitText;

// Takes "--NAME VALUE" out of `args`; false when the value is missing.
bool takeOption(QStringList& args, const QString& name, QString& value) {
    const int i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size())
        return false;
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

// One connection to the processor for the length of a command.
struct Session {
    DeviceLink link;
    PanelState state;
    ConnectionManager connection{link};
    BulkTransfers bulk{link, state};
    bool wrongModelSeen = false;
    QStringList lossMessages;

    Session() {
        QObject::connect(&link, &DeviceLink::statusChanged, [this](const QString& text) {
            if (text == QString::fromUtf8(StatusWrongModel))
                wrongModelSeen = true;
        });
        QObject::connect(&link, &DeviceLink::linkLost, [this](const QString& m) { lossMessages << m; });
        // A tool must not overwrite the processor's modes just by connecting.
        connection.setAfterConnectHook({});
    }

    // Returns ExitOk when connected, else prints why and returns the exit code.
    int connect(const QString& port) {
        if (!port.isEmpty())
            qputenv("KTV_PANEL_PORTS", port.toLocal8Bit());
        const QStringList ports = PortMap::Paths();
        if (connection.ConnectDevice()) {
            Err() << "ktv-ctl: connected on COM" << ports.indexOf(link.portPath()) + 1 << " ("
                  << link.portPath() << ")\n"
                  << Qt::flush;
            connection.startKeepAlive();
            return ExitOk;
        }
        if (wrongModelSeen) {
            Err() << "ktv-ctl: the processor that answered is of another model (型号不匹配)\n" << Qt::flush;
            return ExitWrongModel;
        }
        Err() << "ktv-ctl: no processor found on "
              << (ports.isEmpty() ? QString("any port") : ports.join(", ")) << "\n"
              << Qt::flush;
        return ExitNoProcessor;
    }
};

void showProgress(int percent) {
    const int width = 40;
    const int filled = percent * width / 100;
    Err() << "\r[" << QString(filled, '#') << QString(width - filled, ' ') << "] " << QString::number(percent)
          << "%" << Qt::flush;
}

// Prints the outcome of a transfer; returns the exit code.
int transferOutcome(Session& s, TransferResult result, int total) {
    Err() << "\n" << Qt::flush;
    switch (result) {
    case TransferResult::Completed:
        return ExitOk;
    case TransferResult::NotConnected:
        Err() << "ktv-ctl: " << TransferMessage(result) << "\n" << Qt::flush;
        return ExitLinkLost;
    case TransferResult::ReadError:
        Err() << "ktv-ctl: " << TransferMessage(result) << " (a value the panel cannot take, frame "
              << s.link.bulkSent() << " of " << total << ")\n"
              << Qt::flush;
        return ExitLinkLost;
    case TransferResult::LinkLost:
        Err() << "ktv-ctl: time-out at frame " << s.bulk.failedFrame() << " of " << total << ": "
              << s.lossMessages.value(0, QString::fromUtf8(LinkTimeoutMessage)) << "\n"
              << Qt::flush;
        return ExitLinkLost;
    }
    return ExitError;
}

bool portExists(const QString& path) {
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.portName() == path)
            return true;
    return false;
#else
    return QFileInfo::exists(path);
#endif
}

int runPorts(const QStringList& args) {
    QStringList positional;
    int code = ExitOk;
    if (!TakePositional(args, 0, PortsUsage, positional, code))
        return code;
    const QStringList paths = PortMap::Paths();
    for (int n = 1; n <= PortMap::MaxPorts; ++n) {
        const QString path = paths.value(n - 1);
        Out() << QString("COM%1").arg(n).leftJustified(7)
              << (path.isEmpty() ? QString("-") : path).leftJustified(24)
              << (path.isEmpty()     ? ""
                  : portExists(path) ? "exists"
                                     : "missing")
              << "\n";
    }
    Out() << Qt::flush;
    return ExitOk;
}

// Common argument handling of read and upload: [--port PATH] FILE.
bool fileCommandArgs(QStringList args, const QString& usage, QString& port, QString& file, int& code) {
    if (!takeOption(args, "--port", port)) {
        Err() << "ktv-ctl: --port needs a device path\n\n" << usage << Qt::flush;
        code = ExitError;
        return false;
    }
    QStringList positional;
    if (!TakePositional(args, 1, usage, positional, code))
        return false;
    file = positional.first();
    return true;
}

int runRead(const QStringList& args) {
    QString port, file;
    int code = ExitOk;
    if (!fileCommandArgs(args, ReadUsage, port, file, code))
        return code;
    Session s;
    if ((code = s.connect(port)) != ExitOk)
        return code;
    QObject::connect(&s.link, &DeviceLink::progressChanged, &showProgress);
    code = transferOutcome(s, s.bulk.ReadAllFromDevice(), ReadAllFrames);
    if (code != ExitOk)
        return code;
    const PresetResult saved = SavePresetFile(s.state, file);
    if (!saved.ok()) {
        Err() << "ktv-ctl: " << saved.message << "\n" << Qt::flush;
        return ExitError;
    }
    Err() << "ktv-ctl: read " << ReadAllFrames << " settings into " << file << "\n" << Qt::flush;
    return ExitOk;
}

int runUpload(const QStringList& args) {
    QString port, file;
    int code = ExitOk;
    if (!fileCommandArgs(args, UploadUsage, port, file, code))
        return code;
    Session s;
    // The file is checked whole before anything is sent.
    const PresetResult imported = ImportPresetFile(s.state, file);
    if (!imported.ok()) {
        Err() << "ktv-ctl: " << file << ": "
              << (imported.status == PresetResult::FileMissing ? QString("no such file") : imported.message);
        if (!imported.badKey.isEmpty())
            Err() << " (key " << QString::fromLatin1(imported.badKey) << ")";
        Err() << "\n" << Qt::flush;
        const bool unreadable =
            imported.status == PresetResult::FileMissing || imported.status == PresetResult::ReadFailed;
        return unreadable ? ExitError : ExitRefused;
    }
    if ((code = s.connect(port)) != ExitOk)
        return code;
    QObject::connect(&s.link, &DeviceLink::progressChanged, &showProgress);
    code = transferOutcome(s, s.bulk.UploadAllToDevice(), UploadAllFrames);
    if (code == ExitOk)
        Err() << "ktv-ctl: uploaded " << UploadAllFrames << " frames from " << file << "\n" << Qt::flush;
    return code;
}

int runMonitor(const QStringList& argsIn) {
    QStringList args = argsIn;
    QString port, seconds;
    if (!takeOption(args, "--port", port) || !takeOption(args, "--for", seconds)) {
        Err() << "ktv-ctl: an option needs a value\n\n" << MonitorUsage << Qt::flush;
        return ExitError;
    }
    QStringList positional;
    int code = ExitOk;
    if (!TakePositional(args, 0, MonitorUsage, positional, code))
        return code;
    bool secondsOk = true;
    const double limit = seconds.isEmpty() ? 0 : seconds.toDouble(&secondsOk);
    if (!secondsOk || limit < 0) {
        Err() << "ktv-ctl: --for needs a number of seconds\n" << Qt::flush;
        return ExitError;
    }
    if (!port.isEmpty())
        qputenv("KTV_PANEL_PORTS", port.toLocal8Bit());

    Session s;
    CommLog& log = CommLog::instance();
    log.Clear();
    log.setEnabled(true);
    QObject::connect(&log, &CommLog::appended, [&log](const QString& entry) {
        Out() << entry.mid(2) << "\n" << Qt::flush; // each entry starts with its line break
        log.Clear();                                // printed: nothing to keep
    });
    QObject::connect(&s.link, &DeviceLink::statusChanged, [](const QString& text) {
        Err() << "ktv-ctl: " << text << "\n" << Qt::flush;
    });
    QObject::connect(&s.link, &DeviceLink::linkLost, [](const QString& text) {
        Err() << "ktv-ctl: " << text << "\n" << Qt::flush;
    });
    s.connection.start();
    if (limit > 0)
        QTimer::singleShot(int(limit * 1000), qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    s.connection.stop();
    log.setEnabled(false);
    return ExitOk;
}

} // namespace

std::vector<ToolCommand> DeviceCommands() {
    return {
        {"ports", "list COM1..COM12 and the device each one is", &runPorts},
        {"read", "read all settings from the processor into a preset file", &runRead},
        {"upload", "upload a preset file to the processor", &runUpload},
        {"monitor", "connect and print the serial traffic", &runMonitor},
    };
}

} // namespace ktv::ctl
