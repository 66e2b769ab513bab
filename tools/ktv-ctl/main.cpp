// ktv-ctl: the panel's jobs on the command line.
//
// Each command word is one ToolCommand; to add commands, write a Commands.{h,cpp}
// pair that returns its ToolCommand entries and list them in toolCommands() below.

#include "DeviceCommands.h"
#include "PresetCommands.h"
#include "ToolCommand.h"

#include <QCoreApplication>
#include <vector>

using namespace ktv::ctl;

namespace {

std::vector<ToolCommand> toolCommands() {
    std::vector<ToolCommand> commands;
    commands.push_back(PresetCommand());
    for (const ToolCommand& command : DeviceCommands())
        commands.push_back(command);
    return commands;
}

QString usage(const std::vector<ToolCommand>& commands) {
    QString text = "usage: ktv-ctl COMMAND [ARGUMENTS...]\n"
                   "       ktv-ctl COMMAND --help\n\n"
                   "Commands:\n";
    for (const ToolCommand& command : commands)
        text += QString("  %1  %2\n").arg(QString(command.name).leftJustified(10), command.summary);
    text += "\nExit status: 0 success, 1 a refused file or a difference, 2 an error.\n";
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("ktv-ctl");
    const std::vector<ToolCommand> commands = toolCommands();
    const QByteArray unreachable = FirstUnreachableArgument(argc, argv);
    if (!unreachable.isEmpty()) {
        Err() << UnreachableArgumentMessage(unreachable) << Qt::flush;
        return ExitError;
    }

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        Err() << usage(commands) << Qt::flush;
        return ExitError;
    }
    if (IsHelpFlag(args.first())) {
        Out() << usage(commands) << Qt::flush;
        return ExitOk;
    }
    const QString name = args.takeFirst();
    for (const ToolCommand& command : commands) {
        if (name == command.name)
            return command.run(args);
    }
    Err() << "ktv-ctl: unknown command " << name << "\n\n" << usage(commands) << Qt::flush;
    return ExitError;
}
