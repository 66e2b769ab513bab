#pragma once

#include "core/link/PortScanResult.h"
#include "RoomJob.h"
#include "ToolCommand.h"

#include <functional>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ktv::ctl {

// read, upload and compare on several processors at once: one job and one link a port,
// all in this process, each doing what the single-port form of the command does.

// At most this many jobs (and so links, and open ports) run at a time: a venue's list
// may hold a thousand ports.
constexpr int MaxParallelPorts = 64;

// A venue's ports file of a thousand ports is some tens of kilobytes; a larger one is
// refused rather than read into memory.
constexpr qint64 MaxPortsFileSize = 16 * 1024 * 1024;

// No device path or tcp://HOST:PORT comes near this (a host name has at most 253
// characters); a longer port name is refused.
constexpr int MaxPortNameLength = 512;

// The port column of the summary is at most this wide; a longer port name stands on
// a line of its own, its row's other cells on the next line.
constexpr int SummaryPortWidth = 40;

// The ports of a ports file: one a line; '#' starts a comment; blank lines are skipped.
QStringList portsFromText(const QString& text);

// A ports file as read: its ports, or why it was refused.
struct PortsFile {
    QStringList ports;
    QString error; // empty when read; else the message, e.g. "cannot read the ports file F: ..."
};

// The text of a ports file's bytes: UTF-8, or what its byte-order mark says (UTF-16 in
// either byte order, as Windows Notepad saves "Unicode"; UTF-32), the mark dropped.
QString portsFileText(const QByteArray& bytes);

// Reads the ports file `path` (see portsFileText; lines end in LF or CRLF). Refuses what
// is not a regular file (a pipe, a device such as /dev/zero), a file larger than
// MaxPortsFileSize, and a port name longer than MaxPortNameLength or with a control
// character (a NUL of UTF-16 read as UTF-8), naming its line.
PortsFile readPortsFile(const QString& path);

// Why `port`, given as `where` (e.g. "--port"), is no port name (too long, a control
// character); empty when it may be one.
QString portNameProblem(const QString& port, const QString& where);

// The names by which `port` is reached, for finding one port given under two names:
// a local device's one name (LocalPorts::devicePath: on Linux every symbolic link resolved); a
// network port's "tcp://ADDRESS:PORT" for each address `hostAddresses` gives its host
// (by the host name in lower case), else for the host as written, in lower case. An IP
// address is written in its usual form (an IPv6 one in brackets).
QStringList portKeys(const QString& port, const QHash<QString, QStringList>& hostAddresses = {});

// The addresses of the host names of the network ports among `ports`, all looked up
// at once; a name not found within `timeoutMs` has none. IP addresses are not looked up.
QHash<QString, QStringList> lookUpHosts(const QStringList& ports, int timeoutMs);

// A port name dropped because an earlier port is the same port.
struct SamePort {
    QString port;
    QString keptAs;
    bool operator==(const SamePort& other) const { return port == other.port && keptAs == other.keptAs; }
};

// Each port once, in the order first given: a port that shares a key of `keysOf`
// (default: the name itself) with an earlier one is dropped. `sameAs`, when given,
// gets each dropped port whose name differs from the kept one's. Linear time.
QStringList uniquePorts(const QStringList& ports,
                        const std::function<QStringList(const QString&)>& keysOf = {},
                        QVector<SamePort>* sameAs = nullptr);

// A file name made from a port: every character outside [A-Za-z0-9._-] becomes '_',
// so "tcp://10.0.0.21:4001" is "tcp___10.0.0.21_4001" and "/dev/ttyUSB0" "_dev_ttyUSB0";
// a name Windows keeps for a device gets a '_' ("COM3" is "COM3_").
QString fileNameForPort(const QString& port);

// The first two of `ports` whose file names would be the same (compared without case,
// as Windows and macOS compare them), or nothing: read DIR refuses them rather than
// let one preset overwrite the other.
QStringList portsSharingAFileName(const QStringList& ports);

// The word for an exit code in the summary: "ok", "no processor", ...
QString resultText(int exitCode);
// The word for what a port did in the scan, or why its link went: "busy", "port gone", ...
QString resultText(PortScanCause cause);

// The table printed at the end: port, result, time, differences; one row a port.
QString summaryTable(const QVector<PortOutcome>& outcomes);

// The exit code of the whole run: 0 when every port succeeded, else the highest code
// a port gave.
int combinedExitCode(const QVector<PortOutcome>& outcomes);

// Whether `line` asks for several ports (more than one --port, or --ports-file).
bool wantsManyPorts(const CommandLine& line);

// Runs `task` on every port of `line` (its --port values, then its ports file), read
// into the folder `task.file`; prints each port's lines prefixed with its port, then
// the summary; returns the combined exit code.
int runOnManyPorts(const CommandLine& line, const RoomTask& task);

} // namespace ktv::ctl
