/*
 * These are the shared pieces of the command words: output and error streams built on first use, a
 * check that each raw argument survives Qt's file-name round trip, parsing of positionals and
 * options into a CommandLine, and column widths for the tables. takePositional refuses any
 * remaining word that starts with '-', so named options must be taken out with takeOption before
 * it is called. Once either call finishes the line, that command's run must not be called.
 */
#include "ToolCommand.h"

#include "ConsoleDevice.h"
#include "CtlTexts.h"

#include <algorithm>
#include <cstdio>
#include <QFile>

namespace ktv::ctl {

// The text goes to exactly one of the two strings, chosen by the code.
void CommandLine::finish(int code, const QString& text) {
    exitCode = code;
    (code == ExitOk ? output : error) = text;
}

// These are function-local statics: the device and stream are built on the first call and kept for
// the process, so every caller shares one stream and its buffer.
QTextStream& out() {
    static ConsoleDevice device(Console::Output);
    static QTextStream stream(&device);
    return stream;
}

QTextStream& err() {
    static ConsoleDevice device(Console::Error);
    static QTextStream stream(&device);
    return stream;
}

// argv[0] is skipped. Bytes that are not UTF-8 decode to U+FFFD, which encodes back as other
// bytes, so the comparison fails and that argument is returned.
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
    // For example, the bytes 'a' and 0xE9 show as a\xE9, and the bytes 0x0A and '"' show as
    // \x0A\x22. Control bytes, backslash and quote are escaped like bytes from 0x80 up, so the
    // shown text holds only printable characters.
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte < 0x20 || c == '\\' || c == '"')
            shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, '0');
        else
            shown += QLatin1Char(c);
    }
    return ProgramPrefix + UnreachableArgument.translated().arg(shown) + "\n";
}

bool takePositional(const QStringList& args, int wanted, const QString& usage, CommandLine& line) {
    line.positional.clear();
    // Help is looked for over all arguments first, so --help wins even after an unknown option or
    // after "--".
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
            line.finish(ExitError, ProgramPrefix + UnknownOption.translated().arg(arg) + "\n\n" + usage);
            return false;
        } else {
            line.positional << arg;
        }
    }
    // For example, wanted 1 with the arguments a b gives the one-argument message with the count
    // 2.
    if (line.positional.size() != wanted) {
        const CtlText& expected = wanted == 1 ? ExpectedOneArgument : ExpectedArguments;
        line.finish(ExitError, ProgramPrefix + expected.translated().arg(wanted).arg(line.positional.size()) +
                                   "\n\n" + usage);
        return false;
    }
    return true;
}

// For example, "中a" gives 2 + 1 = 3 columns.
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = c.script() == QChar::Script_Han || (u >= 0x3000 && u <= 0x303F) || // 、。
                          (u >= 0xFF01 && u <= 0xFF60);                                      // ，：（）
        width += wide ? 2 : 1;
    }
    return width;
}

// Text already wider than `width` gets no blanks and is not cut.
QString padded(const QString& text, int width) {
    return text + QString(std::max(0, width - displayWidth(text)), ' ');
}

bool takeOption(QStringList& args, const QString& name, QString& value) {
    // Only the first occurrence is taken; a later repeat stays in args.
    const int i = args.indexOf(name);
    // An absent option is not an error, and `value` keeps what it held.
    if (i < 0)
        return true;
    // When the name is the last word, the result is false and args are left unchanged.
    if (i + 1 >= args.size())
        return false;
    value = args[i + 1];
    args.remove(i, 2);
    return true;
}

} // namespace ktv::ctl
