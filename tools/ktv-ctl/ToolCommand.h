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

inline bool IsHelpFlag(const QString& arg) {
    return arg == "--help" || arg == "-h";
}

// Splits `args` into positional arguments. Prints `usage` and returns false with
// `exitCode` set when --help was asked for (ExitOk), an unknown option was given or
// the count is not `wanted` (ExitError).
bool TakePositional(const QStringList& args, int wanted, const QString& usage, QStringList& positional,
                    int& exitCode);

} // namespace ktv::ctl
