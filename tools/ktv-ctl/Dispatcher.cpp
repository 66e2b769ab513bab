/*
 * Turns ktv-ctl's command line into a Decision and carries it out. decide checks --lang first and
 * strips it. It then deals, in this order, with an empty line, help, --version, a command word or
 * an unknown word. Every case except a matched command whose parse did not finish ends in a
 * finished CommandLine that holds the exit code and the text. execute prints the line's stored
 * output and error, then runs the chosen command, if any.
 */
#include "Dispatcher.h"

#include "core/texts/Language.h"
#include "CtlTexts.h"
#include "DeviceCommands.h"
#include "PresetCommands.h"
#include "SnapshotCommands.h"

#include <QCoreApplication>

namespace ktv::ctl {
namespace {

// Each name is padded to 10 columns so the summaries line up; a longer name pushes its own summary
// right.
QString usage() {
    QString rows;
    for (const ToolCommand& command : toolCommands())
        rows +=
            QString("  %1  %2\n").arg(QString(command.name).leftJustified(10), command.summary->translated());
    return ProgramUsage.translated().arg(rows);
}

// Why the --lang of `args` names no language ktv-ctl speaks; empty when it does or
// when it is not given.
QString languageProblem(const QStringList& args) {
    // A null code means --lang was not given; an empty one means it was given with no value.
    const QString code = languageArgument(args);
    if (code.isNull() || languageOfCode(code))
        return {};
    const QString option = QLatin1String(LanguageOption);
    return code.isEmpty() ? LanguageMissing.translated().arg(option)
                          : LanguageUnknown.translated().arg(option, code);
}

} // namespace

const std::vector<ToolCommand>& toolCommands() {
    // Built once, on the first call: presets, then the device commands, then snapshots. The static
    // keeps each element's address fixed, which Decision::command points into.
    static const std::vector<ToolCommand> commands = [] {
        std::vector<ToolCommand> list{presetCommand()};
        for (const ToolCommand& command : deviceCommands())
            list.push_back(command);
        list.push_back(snapshotsCommand());
        return list;
    }();
    return commands;
}

Decision decide(const QStringList& given) {
    Decision decision;
    // The language is chosen before anything is said (see main), so --lang is taken
    // anywhere on the line, by the program and by every command.
    if (const QString problem = languageProblem(given); !problem.isEmpty()) {
        decision.line.finish(ExitError, ProgramPrefix + problem + "\n");
        return decision;
    }
    // Commands never see --lang; they get the line without it.
    const QStringList args = withoutLanguageArgument(given);
    if (args.isEmpty()) {
        decision.line.finish(ExitError, usage());
        return decision;
    }
    // Help and --version count only as the first word; after a command word they go to that
    // command's parse.
    if (isHelpFlag(args.first())) {
        decision.line.finish(ExitOk, usage());
        return decision;
    }
    if (args.first() == QLatin1String("--version")) {
        decision.line.finish(ExitOk, QString("ktv-ctl %1\n").arg(QCoreApplication::applicationVersion()));
        return decision;
    }
    for (const ToolCommand& command : toolCommands()) {
        if (args.first() == command.name) {
            decision.line = command.parse(args.mid(1));
            // A parse that finished (its own help, refused arguments) leaves command null, so
            // execute only prints and returns the line's code.
            if (!decision.line.finished())
                decision.command = &command;
            return decision;
        }
    }
    decision.line.finish(ExitError,
                         ProgramPrefix + UnknownCommand.translated().arg(args.first()) + "\n\n" + usage());
    return decision;
}

int execute(const Decision& decision) {
    // Both streams are flushed before the command runs, so this text comes before anything the
    // command prints.
    if (!decision.line.output.isEmpty())
        out() << decision.line.output << Qt::flush;
    if (!decision.line.error.isEmpty())
        err() << decision.line.error << Qt::flush;
    if (!decision.command)
        return decision.line.exitCode;
    return decision.command->run(decision.line);
}

} // namespace ktv::ctl
