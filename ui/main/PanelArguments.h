#pragma once

#include "core/texts/Language.h"

#include <QString>
#include <QStringList>

namespace ktv {

// The panel's command line: --port PATH (repeatable), --lang zh|en, --demo, --help (-h)
// and --version. Qt's own options (-platform NAME, -display NAME, ...) are taken out by the
// application object, so arguments are refused only once it exists; --help and
// --version are answered before it, without a display.
struct PanelArguments {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QStringList ports; // every --port, in order (PortMap::parseArguments)
    QString language;  // the --lang value (languageArgument), null when not given
    QString refusal;   // Refuse: what is wrong, one line starting with the program's name
    bool demo = false; // --demo: against a simulated processor (DemoProcessor)
};

constexpr char DemoOption[] = "--demo";

// `arguments` without the program's name. The first --help or --version wins over
// anything else on the line; otherwise the first argument the panel does not take
// (an unknown option, any other word, --port or --lang without its value) refuses
// the line.
PanelArguments parsePanelArguments(const QStringList& arguments);

// What --help prints; also follows a refusal.
QString panelUsage();

// Said instead of Qt's fatal error when the application object cannot open a display:
// `display` and `waylandDisplay` are the values of DISPLAY and WAYLAND_DISPLAY (null
// when not set). In `language`, the panel's: no translation is installed yet then.
QString noDisplayMessage(const QString& display, const QString& waylandDisplay, Language language);

// The exit codes of the panel besides 0.
constexpr int ExitNoDisplay = 1;
constexpr int ExitBadArguments = 2;

} // namespace ktv
