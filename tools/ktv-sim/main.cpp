// ktv-sim: a simulated processor on a pseudo-terminal or a TCP port. Prints the port
// path the panel opens, then answers frames until it is stopped (Ctrl-C, SIGTERM; on
// Windows also Ctrl-Break and closing its console window).

#include "core/presets/PresetFile.h"
#include "KtvVersion.h"
#include "SimLine.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <string>
#include <thread>

using namespace ktv;

namespace {

// Handed to SimPort::watchStopRequests once every port is open, and read by the serving loop each
// round; the loop ends as soon as it is nonzero. A volatile std::sig_atomic_t is the type a signal
// handler may write.
volatile std::sig_atomic_t stopRequested = 0;

void usage(FILE* out) {
    std::fprintf(out, "Usage: ktv-sim [options]\n"
                      "A simulated karaoke processor on a pseudo-terminal or a TCP port. Prints the\n"
                      "port path to open (a device, or tcp://127.0.0.1:PORT), one line per processor,\n"
                      "then answers like the processor until stopped (Ctrl-C).\n\n"
                      "Options:\n"
                      "  --tcp PORT            listen on 127.0.0.1:PORT instead (0: any free port)\n"
                      "  --count N             N processors, each with its own settings: N terminals,\n"
                      "                        or TCP ports PORT to PORT+N-1; the options apply to all\n"
                      "  --model BYTE          answer the identify command with BYTE (default 0x6E)\n"
                      "  --silent              answer nothing at all\n"
                      "  --no-echo             do not echo the keep-alive byte 0xFC\n"
                      "  --refuse-key          answer key changes with 0x00 (refused)\n"
                      "  --delay MS            wait MS milliseconds before every answer\n"
                      "  --paced               take each byte's time on a 9600 baud line\n"
                      "  --key-reset-every MS  send the key reset byte 0xFE unasked every MS ms\n"
                      "  --noise-every MS      send a meaningless byte every MS ms\n"
                      "  --hangup-after N      answer N frames, then hang up at the next one\n"
                      "  --silent-after N      answer N frames, then fall silent\n"
                      "  --ignore-write N      acknowledge the N-th setting written (set or store\n"
                      "                        frame, counted from 1, key changes aside) but keep\n"
                      "                        the old value\n"
                      "  --answer-twice        send every answer twice\n"
                      "  --second-line         give each processor a second line, as another program\n"
                      "                        reaches it through the same serial server: a second\n"
                      "                        terminal, or TCP ports PORT+N to PORT+2N-1; printed\n"
                      "                        after the first, a space between; it answers plainly\n"
                      "                        (no option above applies to it)\n"
                      "  --load FILE           start from the settings of preset FILE\n"
                      "  --save FILE           save the settings to preset FILE when stopped\n"
                      "  --trace FILE          write every frame received to FILE, one line each\n"
                      "  --link PATH           also make PATH a symbolic link to the device\n"
                      "                        (with --count, the N-th processor's --save, --trace\n"
                      "                        and --link files take -N before the extension from 2 on)\n"
                      "  --parent PID          stop when process PID, the one that started ktv-sim,\n"
                      "                        ends, however it ends (Linux)\n"
                      "  --version             print the program's name and version\n"
                      "  --help                show this text\n");
}

// Base 0 accepts decimal, hex and octal alike: "110", "0x6E" and "0156" all give 110. The text
// fails on a range error from strtol, on no digits at all ("" or "ms"), and on trailing text
// ("12ms" stops at 'm').
bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 0);
    if (errno || end == text || *end)
        return false;
    out = int(v);
    return true;
}

// The file of the n-th processor (from 1): the first keeps `path`, the others get
// "-n" before the extension (room.txt, room-2.txt, ...).
std::string numberedPath(const std::string& path, int n) {
    // An empty path means the option was not given, so no file named "-2" appears out of nothing.
    if (n == 1 || path.empty())
        return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot counts as an extension only when it lies after the last slash and is not the name's
    // first character. For n = 3, "room.txt" gives "room-3.txt", "a.b/room" gives "a.b/room-3",
    // and "dir/.hidden" (dot 4, slash + 1 = 4) gives "dir/.hidden-3".
    const bool hasExtension = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
    const std::size_t at = hasExtension ? dot : path.size();
    return path.substr(0, at) + "-" + std::to_string(n) + path.substr(at);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ktv-sim"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    SimOptions options;
    QString loadPath, savePath;
    std::string tracePath, linkPath;
    std::optional<int> tcpPort; // none: pseudo-terminals
    int count = 1;
    bool secondLine = false;
    int parentPid = 0;

    // Arguments are read in order. A value-taking option consumes the next argument by advancing
    // i, so a value such as "--silent" is never read as an option. A missing or bad value exits
    // with status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto needValue = [&](int& out) {
            if (i + 1 >= argc || !parseInt(argv[i + 1], out)) {
                std::fprintf(stderr, "ktv-sim: %s needs a number\n", arg.c_str());
                std::exit(2);
            }
            ++i;
        };
        auto needText = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ktv-sim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // A preset name that does not survive the way to a QString and back would
        // name another file: refused instead.
        auto needFileName = [&]() -> QString {
            const QByteArray name(needText().c_str());
            const QString decoded = QFile::decodeName(name);
            if (QFile::encodeName(decoded) != name) {
                std::fprintf(stderr, "ktv-sim: %s: the file name is not valid UTF-8\n", arg.c_str());
                std::exit(2);
            }
            return decoded;
        };
        // Scratch value for --model and --tcp, which convert or store it after parsing.
        int v = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return 0;
        } else if (arg == "--model") {
            needValue(v);
            // Only the low eight bits survive the cast: 0x16E answers as 0x6E.
            options.modelByte = std::uint8_t(v);
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--no-echo") {
            options.echoSync = false;
        } else if (arg == "--refuse-key") {
            options.refuseKey = true;
        } else if (arg == "--delay") {
            needValue(options.delayMs);
        } else if (arg == "--paced") {
            options.paced = true;
        } else if (arg == "--key-reset-every") {
            needValue(options.keyResetEveryMs);
        } else if (arg == "--noise-every") {
            needValue(options.noiseEveryMs);
        } else if (arg == "--hangup-after") {
            needValue(options.hangupAfter);
        } else if (arg == "--silent-after") {
            needValue(options.silentAfter);
        } else if (arg == "--ignore-write") {
            needValue(options.ignoreWrite);
        } else if (arg == "--answer-twice") {
            options.answerTwice = true;
        } else if (arg == "--second-line") {
            secondLine = true;
        } else if (arg == "--load") {
            loadPath = needFileName();
        } else if (arg == "--save") {
            savePath = needFileName();
        } else if (arg == "--trace") {
            tracePath = needText();
        } else if (arg == "--link") {
            linkPath = needText();
        } else if (arg == "--tcp") {
            needValue(v);
            tcpPort = v;
        } else if (arg == "--count") {
            needValue(count);
        } else if (arg == "--parent") {
            needValue(parentPid);
            // Zero and negative ids are refused before anything is watched.
            if (parentPid <= 0) {
                std::fprintf(stderr, "ktv-sim: --parent needs a process id\n");
                return 2;
            }
            // At once: the sooner it holds, the shorter the time in which the parent can
            // end unseen.
            if (!SimPort::endWithParent(parentPid)) {
                std::fprintf(stderr, "ktv-sim: process %d has ended already\n", parentPid);
                return 1;
            }
        } else {
            std::fprintf(stderr, "ktv-sim: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    // With port 0 the system picks every port, so only a fixed base needs room. The last port is
    // base + count × lines − 1: --tcp 65530 --count 3 --second-line reaches 65535 and passes,
    // while --count 4 would reach 65537 and is refused.
    if (count < 1 || (tcpPort && (*tcpPort < 0 || *tcpPort > 65535 ||
                                  (*tcpPort > 0 && *tcpPort + count * (secondLine ? 2 : 1) - 1 > 65535)))) {
        std::fprintf(stderr,
                     "ktv-sim: --count needs 1 or more, --tcp a port 0..65535 that leaves room for them\n");
        return 2;
    }
    // Only the pseudo-terminal path takes a link; with TCP it would be dropped unseen, so it is
    // refused.
    if (tcpPort && !linkPath.empty()) {
        std::fprintf(stderr, "ktv-sim: --link names a terminal; a TCP port has none\n");
        return 2;
    }

    // The preset is imported once, before any port opens. A bad file therefore exits with status 2
    // without printing a port, and every processor loads from this one state.
    PanelState loadedState;
    if (!loadPath.isEmpty()) {
        const PresetResult loaded = ImportPresetFile(loadedState, loadPath);
        if (!loaded.ok()) {
            std::fprintf(stderr, "ktv-sim: %s: %s\n", qPrintable(loadPath),
                         loaded.status == PresetResult::FileMissing ? "no such file"
                                                                    : qPrintable(loaded.message));
            return 2;
        }
    }

    SimPort::prepareProcess();
    std::vector<std::FILE*> traces;
    std::vector<std::unique_ptr<SimLine>> lines;
    // Port 0 lets the system pick a free port for each.
    auto open = [&](SimLine& line, int tcpOffset, const std::string& link) {
        return tcpPort ? line.port().listenTcp(*tcpPort == 0 ? 0 : *tcpPort + tcpOffset)
                       : line.port().openPty(link);
    };
    for (int n = 1; n <= count; ++n) {
        // A trace file that cannot be opened leaves nullptr, the same value as no --trace at all,
        // and no error is printed.
        std::FILE* trace = tracePath.empty() ? nullptr : std::fopen(numberedPath(tracePath, n).c_str(), "w");
        traces.push_back(trace);
        // Shared so that a processor's second line works on the same memory as its first.
        auto processor = std::make_shared<SimProcessor>();
        if (!loadPath.isEmpty())
            processor->loadFrom(loadedState);
        auto line = std::make_unique<SimLine>(options, trace, processor);
        // Returning here leaves the lines opened so far to their unique_ptr destructors.
        if (!open(*line, n - 1, numberedPath(linkPath, n)))
            return 1;
        lines.push_back(std::move(line));
        if (secondLine) {
            auto second = std::make_unique<SimLine>(SimOptions{}, nullptr, processor);
            if (!open(*second, count + n - 1, std::string()))
                return 1;
            lines.push_back(std::move(second));
        }
    }

    // Stop requests are watched only from here, after every port opened successfully.
    SimPort::watchStopRequests(&stopRequested);
    const std::size_t perProcessor = secondLine ? 2 : 1;
    // Lines are stored per processor, first then second. (i+1) % perProcessor is 0 at the last
    // line of each processor, so a newline ends it and a space joins the pair. With one line each
    // it is always 0.
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::printf("%s%s", lines[i]->port().name().c_str(), (i + 1) % perProcessor ? " " : "\n");
    // Flushed at once, because stdout read through a pipe is fully buffered and a caller waits for
    // these names.
    std::fflush(stdout);

    std::vector<SimPort*> ports;
    for (const auto& line : lines)
        ports.push_back(&line->port());
    bool anyLineUp = true;
    // Runs until a stop is requested, or until every line has hung up, for example after
    // --hangup-after.
    while (!stopRequested && anyLineUp) {
        const auto now = SimClock::now();
        // The wait lasts at most 200 ms. Each line's nextWake is given the current wake time and
        // its result becomes the new one. A wake already past gives a timeout of 0 rather than a
        // negative one.
        auto wake = now + std::chrono::milliseconds(200);
        for (const auto& line : lines)
            wake = line->nextWake(wake);
        const int timeout = int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count()));
        SimPort::wait(ports, timeout);
        // The flags are rebuilt each round: nobodyThere when any serve() returned false, anyLineUp
        // when at least one line is not hung up.
        bool nobodyThere = false;
        anyLineUp = false;
        for (const auto& line : lines) {
            if (!line->serve())
                nobodyThere = true;
            anyLineUp = anyLineUp || !line->hungUp();
        }
        // A terminal nobody has open reports a hang-up at once: wait for the panel to come back.
        if (nobodyThere)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The first failed save sets status 1, but the other processors are still saved.
    int status = 0;
    for (int n = 1; n <= count; ++n) {
        // traces holds one entry per processor, in processor order, with nullptr where no file was
        // opened.
        if (traces[n - 1])
            std::fclose(traces[n - 1]);
        if (savePath.isEmpty())
            continue;
        PanelState state;
        // Each processor's first line sits at (n−1) × perProcessor. With second lines, processor 3
        // is at index 4; its second line shares the same processor anyway.
        lines[(n - 1) * perProcessor]->processor().saveTo(state);
        const PresetResult saved = SavePresetFile(
            state, QFile::decodeName(numberedPath(std::string(QFile::encodeName(savePath)), n).c_str()));
        if (!saved.ok()) {
            std::fprintf(stderr, "ktv-sim: %s\n", qPrintable(saved.message));
            status = 1;
        }
    }
    // All lines are destroyed before SimPort::stopFinished runs.
    lines.clear();
    SimPort::stopFinished();
    return status;
}
