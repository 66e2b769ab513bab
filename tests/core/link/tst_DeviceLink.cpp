// The link's transactions over the in-memory port: answers, held commands, time-outs
// and losses.

#include "core/link/CommLog.h"
#include "core/link/DeviceLink.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

class DeviceLinkTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetCommLog(); }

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
        QCOMPARE(f.link.SendCommand(true, 1, OpRead, 0, 0, 0, 0), completes);
        if (completes) {
            QCOMPARE(int(f.link.answerByte(0)), answer);
            QTRY_COMPARE(f.link.answerCount(), line.size()); // a second byte lands at index 1
            QCOMPARE(lost.count(), 0);
        } else {
            QCOMPARE(lost.count(), 1);
        }
    }

    void answerSplitOverTwoPolls() {
        FakeLink f;
        QTimer::singleShot(10, f.port, [&] { f.port->feed(bytes({0x01})); });
        QTimer::singleShot(40, f.port, [&] { f.port->feed(bytes({0x02})); });
        QVERIFY(f.link.SendCommand(true, 2, OpRead, 0, 0, 0, 0));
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
        QVERIFY(f.link.SendCommand(true, 255, OpRead, 0, 0, 0, 0));
        QCOMPARE(f.link.answerCount(), 1001);
        QCOMPARE(int(f.link.answerByte(1000)), 0x99);
        QCOMPARE(int(f.link.answerByte(4999)), 0x11);
    }

    void unsolicitedBytes() {
        FakeLink f;
        QSignalSpy keyReset(&f.link, &DeviceLink::keyResetReceived);
        QSignalSpy echo(&f.link, &DeviceLink::syncEchoReceived);
        f.port->feed(bytes({0x33, 0xFE, 0x55, 0xFC}));
        QCOMPARE(keyReset.count(), 1);
        QCOMPARE(echo.count(), 1);
        QVERIFY(f.link.connected()); // a stray ack or noise changes nothing
    }

    void receivedBytesAreLogged() {
        CommLog::instance().setEnabled(true);
        CommLog::instance().clear();
        FakeLink f;
        f.port->answer = [](const QByteArray&) { return bytes({0x0A}); };
        QVERIFY(f.link.SendCommand(true, 1, OpRead, 0, 2, 5, 0));
        QCOMPARE(CommLog::instance().text(), "\r\n" + LogSentEntry.translated().arg("CD,01,00,02,05,00") +
                                                 "\r\n" + LogReceivedEntry.translated().arg("0A"));
    }

    // While one command waits, another asked for from an event handler is held and
    // goes out only after the first has completed; each keeps its own answer.
    void reentrantCommandIsQueued() {
        FakeLink f;
        QList<int> order;
        f.port->answerDelayMs = 30;
        f.port->answer = [&](const QByteArray& w) {
            order << w[2]; // group byte of the frame written
            return w[2] == 0 ? bytes({0x33}) : bytes({0x21});
        };
        bool innerOk = false;
        int innerAnswer = -1;
        QTimer::singleShot(5, &f.link, [&] {
            QVERIFY(f.link.waiting());
            innerOk = f.link.SendCommand(true, 1, OpRead, 6, 0, 1, 0);
            innerAnswer = f.link.answerByte(0);
        });
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13));
        QTRY_VERIFY(innerOk);
        QCOMPARE(innerAnswer, 0x21);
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

    // Held reads each return their own answer, although their callers return in the
    // reverse order (nested event loops unwind innermost first).
    void heldReadsKeepTheirOwnAnswers() {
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
                QVERIFY(f.link.SendCommand(true, 1, OpRead, GroupMasterVolume, 0, std::uint8_t(g), 0));
                answers[g] = f.link.answerByte(0);
                returned << g;
            });
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13));
        QTRY_COMPARE(returned.size(), 3);
        QCOMPARE(returned, QList<int>({2, 1, 0}));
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
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13));
        QVERIFY(activeWhileWaiting);
        QVERIFY(!f.link.receivePollActive());
        f.port->answer = nullptr;
        QVERIFY(!f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13)); // time-out
        QVERIFY(!f.link.receivePollActive());
        QSignalSpy keyReset(&f.link, &DeviceLink::keyResetReceived);
        f.port->OpenPort("fake");
        f.port->feed(bytes({0xFE}));
        QCOMPARE(keyReset.count(), 1);
    }

    void reentrantCommandAfterTimeoutFailsSilently() {
        FakeLink f;
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        bool innerResult = true;
        QTimer::singleShot(5, &f.link,
                           [&] { innerResult = f.link.SendCommand(false, 0, OpSet, 10, 0, 0, 1); });
        QVERIFY(!f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13)); // no answer: time-out
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!innerResult);
        QCOMPARE(f.port->writes.size(), 1); // the held command never reached the dead link
        QTest::qWait(300);
        QCOMPARE(lost.count(), 1);
    }

    // The application quits while a command waits and another is held behind it (the
    // tool's run time ends, the last window closes): both waits end unanswered, no
    // command keeps the turn, and once the loops run again the link works.
    void quitWhileCommandsWait() {
        FakeLink f;
        bool outer = true, held = true;
        QTimer::singleShot(0, &f.link, [&] {
            QTimer::singleShot(10, &f.link, [&] { held = f.link.SendCommand(false, 0, OpSet, 10, 0, 0, 1); });
            QTimer::singleShot(30, &f.link, [] { QCoreApplication::exit(0); });
            outer = f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13);
        });
        QCoreApplication::exec();
        QVERIFY(!outer);
        QVERIFY(!held);
        QVERIFY(!f.link.waiting());
        f.ackAll();
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 0, 0, 3, 13));
        QVERIFY(f.link.connected());
    }

    // A link given up goes down before the message, and one loss gives one message.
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
            QCOMPARE(f.link.statusText(), StatusDisconnected.translated());
            seen << message;
            f.port->vanish();  // the port goes while the message box is up
            QTest::qWait(200); // a modal message box: events run meanwhile
        });
        if (cause == "vanish")
            QTimer::singleShot(20, f.port, [&] { f.port->vanish(); });
        if (cause == "drop")
            QTimer::singleShot(20, &f.link, [&] { f.link.dropLink(); });
        QVERIFY(!f.link.SendCommand(true, 1, OpRead, 0, 0, 0, 0));
        QTest::qWait(250);
        QCOMPARE(seen, QStringList({LinkTimeoutMessage.translated()}));
    }

    void probeTimeoutIsSilent() {
        FakeLink f(false);
        f.link.setProbing(true);
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        QVERIFY(!f.link.SendCommand(true, 1, OpIdentify, 0, 0, 0, 0x6E));
        QCOMPARE(lost.count(), 0);
        QVERIFY(f.port->isOpen()); // the scan closes it
    }

    void mutePause() {
        FakeLink f;
        LinkTimings t = f.link.timings();
        t.mutePause = t.answerTimeout + 100; // the pause does not count against the time-out
        f.link.setTimings(t);
        f.ackAll();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 7, 0, 0, 1, true));
        QVERIFY(clock.elapsed() < t.mutePause);
        clock.restart();
        // MUTE off: the pause comes first, longer than the answer time-out, and the
        // ack that arrived meanwhile still completes the command.
        QVERIFY(f.link.SendCommand(false, 0, OpSet, 7, 0, 0, 0, true));
        QVERIFY(clock.elapsed() >= t.mutePause);
    }
};

QTEST_GUILESS_MAIN(DeviceLinkTest)
#include "tst_DeviceLink.moc"
