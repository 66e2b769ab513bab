/*
 * Checks the panel's command line and builds the texts said before the window exists.
 * parsePanelArguments walks the arguments once to catch help, version, the demo switch and the
 * first problem. Only when nothing was refused does it read the ports and the language, through
 * PortMap::parseArguments and languageArgument. panelUsage and noDisplayMessage fill translated
 * texts with the list separator, the exit codes and the display variables.
 */
#include "PanelArguments.h"

#include "core/link/PortMap.h"
#include "core/texts/Language.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"

#include <QDir>

namespace ktv {
namespace {

// The options that take a value, with what the value is.
struct ValueOption {
    QString name;
    const Text* value;
};

} // namespace

PanelArguments parsePanelArguments(const QStringList& arguments) {
    const ValueOption valueOptions[] = {{QLatin1String(PortMap::ArgumentOption), &PortValue},
                                        {QLatin1String(LanguageOption), &LanguageValue}};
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
            // Both "--port PATH" and "--port=PATH" match; "--portX" matches neither and is left to
            // be reported as unknown.
            const bool attached = argument.startsWith(option.name + '=');
            if (argument != option.name && !attached)
                continue;
            known = true;
            // The value is the next argument, whatever it looks like, as the ports and
            // the language are read.
            const bool missing =
                attached ? argument.size() == option.name.size() + 1 : i + 1 >= arguments.size();
            // Steps past the value so it is never checked as an argument of its own.
            if (!attached)
                ++i;
            if (missing)
                problem = ArgumentNeedsValue.translated().arg(option.name, option.value->translated());
        }
        // A lone "-" counts as an unexpected word, not an unknown option.
        if (!known)
            problem = argument.startsWith('-') && argument.size() > 1
                          ? UnknownOption.translated().arg(argument)
                          : UnexpectedArgument.translated().arg(argument);
        // Only the first problem is kept, but the walk goes on, so a --help or --version further
        // along still returns before the refusal.
        if (!problem.isEmpty() && parsed.refusal.isEmpty())
            parsed.refusal = QStringLiteral("ktv-panel: ") + problem;
    }
    if (!parsed.refusal.isEmpty()) {
        parsed.action = PanelArguments::Action::Refuse;
        return parsed;
    }
    // The ports and the language are read again from the whole list by their own parsers; the loop
    // above only decides whether the line is acceptable.
    parsed.ports = PortMap::parseArguments(arguments);
    parsed.language = languageArgument(arguments);
    return parsed;
}

QString panelUsage() {
    // Each chained arg fills the lowest marker left, so the separator and the two exit codes take
    // %1, %2 and %3 in turn.
    return PanelUsage.translated().arg(QDir::listSeparator()).arg(ExitNoDisplay).arg(ExitBadArguments);
}

QString noDisplayMessage(const QString& display, const QString& waylandDisplay, Language language) {
    // A value that is empty, whether null or set to nothing, reads as "not set"; any other gives
    // NAME=value.
    const auto variable = [language](const char* name, const QString& value) {
        return value.isEmpty()
                   ? Translations::translate(DisplayVariableNotSet, language).arg(QLatin1String(name))
                   : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    };
    return QStringLiteral("ktv-panel: ") +
           Translations::translate(NoDisplayMessage, language)
               .arg(variable("DISPLAY", display), variable("WAYLAND_DISPLAY", waylandDisplay)) +
           QLatin1Char('\n');
}

} // namespace ktv
