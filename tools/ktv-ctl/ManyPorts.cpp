/*
 * Runs one ktv-ctl task on many processors and holds the helpers it needs. runOnManyPorts checks
 * the --port names, adds the ports file's ports, looks up host names once, and drops duplicates
 * with uniquePorts keyed by portKeys. For read it also refuses ports whose file names would clash
 * and creates the folder. RoomRunner then runs one RoomJob per port, at most MaxParallelPorts at a
 * time, each with its own RoomOutput and, for read, its own file. The outcomes give the summary
 * table and the combined exit code.
 */
#include "ManyPorts.h"

#include "core/link/LinkTimings.h"
#include "core/link/LocalPorts.h"
#include "core/link/PortMap.h"
#include "core/link/PortScheme.h"
#include "core/link/TcpPort.h"
#include "core/presets/BoundedFile.h"
#include "CtlTexts.h"
#include "ExitCodes.h"
#include "RoomRunner.h"

#include <algorithm>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>

namespace ktv::ctl {

namespace {

// Calls `take(number, port)` for each port of a ports file's text, with its line
// number (from 1).
template <typename Take> void forEachPortLine(const QString& text, Take take) {
    // Blank and comment lines are counted too, so a message names the file's real line. A CRLF's
    // '\r' stays on the line until trimmed() removes it.
    int number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        // Everything from the first '#' is dropped, so a port name can never hold a '#'.
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        // A `take` that returns false stops the walk; readPortsFile uses this to stop at the first
        // bad line.
        if (!line.isEmpty() && !take(number, line))
            return;
    }
}

// An IP address in its usual form, an IPv4 address given as IPv6 ("::ffff:10.0.0.1")
// as IPv4; nothing for a host name.
QString addressText(const QString& host) {
    QHostAddress address;
    // setAddress fails for a host name, which so gets the empty string.
    if (!address.setAddress(host))
        return {};
    bool v4 = false;
    // `v4` is set for an IPv4 address and for an IPv4-mapped IPv6 one; both are rebuilt from the
    // 32 bits and print alike.
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

} // namespace

QStringList portsFromText(const QString& text) {
    QStringList ports;
    forEachPortLine(text, [&ports](int, QStringView port) {
        ports << port.toString();
        return true;
    });
    return ports;
}

QString portNameProblem(const QString& port, const QString& where) {
    if (port.size() > MaxPortNameLength)
        return PortNameTooLong.translated().arg(where).arg(port.size()).arg(MaxPortNameLength);
    // The character is shown as four upper-case hex digits, e.g. a tab gives "0009".
    if (const std::optional<QChar> control = PortMap::controlCharacter(port))
        return PortNameControl.translated().arg(where).arg(
            QString::number(control->unicode(), 16).toUpper().rightJustified(4, '0'));
    return {};
}

QString portsFileText(const QByteArray& bytes) {
    // Without a byte-order mark, UTF-8; the decoder drops the mark.
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

PortsFile readPortsFile(const QString& path) {
    // Bounded read: the error text says why the file was refused.
    const BoundedFile::Result file = BoundedFile::read(path, MaxPortsFileSize);
    if (!file.ok())
        return {{}, PortsFileUnreadable.translated().arg(path, file.error)};
    PortsFile result;
    forEachPortLine(portsFileText(file.bytes), [&](int number, QStringView port) {
        // The first bad line sets the error, naming the path and line number, and ends the walk.
        result.error = portNameProblem(port.toString(), PortsFileLine.translated().arg(path).arg(number));
        if (!result.error.isEmpty())
            return false;
        result.ports << port.toString();
        return true;
    });
    // A refused file gives no ports at all, not even those before the bad line.
    if (!result.error.isEmpty())
        result.ports.clear();
    return result;
}

QStringList portKeys(const QString& port, const QHash<QString, QStringList>& hostAddresses) {
    // A local port has one key, its resolved device path, so two names of one device match.
    if (!PortScheme::of(port).onNetwork)
        return {LocalPorts::devicePath(port)};
    const std::optional<TcpPort::Address> address = TcpPort::parseAddress(port);
    // An address that does not parse is its own key, so only the identical spelling matches it.
    if (!address)
        return {port};
    // Lower case because lookUpHosts keys its hash by lower-case names.
    const QString host = address->host.toLower();
    QStringList hosts;
    if (const QString literal = addressText(host); !literal.isEmpty())
        hosts << literal;
    else
        hosts = hostAddresses.value(host, {host});
    QStringList keys;
    for (const QString& h : hosts)
        keys << QString("tcp://%1:%2").arg(h.contains(':') ? '[' + h + ']' : h).arg(address->port);
    return keys;
}

QHash<QString, QStringList> lookUpHosts(const QStringList& ports, int timeoutMs) {
    QSet<QString> names;
    for (const QString& port : ports) {
        const std::optional<TcpPort::Address> address = TcpPort::parseAddress(port);
        // Only names are looked up, not literal addresses; lower case, so names differing only in
        // case are looked up once.
        if (address && addressText(address->host).isEmpty())
            names.insert(address->host.toLower());
    }
    QHash<QString, QStringList> addresses;
    if (names.isEmpty())
        return addresses;
    QEventLoop loop;
    // Counts the lookups still pending; the loop quits when the last one answers or when timeoutMs
    // passes.
    qsizetype waiting = names.size();
    {
        // Gone before the loop's locals: a look-up still under way reports to nobody.
        QObject receiver;
        for (const QString& name : names)
            QHostInfo::lookupHost(name, &receiver, [&, name](const QHostInfo& info) {
                for (const QHostAddress& a : info.addresses())
                    addresses[name] << addressText(a.toString());
                if (--waiting == 0)
                    loop.quit();
            });
        // Names still unanswered when the timer fires get no entry.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return addresses;
}

QStringList uniquePorts(const QStringList& ports, const std::function<QStringList(const QString&)>& keysOf,
                        QVector<SamePort>* sameAs) {
    QStringList unique;
    QHash<QString, QString> keptByKey;
    for (const QString& port : ports) {
        // With no keysOf, the port's own name is its only key.
        const QStringList keys = keysOf ? keysOf(port) : QStringList{port};
        QString kept;
        // The first key already held by a kept port decides which port this one is.
        for (const QString& key : keys) {
            kept = keptByKey.value(key);
            if (!kept.isNull())
                break;
        }
        if (kept.isNull()) {
            unique << port;
            kept = port;
        } else if (sameAs && kept != port) {
            sameAs->push_back({port, kept});
        }
        // A name's other addresses are the kept port's too.
        for (const QString& key : keys)
            if (!keptByKey.contains(key))
                keptByKey.insert(key, kept);
    }
    return unique;
}

QString fileNameForPort(const QString& port) {
    QString name = port;
    // ASCII only: any other letter, accented or not Latin, becomes '_'.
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
    // Tested after the replacement, case-insensitively: "com1" gives "com1_" and "COM3.txt" gives
    // "COM3.txt_".
    if (deviceName.match(name).hasMatch())
        name += '_';
    return name;
}

QStringList portsSharingAFileName(const QStringList& ports) {
    QHash<QString, QString> portByName;
    for (const QString& port : ports) {
        // Compared in lower case; the first clash found returns that pair, in list order.
        const QString name = fileNameForPort(port).toLower();
        if (portByName.contains(name))
            return {portByName.value(name), port};
        portByName.insert(name, port);
    }
    return {};
}

QString resultText(int exitCode) {
    // An in-range code indexes ResultWords; any other code gets the generic text with its number.
    if (exitCode >= 0 && exitCode < int(std::size(ResultWords)))
        return ResultWords[exitCode].translated();
    return ResultExitCode.translated().arg(exitCode);
}

QString resultText(PortScanCause cause) {
    switch (cause) {
    case PortScanCause::NoSuchDevice:
        return ResultNoSuchDevice.translated();
    case PortScanCause::PermissionDenied:
        return ResultPermissionDenied.translated();
    case PortScanCause::Busy:
        return ResultBusy.translated();
    case PortScanCause::OpenFailed:
        return ResultOpenFailed.translated();
    case PortScanCause::BadAddress:
        return ResultBadAddress.translated();
    case PortScanCause::NoSuchHost:
        return ResultNoSuchHost.translated();
    case PortScanCause::Refused:
        return ResultRefused.translated();
    case PortScanCause::ConnectTimedOut:
        return ResultNotAccepted.translated();
    case PortScanCause::ServerClosed:
        return ResultServerClosed.translated();
    case PortScanCause::PortGone:
        return ResultPortGone.translated();
    case PortScanCause::ConnectionLost:
        return ResultConnectionLost.translated();
    case PortScanCause::NoAnswer:
        // No answer and another model reuse the exit-code words, so the summary says the same as
        // for a whole-run failure.
        return resultText(ExitNoProcessor);
    case PortScanCause::OtherModel:
        return resultText(ExitWrongModel);
    // Connected, and any value not listed, falls through to the word for ExitOk.
    case PortScanCause::Connected:
        break;
    }
    return resultText(ExitOk);
}

QString summaryTable(const QVector<PortOutcome>& outcomes) {
    QStringList columns;
    for (const CtlText& column : SummaryColumns)
        columns << column.translated();
    // The header row comes first, so its titles count toward the column widths.
    QVector<QStringList> rows{columns};
    for (const PortOutcome& o : outcomes)
        rows.push_back({o.port, o.result.isEmpty() ? resultText(o.exitCode) : o.result,
                        SummarySeconds.translated().arg(QString::number(o.ms / 1000.0, 'f', 1)),
                        o.differences < 0 ? QString("-") : QString::number(o.differences)});
    // A port name too long for its column does not widen it.
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList& row : rows)
        for (int i = 0; i < row.size(); ++i)
            if (i > 0 || displayWidth(row[i]) <= SummaryPortWidth)
                widths[i] = std::max(widths[i], displayWidth(row[i]));
    QString text;
    for (const QStringList& row : rows) {
        QString printed;
        for (int i = 0; i < row.size(); ++i) {
            // As df does: a name too long for its column on a line of its own.
            if (i == 0 && displayWidth(row[0]) > widths[0]) {
                text += row[0] + "\n";
                printed += QString(widths[0] + 2, ' ');
                continue;
            }
            // The last cell is not padded, so no line ends in spaces.
            printed += (i + 1 < row.size() ? padded(row[i], widths[i] + 2) : row[i]);
        }
        text += printed + "\n";
    }
    return text;
}

int combinedExitCode(const QVector<PortOutcome>& outcomes) {
    int code = ExitOk;
    // The highest code wins, e.g. ports ending with 0, 5 and 3 give 5.
    for (const PortOutcome& o : outcomes)
        code = std::max(code, o.exitCode);
    return code;
}

bool wantsManyPorts(const CommandLine& line) {
    // Here ports are told apart by spelling only, so the same --port given twice counts once.
    return !line.portsFile.isEmpty() || uniquePorts(line.ports).size() > 1;
}

int runOnManyPorts(const CommandLine& line, const RoomTask& task) {
    // Prints the message to stderr and gives ExitError.
    const auto refuse = [](const QString& message) {
        err() << ProgramPrefix << message << "\n" << Qt::flush;
        return int(ExitError);
    };
    QStringList ports = line.ports;
    // Every --port name is checked before the ports file is read.
    for (const QString& port : line.ports)
        if (const QString problem = portNameProblem(port, "--port"); !problem.isEmpty())
            return refuse(problem);
    if (!line.portsFile.isEmpty()) {
        const PortsFile file = readPortsFile(line.portsFile);
        if (!file.error.isEmpty())
            return refuse(file.error);
        ports += file.ports;
    }
    // One processor must never get two jobs at once: names of one device (a link and
    // its device) or of one server (a host name and its address) are one port.
    const QHash<QString, QStringList> hosts = lookUpHosts(ports, LinkTimings{}.connectTimeout);
    QVector<SamePort> same;
    ports = uniquePorts(
        ports, [&hosts](const QString& port) { return portKeys(port, hosts); }, &same);
    for (const SamePort& s : same)
        err() << ProgramPrefix << SamePortTwice.translated().arg(s.port, s.keptAs) << "\n";
    err() << Qt::flush;
    // Empty only when no --port was given and the ports file listed no port.
    if (ports.isEmpty())
        return refuse(NoPortInFile.translated().arg(line.portsFile));
    const bool read = task.kind == RoomTask::Kind::Read;
    // Only read writes one file per port into the folder, so only read can have file names that
    // clash.
    const QStringList clash = read ? portsSharingAFileName(ports) : QStringList();
    if (!clash.isEmpty())
        return refuse(SameFileName.translated().arg(clash[0], clash[1], fileNameForPort(clash[1]) + ".txt"));
    // mkpath also succeeds when the folder already exists.
    if (read && !QDir().mkpath(task.file))
        return refuse(CannotCreateFolder.translated().arg(task.file));

    RoomRunner rooms(MaxParallelPorts);
    const QVector<PortOutcome> outcomes = rooms.run(ports, [&task, read](const QString& port) {
        // Each job gets its own copy of the task. For read its file goes in the folder, e.g.
        // folder "out" and port "COM3" give "out/COM3_.txt".
        RoomTask own = task;
        if (read)
            own.file = QDir(task.file).filePath(fileNameForPort(port) + ".txt");
        return std::make_unique<RoomJob>(port, own, RoomOutput(port));
    });
    // Printed once every job has ended, after the per-port lines.
    out() << "\n" << summaryTable(outcomes) << Qt::flush;
    return combinedExitCode(outcomes);
}

} // namespace ktv::ctl
