// The link's transactions over the in-memory port: answers, held commands, time-outs
// and losses.

#include "core/link/CommLog.h"
#include "core/link/DeviceLink.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"

#include <optional>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

// One command sent and waited for: true when it was answered (its answer is then at
// the start of the link's answer buffer).
bool sendWaiting(DeviceLink& link, int answerLength, int op, int group, int mode, int address, int value,
                 bool pauseWhenZero = false) {
    const CommandFrame frame{std::uint8_t(op), std::uint8_t(group), std::uint8_t(mode), std::uint8_t(address),
                             std::uint8_t(value)};
    return sendAndWait(link, Command{frame, answerLength, pauseWhenZero, std::nullopt}).answered();
}

} // namespace

class DeviceLinkTest : public QObject {
    Q_OBJECT
private slots:

    void progressRule_data() {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("first frame: no update") << 1 << 211 << -1;
        QTest::newRow("5 of 211") << 5 << 211 << 2;
        QTest::newRow("10 of 211") << 10 << 211 << 4;
        QTest::newRow("210 of 211") << 210 << 211 << 99;
        QTest::newRow("211 of 211") << 211 << 211 << 100;
        QTest::newRow("42 of 42") << 42 << 42 << 100;
        QTest::newRow("past the total") << 213 << 212 << 100;
    }
    void progressRule() {
        QFETCH(int, sent);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(DeviceLink::progressAfter(sent, total), percent);
    }

    // The answer bytes the processor sends, and whether a one-byte read completes.
    void readAnswers_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("answer");
        QTest::newRow("value") << bytes({0x0A}) << true << 0x0A;
        QTest::newRow("ack is data") << bytes({0x33}) << true << 0x33;
        QTest::newRow("echo is never data") << bytes({0xFC}) << false << 0;
        QTest::newRow("key reset is never data") << bytes({0xFE}) << false << 0;
        QTest::newRow("two bytes: first completes") << bytes({0x07, 0x09}) << true << 0x07;
    }
    void readAnswers() {
        QFETCH(QByteArray, line);
        QFETCH(bool, completes);
        QFETCH(int, answer);
        FakeLink f;
        f.port->answer = [line](const QByteArray&) { return line; };
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        QCOMPARE(sendWaiting(f.link, 1, OpRead, 0, 0, 0, 0), completes);
        if (completes) {
            QCOMPARE(int(f.link.answerByte(0)), answer);
            QTRY_COMPARE(f.link.answerCount(), line.size()); // a second byte lands at index 1
            QCOMPARE(lost.count(), 0);
        } else {
            QTRY_COMPARE(lost.count(), 1);
        }
    }

    void answerSplitOverTwoPolls() {
        FakeLink f;
        QTimer::singleShot(10, f.port, [&] { f.port->feed(bytes({0x01})); });
        QTimer::singleShot(40, f.port, [&] { f.port->feed(bytes({0x02})); });
        QVERIFY(sendWaiting(f.link, 2, OpRead, 0, 0, 0, 0));
        QCOMPARE(int(f.link.answerByte(0)), 1);
        QCOMPARE(int(f.link.answerByte(1)), 2);
    }

    // A flood while a read waits keeps landing inside the buffer: once 5000 bytes
    // are collected, collection goes on at index 1000.
    void answerBufferWraps() {
        FakeLink f;
        QTimer::singleShot(5, &f.link, [&] {
            for (int i = 0; i < 5001; ++i)
                f.link.handleReceivedByte(std::uint8_t(i == 5000 ? 0x99 : 0x11));
        });
        // Complete at the 255th byte; the rest still lands in the buffer.
        QVERIFY(sendWaiting(f.link, 255, OpRead, 0, 0, 0, 0));
        QCOMPARE(f.link.answerCount(), 1001);
        QCOMPARE(int(f.link.answerByte(1000)), 0x99);
        QCOMPARE(int(f.link.answerByte(4999)), 0x11);
    }

    void unsolicitedBytes() {
        FakeLink f;
        QSignalSpy keyReset(&f.link, &DeviceLink::keyResetReceived);
        QSignalSpy echo(&f.link, &DeviceLink::syncEchoReceived);
        f.port->feed(bytes({0x33, 0xFE, 0x55, 0xFC}));
        QTRY_COMPARE(keyReset.count(), 1);
        QCOMPARE(echo.count(), 1);
        QVERIFY(f.link.connected()); // a stray ack or noise changes nothing
    }

    void receivedBytesAreLogged() {
        FakeLink f;
        f.link.log().setEnabled(true);
        f.port->answer = [](const QByteArray&) { return bytes({0x0A}); };
        QVERIFY(sendWaiting(f.link, 1, OpRead, 0, 2, 5, 0));
        QCOMPARE(f.link.log().text(), "\r\n" + LogSentEntry.translated().arg("CD,01,00,02,05,00") + "\r\n" +
                                          LogReceivedEntry.translated().arg("0A"));
    }

    // While one command waits, another asked for meanwhile is queued and goes out only
    // after the first has completed; each gets its own answer.
    void commandAskedForWhileOneWaitsIsQueued() {
        FakeLink f;
        QList<int> order;
        f.port->answerDelayMs = 30;
        f.port->answer = [&](const QByteArray& w) {
            order << w[2]; // group byte of the frame written
            return w[2] == 0 ? bytes({0x33}) : bytes({0x21});
        };
        std::optional<Reply> inner;
        QTimer::singleShot(5, &f.link, [&] {
            QVERIFY(f.link.waiting());
            f.link.send(Command::ask(OpRead, 6, 0, 1), [&](const Reply& r) { inner = r; });
        });
        QVERIFY(sendWaiting(f.link, 0, OpSet, 0, 0, 3, 13));
        QTRY_VERIFY(inner);
        QVERIFY(inner->answered());
        QCOMPARE(int(inner->byte()), 0x21);
        QCOMPARE(order, QList<int>({0, 6}));
        QCOMPARE(f.port->writes.size(), 2);
    }

    // Clicks made while a slow processor has not yet answered the first go out in
    // the order they were made, so the processor ends where the panel shows it.
    void heldCommandsGoOutFirstInFirstOut() {
        FakeLink f;
        f.port->answerDelayMs = 40;
        f.ackAll();
        PanelState state;
        LiveEdits edits(f.link, state);
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        QTimer::singleShot(5, &f.link, [&] { edits.selectInput(0); });     // AUTO
        QTimer::singleShot(10, &f.link, [&] { edits.setExciter(false); }); // EXCITER off
        QTimer::singleShot(15, &f.link, [&] { edits.selectInput(2); });    // AUX
        edits.setExciter(true);                                            // EXCITER on
        QTRY_COMPARE(f.port->writes.size(), 4);
        QCOMPARE(f.port->writes, QList<QByteArray>({bytes({0xCD, 0x02, 0x0A, 0x00, 0x00, 0x01}),
                                                    bytes({0xCD, 0x02, 0x0C, 0x00, 0x00, 0x00}),
                                                    bytes({0xCD, 0x02, 0x0A, 0x00, 0x00, 0x00}),
                                                    bytes({0xCD, 0x02, 0x0C, 0x00, 0x00, 0x02})}));
        QTRY_VERIFY(!f.link.waiting());
        QCOMPARE(state.inputSelect(), 2);
        QVERIFY(!state.exciter());
        QCOMPARE(lost.count(), 0);
    }

    // Queued reads each get their own answer, in the order they were asked for.
    void queuedReadsKeepTheirOwnAnswers() {
        FakeLink f;
        f.port->answerDelayMs = 20;
        // A read of master volume g answers 0x10 + g; everything else is acknowledged.
        f.port->answer = [](const QByteArray& w) {
            return w[1] == char(OpRead) ? bytes({0x10 + w[4]}) : bytes({0x33});
        };
        QList<int> answers(3, -1);
        QList<int> returned;
        for (int g = 0; g < 3; ++g)
            QTimer::singleShot(5 + 5 * g, &f.link, [&, g] {
                f.link.send(Command::ask(OpRead, GroupMasterVolume, 0, g), [&, g](const Reply& r) {
                    QVERIFY(r.answered());
                    answers[g] = r.byte();
                    returned << g;
                });
            });
        QVERIFY(sendWaiting(f.link, 0, OpSet, 0, 0, 3, 13));
        QTRY_COMPARE(returned.size(), 3);
        QCOMPARE(returned, QList<int>({0, 1, 2}));
        QCOMPARE(answers, QList<int>({0x10, 0x11, 0x12}));
        QCOMPARE(f.port->writes.size(), 4);
        QCOMPARE(int(f.port->writes[1][4]), 0);
        QCOMPARE(int(f.port->writes[3][4]), 2);
    }

    // The receive poll runs only while an answer is awaited; bytes that come while
    // nothing waits are handled as they arrive.
    void receivePollOnlyWhileWaiting() {
        FakeLink f;
        f.ackAll();
        QVERIFY(!f.link.receivePollActive());
        bool activeWhileWaiting = false;
        QTimer::singleShot(1, &f.link, [&] { activeWhileWaiting = f.link.receivePollActive(); });
        QVERIFY(sendWaiting(f.link, 0, OpSet, 0, 0, 3, 13));
        QVERIFY(activeWhileWaiting);
        QVERIFY(!f.link.receivePollActive());
        f.port->answer = nullptr;
        QVERIFY(!sendWaiting(f.link, 0, OpSet, 0, 0, 3, 13)); // time-out
        QVERIFY(!f.link.receivePollActive());
        QSignalSpy keyReset(&f.link, &DeviceLink::keyResetReceived);
        f.port->OpenPort("fake");
        f.port->feed(bytes({0xFE}));
        QTRY_COMPARE(keyReset.count(), 1);
    }

    // A command queued behind one that times out ends unanswered without reaching the
    // dead link, and the loss is told once.
    void queuedCommandAfterTimeoutFailsSilently() {
        FakeLink f;
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        std::optional<Reply> inner;
        QTimer::singleShot(5, &f.link, [&] {
            f.link.send(Command::write(OpSet, 10, 0, 0, 1), [&](const Reply& r) { inner = r; });
        });
        QVERIFY(!sendWaiting(f.link, 0, OpSet, 0, 0, 3, 13)); // no answer: time-out
        QTRY_COMPARE(lost.count(), 1);
        QTRY_VERIFY(inner);
        QVERIFY(!inner->answered());
        QCOMPARE(f.port->writes.size(), 1); // the queued command never reached the dead link
        QTest::qWait(300);
        QCOMPARE(lost.count(), 1);
    }

    // A link destroyed while one command waits and another is queued (the window closes
    // in the middle of a job): neither handler is called, and nothing fires later.
    void destroyedWhileCommandsWait() {
        auto f = std::make_unique<FakeLink>();
        int called = 0;
        f->link.send(Command::write(OpSet, 0, 0, 3, 13), [&](const Reply&) { ++called; });
        f->link.send(Command::write(OpSet, 10, 0, 0, 1), [&](const Reply&) { ++called; });
        QVERIFY(f->link.waiting());
        f.reset();
        QTest::qWait(2 * ShortTimings().answerTimeout);
        QCOMPARE(called, 0);
    }

    // A link given up goes down before the message, and one loss gives one message.
    // The message names why the link was given up.
    void lossNamesItsCause_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("loss");
        QTest::newRow("no answer") << "silent" << int(LinkLoss::NoAnswer);
        QTest::newRow("port gone") << "vanish" << int(LinkLoss::PortGone);
        QTest::newRow("server closed") << "server" << int(LinkLoss::ServerClosed);
        QTest::newRow("network connection lost") << "network" << int(LinkLoss::ConnectionLost);
    }
    void lossNamesItsCause() {
        QFETCH(QString, how);
        QFETCH(int, loss);
        FakeLink f;
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        if (how == "silent") {
            QVERIFY(!sendWaiting(f.link, 1, OpRead, 0, 0, 0, 0));
        } else {
            if (how == "server")
                f.port->lossCauseOnVanish = PortScanCause::ServerClosed;
            if (how == "network")
                f.port->lossCauseOnVanish = PortScanCause::ConnectionLost;
            f.port->vanish();
        }
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(lost.first().at(0).toString(), LinkTimeoutMessage.translated());
        QCOMPARE(lost.first().at(1).value<LinkLoss>(), LinkLoss(loss));
    }

    void lossReportedOnce_data() {
        QTest::addColumn<QString>("cause");
        QTest::newRow("answer time-out") << "timeout";
        QTest::newRow("port vanished during a wait") << "vanish";
        QTest::newRow("dropped by keep-alive during a wait") << "drop";
    }
    void lossReportedOnce() {
        QFETCH(QString, cause);
        FakeLink f;
        QStringList seen;
        connect(&f.link, &DeviceLink::linkLost, &f.link, [&](const QString& message) {
            QVERIFY(!f.link.connected());
            QVERIFY(!f.link.port().isOpen());
            QCOMPARE(linkStatusText(f.link.status()), StatusDisconnected.translated());
            seen << message;
            f.port->vanish(); // the port goes while the message is up
        });
        if (cause == "vanish")
            QTimer::singleShot(20, f.port, [&] { f.port->vanish(); });
        if (cause == "drop")
            QTimer::singleShot(20, &f.link, [&] { f.link.dropLink(); });
        QVERIFY(!sendWaiting(f.link, 1, OpRead, 0, 0, 0, 0));
        QTest::qWait(250);
        QCOMPARE(seen, QStringList({LinkTimeoutMessage.translated()}));
    }

    // Whoever hears of an answer or a loss may close or replace the port: a loss is told
    // from the event loop, never inside the port's own signal, and a port let go lives
    // until its signal is over.
    void portsGoOnlyAfterTheirSignals() {
        FakeLink f;
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        int lostWhenDown = -1;
        connect(&f.link, &DeviceLink::connectedChanged, this, [&] { lostWhenDown = int(lost.count()); });
        f.port->vanish();
        QVERIFY(f.link.connected());
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(lostWhenDown, 0); // told once the link is down

        // An answer whose handler connects elsewhere; the old port's late loss is not the
        // new port's.
        QPointer<FakePort> old = f.port;
        old->OpenPort("fake");
        f.link.setConnected();
        auto* next = new FakePort;
        next->OpenPort("next");
        bool oldAliveInHandler = false;
        f.link.send(Command::ask(OpRead, 0, 0, 0), [&](const Reply&) {
            old->vanish();
            f.link.adoptPort(std::unique_ptr<SerialPort>(next), "next");
            oldAliveInHandler = !old.isNull();
        });
        old->feed(bytes({0x05}));
        QVERIFY(oldAliveInHandler);
        QTRY_VERIFY(!old);
        QTest::qWait(10);
        QVERIFY(f.link.connected());
        QVERIFY(next->isOpen());
        QCOMPARE(lost.count(), 1);
    }

    void mutePause() {
        FakeLink f;
        LinkTimings t = f.link.timings();
        t.mutePause = t.answerTimeout + 100; // the pause does not count against the time-out
        f.link.setTimings(t);
        f.ackAll();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendWaiting(f.link, 0, OpSet, 7, 0, 0, 1, true));
        QVERIFY(clock.elapsed() < t.mutePause);
        clock.restart();
        // MUTE off: the pause comes first, longer than the answer time-out, and the
        // ack that arrived meanwhile still completes the command.
        QVERIFY(sendWaiting(f.link, 0, OpSet, 7, 0, 0, 0, true));
        QVERIFY(clock.elapsed() >= t.mutePause);
    }
};

QTEST_GUILESS_MAIN(DeviceLinkTest)
#include "tst_DeviceLink.moc"
