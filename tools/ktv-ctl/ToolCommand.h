#pragma once

#include "ExitCodes.h"

#include <QStringList>
#include <QTextStream>

namespace ktv::ctl {

struct CtlText;

// What the arguments of one command decide, before any of its work is done.
struct CommandLine {
    int exitCode = -1; // set: the run ends here (help asked for, or arguments refused)
    QString output;    // for standard output: the help asked for
    QString error;     // for standard error: why the arguments were refused
    QStringList positional;
    QString port;       // --port PATH (the first one given)
    QStringList ports;  // every --port PATH, in the order given
    QString portsFile;  // --ports-file F
    int forMs = 0;      // --for SECONDS in milliseconds; 0: until interrupted
    bool probe = false; // ports --probe
    bool verify = true; // upload: read back (--no-verify: not)
    bool watch = false; // monitor --watch: the background reads of what the processor holds
    QString backup;     // upload --backup FILE

    bool finished() const { return exitCode >= 0; }
    // Ends the run with `code`; `text` goes to standard output for ExitOk, else to
    // standard error.
    void finish(int code, const QString& text);
};

// One top-level command word of ktv-ctl ("preset", ...). Dispatcher.cpp lists them all.
struct ToolCommand {
    const char* name;
    const CtlText* summary; // one line for `ktv-ctl --help`
    // The arguments after the name, checked; touches no file and no device.
    CommandLine (*parse)(const QStringList& args);
    int (*run)(const CommandLine& line); // only for a line that is not finished; returns the exit code
};

// Text streams on standard output and standard error, as the user reads them (Console).
QTextStream& out();
QTextStream& err();

// Qt holds every argument and file name as text and turns it back into the system's
// bytes as UTF-8; bytes that are not UTF-8 become U+FFFD on the way in. Such an
// argument cannot name its file through Qt: a read would miss it and a write would
// create another name. Returns the first of argv[1..argc) that does not come back
// byte for byte through the file-name encoding, or an empty array when all do.
QByteArray firstUnreachableArgument(int argc, const char* const argv[]);

// The refusal of such an argument, the argument shown with its bytes escaped.
QString unreachableArgumentMessage(const QByteArray& argument);

inline bool isHelpFlag(const QString& arg) {
    return arg == "--help" || arg == "-h";
}

// Takes `args` as `wanted` positional arguments into `line`. Finishes it with `usage`
// when --help was asked for (ExitOk), an unknown option was given or the count is not
// `wanted` (ExitError); returns whether the line goes on.
bool takePositional(const QStringList& args, int wanted, const QString& usage, CommandLine& line);

// The columns `text` takes on a terminal: a Chinese character, and a Chinese or
// full-width punctuation mark (、。，：), takes two.
int displayWidth(const QString& text);
// `text` with blanks after it up to `width` columns, for the tables' columns.
QString padded(const QString& text, int width);

// Takes "NAME VALUE" out of `args` into `value`; false when the value is missing.
bool takeOption(QStringList& args, const QString& name, QString& value);

} // namespace ktv::ctl
