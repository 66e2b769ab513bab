#pragma once

#include "ToolCommand.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace ktv::ctl {

// read, upload and compare on several processors at once: one child ktv-ctl per port,
// each the single-port form of the same command.

// At most this many children (and so links) run at a time: a venue's list may hold
// a thousand ports.
constexpr int MaxParallelPorts = 16;

// The ports of a ports file: one a line; '#' starts a comment; blank lines are skipped.
QStringList portsFromText(const QString& text);

// Each port once, in the order first given.
QStringList uniquePorts(const QStringList& ports);

// A file name made from a port: every character outside [A-Za-z0-9._-] becomes '_',
// so "tcp://10.0.0.21:4001" is "tcp___10.0.0.21_4001" and "/dev/ttyUSB0" "_dev_ttyUSB0";
// a name Windows keeps for a device gets a '_' ("COM3" is "COM3_").
QString fileNameForPort(const QString& port);

// The first two of `ports` whose file names would be the same (compared without case,
// as Windows and macOS compare them), or nothing: read DIR refuses them rather than
// let one preset overwrite the other.
QStringList portsSharingAFileName(const QStringList& ports);

// The arguments of the child that runs `command` on `port` alone: for read, FILE is
// DIR/<name from the port>.txt.
QStringList childArguments(const QString& command, const CommandLine& line, const QString& port);

// The count a child's closing line gives ("ktv-ctl: 3 settings differ", "... do not
// match after the upload", "ktv-ctl: verified: ..." is 0); -1 for any other line.
int differencesInLine(const QString& line);

// What one child did.
struct PortOutcome {
    QString port;
    int exitCode = -1;    // -1: the child could not start or crashed
    qint64 ms = 0;        // its run time
    int differences = -1; // -1: the command counts none
};

// The word for an exit code in the summary: "ok", "no processor", ...
QString resultText(int exitCode);

// The table printed at the end: port, result, time, differences; one row a port.
QString summaryTable(const QVector<PortOutcome>& outcomes);

// The exit code of the whole run: 0 when every port succeeded, else the highest code
// a port gave; a child that could not start or crashed counts as ExitError.
int combinedExitCode(const QVector<PortOutcome>& outcomes);

// Whether `line` asks for several ports (more than one --port, or --ports-file).
bool wantsManyPorts(const CommandLine& line);

// Runs `command` on every port of `line` (its --port values, then its ports file),
// prints each child's lines prefixed with its port and the summary; returns the
// combined exit code.
int runOnManyPorts(const QString& command, const CommandLine& line);

} // namespace ktv::ctl
