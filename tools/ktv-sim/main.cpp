// ktv-sim: a simulated processor on a pseudo-terminal. Prints the device path the
// panel opens, then answers frames until it is stopped (SIGINT/SIGTERM).

#include "core/presets/PresetFile.h"
#include "SimProcessor.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <QFile>
#include <QString>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace ktv;
using Clock = std::chrono::steady_clock;

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) {
    stopRequested = 1;
}

// At 9600 baud with one start and one stop bit a byte takes 10 bits.
constexpr auto ByteTime = std::chrono::microseconds(10'000'000 / 9600);

struct Output {
    Clock::time_point due;
    std::vector<std::uint8_t> bytes;
};

void usage(FILE* out) {
    std::fprintf(out, "Usage: ktv-sim [options]\n"
                      "A simulated karaoke processor on a pseudo-terminal. Prints the device path,\n"
                      "then answers like the processor until stopped (Ctrl-C).\n\n"
                      "Options:\n"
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
                      "  --load FILE           start from the settings of preset FILE\n"
                      "  --save FILE           save the settings to preset FILE when stopped\n"
                      "  --trace FILE          write every frame received to FILE, one line each\n"
                      "  --link PATH           also make PATH a symbolic link to the device\n"
                      "  --help                show this text\n");
}

bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 0);
    if (errno || end == text || *end)
        return false;
    out = int(v);
    return true;
}

std::string hexLine(const std::uint8_t* bytes, int n) {
    std::string line;
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        line += buf;
    }
    return line + "\n";
}

// Bytes the other side has no room for are lost, as on a real line whose receiver's
// queue is full. Never waiting here keeps the simulator reading, and stoppable, when
// nobody reads its answers.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions options;
    QString loadPath, savePath;
    std::string tracePath, linkPath;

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
        int v = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--model") {
            needValue(v);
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
        } else if (arg == "--load") {
            loadPath = needFileName();
        } else if (arg == "--save") {
            savePath = needFileName();
        } else if (arg == "--trace") {
            tracePath = needText();
        } else if (arg == "--link") {
            linkPath = needText();
        } else {
            std::fprintf(stderr, "ktv-sim: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    SimProcessor processor;
    if (!loadPath.isEmpty()) {
        PanelState state;
        const PresetResult loaded = ImportPresetFile(state, loadPath);
        if (!loaded.ok()) {
            std::fprintf(stderr, "ktv-sim: %s: %s\n", qPrintable(loadPath),
                         loaded.status == PresetResult::FileMissing ? "no such file"
                                                                    : qPrintable(loaded.message));
            return 2;
        }
        processor.loadFrom(state);
    }

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("ktv-sim: pseudo-terminal");
        return 1;
    }
    const std::string device = ::ptsname(master);
    // Holding the other side open keeps the terminal alive between the panel's
    // opens and closes, and keeps it raw.
    const int slave = ::open(device.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("ktv-sim: open device");
        return 1;
    }
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(device.c_str(), linkPath.c_str()) != 0)
            std::perror("ktv-sim: --link");
    }
    FILE* trace = tracePath.empty() ? nullptr : std::fopen(tracePath.c_str(), "w");

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", device.c_str());
    std::fflush(stdout);

    std::deque<Output> pending;
    std::array<std::uint8_t, 6> frame{};
    int frameFill = 0;
    int framesAnswered = 0;
    bool hangUp = false;
    const auto start = Clock::now();
    auto nextKeyReset = start + std::chrono::milliseconds(options.keyResetEveryMs);
    auto nextNoise = start + std::chrono::milliseconds(options.noiseEveryMs);
    std::uint8_t noise = 0x00;

    auto queueAnswer = [&](Clock::time_point received, int bytesIn, std::vector<std::uint8_t> bytes) {
        auto due = received + std::chrono::milliseconds(options.delayMs);
        if (options.paced)
            due += ByteTime * (bytesIn + int(bytes.size()));
        // Answers leave in the order their questions came.
        if (!pending.empty() && pending.back().due > due)
            due = pending.back().due;
        pending.push_back({due, std::move(bytes)});
    };

    while (!stopRequested && !hangUp) {
        const auto now = Clock::now();
        auto wake = now + std::chrono::milliseconds(200);
        if (!pending.empty())
            wake = std::min(wake, pending.front().due);
        if (options.keyResetEveryMs > 0)
            wake = std::min(wake, nextKeyReset);
        if (options.noiseEveryMs > 0)
            wake = std::min(wake, nextNoise);
        const int timeout = int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count()));

        pollfd p{master, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout);
        const auto t = Clock::now();

        if (ready > 0 && (p.revents & POLLIN)) {
            std::uint8_t buf[512];
            const ssize_t n = ::read(master, buf, sizeof buf);
            for (ssize_t i = 0; i < n && !hangUp; ++i) {
                const std::uint8_t b = buf[i];
                if (frameFill == 0 && b == SyncByte) {
                    if (trace)
                        std::fputs("FC\n", trace), std::fflush(trace);
                    if (!options.silent && options.echoSync)
                        queueAnswer(t, 1, {SyncByte});
                    continue;
                }
                if (frameFill == 0 && b != FrameStart)
                    continue; // not the start of a frame: ignored
                frame[frameFill++] = b;
                if (frameFill < 6)
                    continue;
                frameFill = 0;
                if (trace)
                    std::fputs(hexLine(frame.data(), 6).c_str(), trace), std::fflush(trace);
                if (options.hangupAfter >= 0 && framesAnswered >= options.hangupAfter) {
                    hangUp = true;
                    break;
                }
                if (options.silentAfter >= 0 && framesAnswered >= options.silentAfter)
                    options.silent = true;
                std::vector<std::uint8_t> answer = processor.handleFrame(frame, options);
                ++framesAnswered;
                if (!options.silent && !answer.empty())
                    queueAnswer(t, 6, std::move(answer));
            }
        } else if (ready > 0 && (p.revents & (POLLHUP | POLLERR))) {
            // Nobody has the device open: wait for the panel to come back.
            ::usleep(10000);
        }

        const auto after = Clock::now();
        while (!pending.empty() && pending.front().due <= after) {
            writeAll(master, pending.front().bytes);
            pending.pop_front();
        }
        if (options.keyResetEveryMs > 0 && after >= nextKeyReset) {
            writeAll(master, {KeyResetByte});
            nextKeyReset = after + std::chrono::milliseconds(options.keyResetEveryMs);
        }
        if (options.noiseEveryMs > 0 && after >= nextNoise) {
            // Bytes that mean nothing to the panel: never an ack, model, echo or key reset.
            do
                ++noise;
            while (noise == AckByte || noise == ModelByte || noise == SyncByte || noise == KeyResetByte);
            writeAll(master, {noise});
            nextNoise = after + std::chrono::milliseconds(options.noiseEveryMs);
        }
    }

    if (trace)
        std::fclose(trace);
    int status = 0;
    if (!savePath.isEmpty()) {
        PanelState state;
        processor.saveTo(state);
        const PresetResult saved = SavePresetFile(state, savePath);
        if (!saved.ok()) {
            std::fprintf(stderr, "ktv-sim: %s\n", qPrintable(saved.message));
            status = 1;
        }
    }
    ::close(slave);
    ::close(master);
    if (!linkPath.empty())
        ::unlink(linkPath.c_str());
    return status;
}
