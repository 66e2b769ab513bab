#include "ToolCommand.h"

#include <cstdio>
#include <QFile>

namespace ktv::ctl {
namespace {

const char UnreachableArgumentText[] =
    "ktv-ctl: \"%1\" is not valid UTF-8: ktv-ctl cannot open or write a file of that name "
    "(use a UTF-8 name)\n";

} // namespace

void CommandLine::finish(int code, const QString& text) {
    exitCode = code;
    (code == ExitOk ? output : error) = text;
}

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

QByteArray firstUnreachableArgument(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (QFile::encodeName(QFile::decodeName(argument)) != argument)
            return argument;
    }
    return {};
}

QString unreachableArgumentMessage(const QByteArray& argument) {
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

bool takePositional(const QStringList& args, int wanted, const QString& usage, CommandLine& line) {
    line.positional.clear();
    for (const QString& arg : args) {
        if (isHelpFlag(arg)) {
            line.finish(ExitOk, usage);
            return false;
        }
    }
    bool optionsEnded = false;
    for (const QString& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith('-') && arg.size() > 1) {
            line.finish(ExitError, "ktv-ctl: unknown option " + arg + "\n\n" + usage);
            return false;
        } else {
            line.positional << arg;
        }
    }
    if (line.positional.size() != wanted) {
        line.finish(ExitError, QString("ktv-ctl: expected %1 %2, got %3\n\n")
                                       .arg(wanted)
                                       .arg(wanted == 1 ? "argument" : "arguments")
                                       .arg(line.positional.size()) +
                                   usage);
        return false;
    }
    return true;
}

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

} // namespace ktv::ctl
