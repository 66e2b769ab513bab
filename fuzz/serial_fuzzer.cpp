// Feeds arbitrary bytes to the link's receive path around real commands, through the
// in-memory port. The input is a script: a step byte, then the step's own bytes; the
// processor's reply to every frame written is taken from the script too (a length,
// then that many bytes), so replies can be short, long, noisy or missing.
// Besides crashes and hangs it stops on a broken promise:
//  - after every step no command is in flight and the receive poll is off;
//  - the answer count stays inside the answer buffer;
//  - a read that returned true has at least its answer length collected;
//  - commands held behind a waiting one go out in the order they were asked for;
//  - a bulk read that does not complete leaves the panel exactly as it was.

#include "core/link/BulkTransfers.h"
#include "core/link/DeviceLink.h"
#include "core/params/PanelState.h"
#include "FuzzRequire.h"
#include "tests/support/FakePort.h"
#include "tests/support/LinkWaits.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>

using namespace ktv;

namespace {

class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_pos >= m_size; }
    std::uint8_t next() { return done() ? 0 : m_data[m_pos++]; }
    QByteArray take(std::size_t n) {
        n = std::min(n, m_size - m_pos);
        const QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), int(n));
        m_pos += n;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Every interval short: a missing reply costs one millisecond, not four seconds.
LinkTimings fuzzTimings() {
    LinkTimings t;
    t.probeTimeout = 1;
    t.answerTimeout = 1;
    t.mutePause = 0;
    t.mismatchPause = 0;
    return t;
}

void connect(DeviceLink& link, FakePort& port) {
    if (link.connected())
        return;
    port.OpenPort("fuzz");
    port.ConfigurePort(9600, 8);
    link.setConnected();
}

// Commands asked for while one waits (from timers, as clicks would be): the frames
// must reach the line in the order asked.
void heldCommands(DeviceLink& link, FakePort& port) {
    const int before = int(port.writes.size());
    QObject scope; // ends every timer of this step with it
    int ended = 0;
    const auto count = [&ended](const Reply&) { ++ended; };
    QTimer::singleShot(0, &scope, [&] {
        QTimer::singleShot(0, &scope,
                           [&] { link.send(Command::ask(OpRead, GroupMasterVolume, 0, 2), count, &scope); });
        link.send(Command::ask(OpRead, GroupMasterVolume, 0, 1), count, &scope);
    });
    link.send(Command::write(OpSet, GroupExciter, 0, 0, 1), count, &scope);
    waitUntil([&] { return ended == 3; });
    // What went out is a prefix of: the EXCITER write, volume 1, volume 2.
    const QList<int> asked = {-1, 1, 2};
    int next = 0;
    for (int i = before; i < port.writes.size(); ++i) {
        const QByteArray& w = port.writes[i];
        if (w.size() != 6)
            continue; // a keep-alive byte
        const int which = w[2] == GroupMasterVolume ? int(w[4]) : -1;
        while (next < asked.size() && asked[next] != which)
            ++next;
        require(next < asked.size(), "held commands go out first in, first out");
        ++next;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    auto* port = new FakePort;
    port->answerDelayMs = 0;
    port->answer = [&script](const QByteArray& written) {
        return written.size() == 6 ? script.take(script.next() % 8) : QByteArray();
    };
    DeviceLink link(std::unique_ptr<SerialPort>(port), fuzzTimings());
    PanelState state;
    BulkTransfers bulk(link, state);
    connect(link, *port);

    while (!script.done()) {
        switch (script.next() % 8) {
        case 0: { // a read of one to three bytes
            const int length = 1 + script.next() % 3;
            const Command read{CommandFrame(OpRead, GroupMasterVolume, 0, 0, 0), length, false, std::nullopt};
            if (sendAndWait(link, read).answered())
                require(link.answerCount() >= length, "a completed read has its whole answer");
            break;
        }
        case 1: // a write acknowledged by 0x33, MUTE off pausing before its wait
            sendAndWait(link, Command::write(OpSet, GroupMute, 0, 0, script.next() & 1, true));
            break;
        case 2: // bytes nobody asked for
            port->feed(script.take(script.next() % 16));
            break;
        case 3:
            heldCommands(link, *port);
            break;
        case 4: {
            PanelState before;
            before.assign(state);
            if (readAll(bulk) != TransferResult::Completed)
                require(state.sameSettings(before), "a read that fails changes nothing");
            break;
        }
        case 5:
            uploadAll(bulk);
            break;
        case 6:
            link.SendSyncByte();
            break;
        default:
            connect(link, *port);
            break;
        }
        require(!link.waiting(), "no command in flight between steps");
        require(!link.receivePollActive(), "no receive poll while nothing waits");
        require(link.answerCount() >= 0 && link.answerCount() < DeviceLink::AnswerBufferSize,
                "the answer count stays inside the buffer");
    }
    return 0;
}
