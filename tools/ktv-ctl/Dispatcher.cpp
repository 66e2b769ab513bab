#include "Dispatcher.h"

#include "DeviceCommands.h"
#include "PresetCommands.h"
#include "SnapshotCommands.h"

#include <QCoreApplication>

namespace ktv::ctl {
namespace {

QString usage() {
    QString text = "usage: ktv-ctl COMMAND [ARGUMENTS...]\n"
                   "       ktv-ctl COMMAND --help\n"
                   "       ktv-ctl --version\n\n"
                   "Commands:\n";
    for (const ToolCommand& command : toolCommands())
        text += QString("  %1  %2\n").arg(QString(command.name).leftJustified(10), command.summary);
    text += "\nExit status: 0 success, 1 a refused file or a difference, 2 an error.\n";
    return text;
}

} // namespace

const std::vector<ToolCommand>& toolCommands() {
    static const std::vector<ToolCommand> commands = [] {
        std::vector<ToolCommand> list{presetCommand()};
        for (const ToolCommand& command : deviceCommands())
            list.push_back(command);
        list.push_back(snapshotsCommand());
        return list;
    }();
    return commands;
}

Decision decide(const QStringList& args) {
    Decision decision;
    if (args.isEmpty()) {
        decision.line.finish(ExitError, usage());
        return decision;
    }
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
            if (!decision.line.finished())
                decision.command = &command;
            return decision;
        }
    }
    decision.line.finish(ExitError, "ktv-ctl: unknown command " + args.first() + "\n\n" + usage());
    return decision;
}

int execute(const Decision& decision) {
    if (!decision.line.output.isEmpty())
        out() << decision.line.output << Qt::flush;
    if (!decision.line.error.isEmpty())
        err() << decision.line.error << Qt::flush;
    if (!decision.command)
        return decision.line.exitCode;
    return decision.command->run(decision.line);
}

} // namespace ktv::ctl
