#include "ToolCommand.h"

#include <cstdio>

namespace ktv::ctl {

QTextStream& Out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

bool TakePositional(const QStringList& args, int wanted, const QString& usage, QStringList& positional,
                    int& exitCode) {
    positional.clear();
    for (const QString& arg : args) {
        if (IsHelpFlag(arg)) {
            Out() << usage << Qt::flush;
            exitCode = ExitOk;
            return false;
        }
    }
    bool optionsEnded = false;
    for (const QString& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith('-') && arg.size() > 1) {
            Err() << "ktv-ctl: unknown option " << arg << "\n\n" << usage << Qt::flush;
            exitCode = ExitError;
            return false;
        } else {
            positional << arg;
        }
    }
    if (positional.size() != wanted) {
        Err() << "ktv-ctl: expected " << wanted << (wanted == 1 ? " argument" : " arguments") << ", got "
              << positional.size() << "\n\n"
              << usage << Qt::flush;
        exitCode = ExitError;
        return false;
    }
    return true;
}

} // namespace ktv::ctl
