#include "ToolCommand.h"

#include <cstdio>
#include <QFile>

namespace ktv::ctl {
namespace {

const char UnreachableArgumentText[] =
    "ktv-ctl: \"%1\" is not valid UTF-8: ktv-ctl cannot open or write a file of that name "
    "(use a UTF-8 name)\n";

} // namespace

QTextStream& Out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

QByteArray FirstUnreachableArgument(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (QFile::encodeName(QFile::decodeName(argument)) != argument)
            return argument;
    }
    return {};
}

QString UnreachableArgumentMessage(const QByteArray& argument) {
    QString shown;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte < 0x20 || c == '\\' || c == '"')
            shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            shown += QLatin1Char(c);
    }
    return QString::fromLatin1(UnreachableArgumentText).arg(shown);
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
