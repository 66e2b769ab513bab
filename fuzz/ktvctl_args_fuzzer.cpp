// Feeds arbitrary command lines to ktv-ctl's dispatcher: the input is split at NUL
// bytes into arguments, as a program receives them. Nothing is run; besides crashes
// and hangs it stops on a broken promise:
//  - a command line either names a command to run or ends with 0 (help, on standard
//    output) or 2 (refused, with a message on standard error), never anything else;
//  - a command runs only with the arguments it takes (its file count, a known
//    preset subcommand, a --for inside the timer's range);
//  - the decision depends on the arguments alone.

#include "FuzzRequire.h"
#include "tools/ktv-ctl/DeviceCommands.h"
#include "tools/ktv-ctl/Dispatcher.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

using namespace ktv::ctl;

namespace {

// Positional arguments a command runs with (preset: the subcommand and its files).
bool takesPositional(const QString& command, const QStringList& positional) {
    if (command == "read" || command == "upload" || command == "compare")
        return positional.size() == 1;
    if (command == "ports" || command == "monitor" || command == "snapshots")
        return positional.isEmpty();
    if (command == "preset") {
        const QString sub = positional.value(0);
        const int files = sub == "diff" ? 2 : sub == "defaults" || sub == "check" || sub == "show" ? 1 : -1;
        return positional.size() == files + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QStringList args;
    for (const QByteArray& arg : bytes.split('\0'))
        args << QString::fromLocal8Bit(arg);
    if (bytes.isEmpty())
        args.clear();

    const Decision d = decide(args);
    const CommandLine& line = d.line;
    if (d.command) {
        require(!line.finished() && line.output.isEmpty() && line.error.isEmpty(),
                "a command that runs has nothing printed for it");
        require(takesPositional(d.command->name, line.positional), "a command runs with its own arguments");
        require(line.forMs >= 0 && line.forMs <= MonitorSecondsMax * 1000, "--for fits the timer");
        require(line.forMs == 0 || QString(d.command->name) == "monitor", "only monitor takes --for");
    } else {
        require(line.exitCode == ExitOk || line.exitCode == ExitError, "arguments end the run with 0 or 2");
        require(line.exitCode == ExitOk ? !line.output.isEmpty() && line.error.isEmpty()
                                        : !line.error.isEmpty() && line.output.isEmpty(),
                "help goes to standard output, a refusal to standard error");
    }

    const Decision again = decide(args);
    require(again.command == d.command && again.line.exitCode == line.exitCode &&
                again.line.positional == line.positional && again.line.port == line.port &&
                again.line.forMs == line.forMs && again.line.error == line.error,
            "the same arguments, the same decision");

    for (const QString& arg : args)
        if (const std::optional<int> ms = monitorDurationMs(arg))
            require(*ms >= 1 && *ms <= MonitorSecondsMax * 1000, "a duration is a whole ms inside the range");
    return 0;
}
