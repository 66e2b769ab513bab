#include "ManyPorts.h"

#include "DeviceCommands.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace ktv::ctl {

QStringList portsFromText(const QString& text) {
    QStringList ports;
    for (QString line : text.split('\n')) {
        const int comment = int(line.indexOf('#'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (!line.isEmpty())
            ports << line;
    }
    return ports;
}

QStringList uniquePorts(const QStringList& ports) {
    QStringList unique;
    for (const QString& port : ports)
        if (!unique.contains(port))
            unique << port;
    return unique;
}

QString fileNameForPort(const QString& port) {
    QString name = port;
    for (QChar& c : name) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == '_' || c == '-';
        if (!safe)
            c = '_';
    }
    // "." and ".." name folders, not files.
    if (name == "." || name == "..")
        name.fill('_');
    // Windows opens a device for CON, NUL, COM3, ... whatever the extension ("COM3.txt"
    // is the port itself); such names get a '_' everywhere, so a folder of presets
    // reads the same on every system.
    static const QRegularExpression deviceName("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$",
                                               QRegularExpression::CaseInsensitiveOption);
    if (deviceName.match(name).hasMatch())
        name += '_';
    return name;
}

QStringList portsSharingAFileName(const QStringList& ports) {
    QHash<QString, QString> portByName;
    for (const QString& port : ports) {
        const QString name = fileNameForPort(port).toLower();
        if (portByName.contains(name))
            return {portByName.value(name), port};
        portByName.insert(name, port);
    }
    return {};
}

QStringList childArguments(const QString& command, const CommandLine& line, const QString& port) {
    QStringList args{command, "--port", port};
    if (line.verify)
        args << "--verify";
    QString file = line.positional.value(0);
    if (command == "read")
        file = QDir(file).filePath(fileNameForPort(port) + ".txt");
    return args << "--" << file;
}

int differencesInLine(const QString& line) {
    static const QRegularExpression counted(
        "^ktv-ctl: (\\d+) settings? (differs?|does not match|do not match)( after the upload)?$");
    const QRegularExpressionMatch match = counted.match(line);
    if (match.hasMatch())
        return match.captured(1).toInt();
    return line.startsWith("ktv-ctl: verified:") ? 0 : -1;
}

QString resultText(int exitCode) {
    switch (exitCode) {
    case ExitOk:
        return "ok";
    case ExitRefused:
        return "refused or differs";
    case ExitError:
        return "error";
    case ExitNoProcessor:
        return "no processor";
    case ExitWrongModel:
        return "another model";
    case ExitLinkLost:
        return "link lost";
    case -1:
        return "crashed";
    }
    return QString("exit %1").arg(exitCode);
}

QString summaryTable(const QVector<PortOutcome>& outcomes) {
    QVector<QStringList> rows{{"Port", "Result", "Time", "Differences"}};
    for (const PortOutcome& o : outcomes)
        rows.push_back({o.port, resultText(o.exitCode), QString::number(o.ms / 1000.0, 'f', 1) + " s",
                        o.differences < 0 ? QString("-") : QString::number(o.differences)});
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList& row : rows)
        for (int i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], int(row[i].size()));
    QString text;
    for (const QStringList& row : rows) {
        QString printed;
        for (int i = 0; i < row.size(); ++i)
            printed += (i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i]);
        text += printed + "\n";
    }
    return text;
}

int combinedExitCode(const QVector<PortOutcome>& outcomes) {
    int code = ExitOk;
    for (const PortOutcome& o : outcomes)
        code = std::max(code, o.exitCode < 0 ? int(ExitError) : o.exitCode);
    return code;
}

bool wantsManyPorts(const CommandLine& line) {
    return !line.portsFile.isEmpty() || uniquePorts(line.ports).size() > 1;
}

namespace {

// The progress bar a child redraws in place: "[####    ] 40%".
const QRegularExpression ProgressBar("^\\[[# ]*\\] (\\d+)%$");

// One child ktv-ctl and what it has said so far.
struct Child {
    PortOutcome outcome;
    QProcess process;
    QElapsedTimer clock;
    QByteArray pending[2]; // standard output, standard error: the unfinished line
    int lastQuarter = -1;  // of the progress bar, printed once each quarter
};

// Prints each finished line of `channel`, prefixed with the port; a progress bar only
// when it reaches the next quarter, so each port gives a few progress lines.
void forwardLines(Child& child, int channel, const QByteArray& bytes, bool flushAll) {
    QByteArray& pending = child.pending[channel];
    pending += bytes;
    QTextStream& stream = channel == 0 ? out() : err();
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < pending.size(); ++i)
            if (pending[i] == '\n' || pending[i] == '\r') {
                end = i;
                break;
            }
        if (end < 0 && !(flushAll && !pending.isEmpty()))
            break;
        const QString line = QString::fromUtf8(pending.left(end < 0 ? pending.size() : end));
        pending.remove(0, end < 0 ? pending.size() : end + 1);
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch bar = ProgressBar.match(line);
        if (bar.hasMatch()) {
            const int quarter = bar.captured(1).toInt() / 25;
            if (quarter <= child.lastQuarter)
                continue;
            child.lastQuarter = quarter;
        }
        const int differences = differencesInLine(line);
        if (differences >= 0)
            child.outcome.differences = differences;
        stream << child.outcome.port << ": " << line << "\n";
    }
    stream << Qt::flush;
}

} // namespace

int runOnManyPorts(const QString& command, const CommandLine& line) {
    QStringList ports = line.ports;
    if (!line.portsFile.isEmpty()) {
        QFile file(line.portsFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err() << "ktv-ctl: cannot read the ports file " << line.portsFile << "\n" << Qt::flush;
            return ExitError;
        }
        ports += portsFromText(QString::fromUtf8(file.readAll()));
    }
    ports = uniquePorts(ports);
    if (ports.isEmpty()) {
        err() << "ktv-ctl: no port in " << line.portsFile << "\n" << Qt::flush;
        return ExitError;
    }
    const QStringList clash = command == "read" ? portsSharingAFileName(ports) : QStringList();
    if (!clash.isEmpty()) {
        err() << "ktv-ctl: " << clash[0] << " and " << clash[1] << " would both be saved as "
              << fileNameForPort(clash[1]) << ".txt\n"
              << Qt::flush;
        return ExitError;
    }
    if (command == "read" && !QDir().mkpath(line.positional.value(0))) {
        err() << "ktv-ctl: cannot create the folder " << line.positional.value(0) << "\n" << Qt::flush;
        return ExitError;
    }

    std::vector<std::unique_ptr<Child>> children;
    std::deque<QString> waiting(ports.begin(), ports.end());
    int running = 0;
    QEventLoop loop;
    std::function<void()> startNext = [&] {
        while (running < MaxParallelPorts && !waiting.empty()) {
            children.push_back(std::make_unique<Child>());
            Child& child = *children.back();
            child.outcome.port = waiting.front();
            waiting.pop_front();
            ++running;
            QObject::connect(&child.process, &QProcess::readyReadStandardOutput, [&child] {
                forwardLines(child, 0, child.process.readAllStandardOutput(), false);
            });
            QObject::connect(&child.process, &QProcess::readyReadStandardError, [&child] {
                forwardLines(child, 1, child.process.readAllStandardError(), false);
            });
            // finished, or errorOccurred for a child that never started: each child ends once.
            auto done = std::make_shared<bool>(false);
            const auto end = [&, done, childPtr = &child] {
                if (*done)
                    return;
                *done = true;
                Child& c = *childPtr;
                forwardLines(c, 0, c.process.readAllStandardOutput(), true);
                forwardLines(c, 1, c.process.readAllStandardError(), true);
                c.outcome.ms = c.clock.elapsed();
                const bool normal = c.process.error() != QProcess::FailedToStart &&
                                    c.process.exitStatus() == QProcess::NormalExit;
                c.outcome.exitCode = normal ? c.process.exitCode() : -1;
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            };
            QObject::connect(&child.process, &QProcess::finished, end);
            QObject::connect(&child.process, &QProcess::errorOccurred, [end](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    end();
            });
            child.clock.start();
            child.process.start(QCoreApplication::applicationFilePath(),
                                childArguments(command, line, child.outcome.port));
        }
    };
    startNext();
    if (running > 0)
        loop.exec();

    QVector<PortOutcome> outcomes;
    for (const auto& child : children)
        outcomes.push_back(child->outcome);
    out() << "\n" << summaryTable(outcomes) << Qt::flush;
    return combinedExitCode(outcomes);
}

} // namespace ktv::ctl
