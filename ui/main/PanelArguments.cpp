#include "PanelArguments.h"

#include "core/link/PortMap.h"
#include "core/texts/Language.h"

#include <QDir>

namespace ktv {
namespace {

// The options that take a value, with what the value is.
struct ValueOption {
    QString name;
    const char* value;
};

} // namespace

PanelArguments parsePanelArguments(const QStringList& arguments) {
    const ValueOption valueOptions[] = {{QLatin1String(PortMap::ArgumentOption), "a device path"},
                                        {QLatin1String(LanguageOption), "zh or en"}};
    PanelArguments parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {PanelArguments::Action::Help, {}, {}, {}};
        if (argument == QLatin1String("--version"))
            return {PanelArguments::Action::Version, {}, {}, {}};
        if (argument == QLatin1String(DemoOption)) {
            parsed.demo = true;
            continue;
        }
        QString problem;
        bool known = false;
        for (const ValueOption& option : valueOptions) {
            const bool attached = argument.startsWith(option.name + '=');
            if (argument != option.name && !attached)
                continue;
            known = true;
            // The value is the next argument, whatever it looks like, as the ports and
            // the language are read.
            const bool missing =
                attached ? argument.size() == option.name.size() + 1 : i + 1 >= arguments.size();
            if (!attached)
                ++i;
            if (missing)
                problem = QStringLiteral("%1 needs %2").arg(option.name, QLatin1String(option.value));
        }
        if (!known)
            problem = argument.startsWith('-') && argument.size() > 1
                          ? QStringLiteral("unknown option %1").arg(argument)
                          : QStringLiteral("unexpected argument \"%1\"").arg(argument);
        if (!problem.isEmpty() && parsed.refusal.isEmpty())
            parsed.refusal = QStringLiteral("ktv-panel: ") + problem;
    }
    if (!parsed.refusal.isEmpty()) {
        parsed.action = PanelArguments::Action::Refuse;
        return parsed;
    }
    parsed.ports = PortMap::parseArguments(arguments);
    parsed.language = languageArgument(arguments);
    return parsed;
}

QString panelUsage() {
    return QStringLiteral("usage: ktv-panel [--port PATH]... [--lang zh|en] [--demo]\n"
                          "       ktv-panel --help | --version\n\n"
                          "The control panel for a karaoke amplifier's sound processor. It finds the\n"
                          "processor on COM1..COM12 by itself and needs a graphical desktop.\n\n"
                          "  --port PATH    use PATH as the next of COM1..COM12 (repeatable);\n"
                          "                 tcp://HOST:PORT is a serial-device server on the network\n"
                          "  --lang zh|en   speak Chinese or English (default: the system's language)\n"
                          "  --demo         run against a simulated processor (the ktv-sim beside the\n"
                          "                 panel) on this computer, in place of COM1\n"
                          "  -h, --help     print this help and exit\n"
                          "  --version      print the program's name and version and exit\n\n"
                          "Qt's own options (-platform NAME, -display NAME, ...) are taken as well.\n"
                          "Without --port the ports are those in KTV_PANEL_PORTS (separated by %1),\n"
                          "else the system's serial ports.\n\n"
                          "Exit status: 0 when the panel ends, %2 when no display can be opened, %3 for\n"
                          "arguments it does not take.\n")
        .arg(QDir::listSeparator())
        .arg(ExitNoDisplay)
        .arg(ExitBadArguments);
}

QString noDisplayMessage(const QString& display, const QString& waylandDisplay) {
    const auto variable = [](const char* name, const QString& value) {
        return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1String(name))
                               : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    };
    return QStringLiteral("ktv-panel: no display could be opened (%1, %2). The panel needs a graphical "
                          "desktop; ktv-ctl does its jobs on the command line.\n")
        .arg(variable("DISPLAY", display), variable("WAYLAND_DISPLAY", waylandDisplay));
}

} // namespace ktv
