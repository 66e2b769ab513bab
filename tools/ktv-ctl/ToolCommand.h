#pragma once

#include <QStringList>
#include <QTextStream>

namespace ktv::ctl {

// Exit codes shared by every command.
enum ExitCode {
    ExitOk = 0,
    ExitRefused = 1, // the question has a "no" answer: a file the panel refuses, files that differ
    ExitError = 2,   // bad arguments, a file that cannot be read or written
};

// One top-level command word of ktv-ctl ("preset", ...). main.cpp lists them all.
struct ToolCommand {
    const char* name;
    const char* summary;                 // one line for `ktv-ctl --help`
    int (*run)(const QStringList& args); // the arguments after the name; returns the exit code
};

// UTF-8 text streams on standard output and standard error.
QTextStream& Out();
QTextStream& Err();

// Qt holds every argument and file name as text and turns it back into the system's
// bytes as UTF-8; bytes that are not UTF-8 become U+FFFD on the way in. Such an
// argument cannot name its file through Qt: a read would miss it and a write would
// create another name. Returns the first of argv[1..argc) that does not come back
// byte for byte through the file-name encoding, or an empty array when all do.
QByteArray FirstUnreachableArgument(int argc, const char* const argv[]);

// The refusal of such an argument, the argument shown with its bytes escaped.
QString UnreachableArgumentMessage(const QByteArray& argument);

inline bool IsHelpFlag(const QString& arg) {
    return arg == "--help" || arg == "-h";
}

// Splits `args` into positional arguments. Prints `usage` and returns false with
// `exitCode` set when --help was asked for (ExitOk), an unknown option was given or
// the count is not `wanted` (ExitError).
bool TakePositional(const QStringList& args, int wanted, const QString& usage, QStringList& positional,
                    int& exitCode);

} // namespace ktv::ctl
