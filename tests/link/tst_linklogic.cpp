#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/DeviceLink.h"
#include "core/link/LiveEdits.h"
#include "core/link/PanelSession.h"
#include "core/link/PortMap.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "FakePort.h"
#include "LinkTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A link over a FakePort that is open and connected.
struct Fixture {
    FakePort* port = new FakePort;
    DeviceLink link{std::unique_ptr<SerialPort>(port), ShortTimings()};
    Fixture(bool connected = true) {
        link.OpenPort("fake");
        link.ConfigurePort();
        if (connected)
            link.setConnected();
    }
    // Acks every frame (and echoes keep-alives) after a few milliseconds.
    void ackAll() {
        port->answer = [](const QByteArray& w) { return w.size() == 1 ? w : bytes({0x33}); };
    }
};

} // namespace

class LinkLogicTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        CommLog::instance().reset();
        CommLog::instance().setEnabled(false);
    }

    void commLogEntries() {
        CommLog& log = CommLog::instance();
        QCOMPARE(log.text(), LogHint.translated());
        log.appendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        QCOMPARE(log.text(), CommLog::hint()); // nothing while the window is not loaded
        log.setEnabled(true);
        log.appendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        log.appendReceived(0x33);
        log.appendReceived(0x0A);
        log.appendSync();
        log.appendReceived(0xFC);
        const auto sent = [](const char* hex) { return "\r\n" + LogSentEntry.translated().arg(hex); };
        const auto received = [](const char* hex) { return "\r\n" + LogReceivedEntry.translated().arg(hex); };
        QCOMPARE(log.text(), CommLog::hint() + sent("CD,E2,00,00,00,6E") + received("33") + received("0A") +
                                 "\r\n" + LogSyncEntry.translated() + received("FC"));
        QCOMPARE(CommLog::frameEntry(CommandFrame(OpRead, 0, 2, 5, 0)).size(), 23);
        QCOMPARE(CommLog::receivedEntry(0).size(), 8);
        log.clear();
        QCOMPARE(log.text(), QString());
        log.appendReceived(0x33);
        QVERIFY(log.text().startsWith("\r\n"));
    }

    void commLogDropsPastLimit() {
        CommLog& log = CommLog::instance();
        log.setEnabled(true);
        log.clear();
        while (log.text().size() <= CommLog::MaxLength - 8)
            log.appendReceived(0x55);
        QVERIFY(!log.dropIfTooLong()); // 60000 exactly stays
        while (log.text().size() <= CommLog::MaxLength)
            log.appendReceived(0x55);
        QVERIFY(log.dropIfTooLong());
        QCOMPARE(log.text(), QString()); // the whole text goes, not its oldest part
    }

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

    void portMapFromEnvironment() {
        QCOMPARE(PortMap::parseEnvironment("/dev/pts/3::/dev/pts/7"),
                 QStringList({"/dev/pts/3", "/dev/pts/7"}));
        QStringList many;
        for (int i = 0; i < 15; ++i)
            many << QString("/dev/p%1").arg(i);
        QCOMPARE(PortMap::parseEnvironment(many.join(':')).size(), 12);
        qputenv("KTV_PANEL_PORTS", "/a:/b");
        QCOMPARE(PortMap::pathOf(2), QStringLiteral("/b"));
        QCOMPARE(PortMap::pathOf(3), QString());
        qunsetenv("KTV_PANEL_PORTS");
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
        Fixture f;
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
        Fixture f;
        QTimer::singleShot(10, f.port, [&] { f.port->feed(bytes({0x01})); });
        QTimer::singleShot(40, f.port, [&] { f.port->feed(bytes({0x02})); });
        QVERIFY(f.link.SendCommand(true, 2, OpRead, 0, 0, 0, 0));
        QCOMPARE(int(f.link.answerByte(0)), 1);
        QCOMPARE(int(f.link.answerByte(1)), 2);
    }

    // A flood while a read waits keeps landing inside the buffer: once 5000 bytes
    // are collected, collection goes on at index 1000.
    void answerBufferWraps() {
        Fixture f;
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
        Fixture f;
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
        Fixture f;
        f.port->answer = [](const QByteArray&) { return bytes({0x0A}); };
        QVERIFY(f.link.SendCommand(true, 1, OpRead, 0, 2, 5, 0));
        QCOMPARE(CommLog::instance().text(), "\r\n" + LogSentEntry.translated().arg("CD,01,00,02,05,00") +
                                                 "\r\n" + LogReceivedEntry.translated().arg("0A"));
    }

    // While one command waits, another asked for from an event handler is held and
    // goes out only after the first has completed; each keeps its own answer.
    void reentrantCommandIsQueued() {
        Fixture f;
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
        Fixture f;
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
        Fixture f;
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
        Fixture f;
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
        f.link.OpenPort("fake");
        f.port->feed(bytes({0xFE}));
        QCOMPARE(keyReset.count(), 1);
    }

    void reentrantCommandAfterTimeoutFailsSilently() {
        Fixture f;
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
        Fixture f;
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
        Fixture f;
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
        Fixture f(false);
        f.link.setProbing(true);
        QSignalSpy lost(&f.link, &DeviceLink::linkLost);
        QVERIFY(!f.link.SendCommand(true, 1, OpIdentify, 0, 0, 0, 0x6E));
        QCOMPARE(lost.count(), 0);
        QVERIFY(f.port->isOpen()); // the scan closes it
    }

    void mutePause() {
        Fixture f;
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

    void bulkNotConnected() {
        Fixture f(false);
        PanelState state;
        BulkTransfers bulk(f.link, state);
        QCOMPARE(bulk.ReadAllFromDevice(), TransferResult::NotConnected);
        QCOMPARE(bulk.UploadAllToDevice(), TransferResult::NotConnected);
        QCOMPARE(transferMessage(TransferResult::NotConnected), NotConnectedMessage.translated());
        QCOMPARE(f.port->writes.size(), 0);
        QCOMPARE(f.link.progress(), 0);
    }

    // A value a field cannot take stops the read with the read error, and the panel
    // keeps the settings it had before the read.
    void readRefusesValuesTheControlsCannotTake_data() {
        QTest::addColumn<int>("badGroup");
        QTest::addColumn<int>("value");
        QTest::newRow("upper limit above 80") << int(GroupPowerOnUpper) << 90;
        QTest::newRow("upper limit 200") << int(GroupPowerOnUpper) << 200;
        QTest::newRow("lower limit 81") << int(GroupPowerOnLower) << 81;
        QTest::newRow("lower limit 200") << int(GroupPowerOnLower) << 200;
        QTest::newRow("power-on mode beyond its spin") << int(GroupPowerOnMode) << 90;
    }
    void readRefusesValuesTheControlsCannotTake() {
        QFETCH(int, badGroup);
        QFETCH(int, value);
        Fixture f;
        f.port->answerDelayMs = 0;
        f.port->answer = [badGroup, value](const QByteArray& w) {
            return bytes({w[2] == badGroup ? value : 1});
        };
        PanelState state;
        state.setBankValue(Bank::Mic, 2, 3, 77);
        PanelState before;
        before.assign(state);
        BulkTransfers bulk(f.link, state);
        QSignalSpy busy(&bulk, &BulkTransfers::busyChanged);
        QCOMPARE(bulk.ReadAllFromDevice(), TransferResult::ReadError);
        QCOMPARE(transferMessage(TransferResult::ReadError), ReadErrorMessage.translated());
        QCOMPARE(busy.count(), 2);
        QVERIFY(!f.link.bulkActive());
        QVERIFY(f.link.connected());
        QVERIFY(state.sameSettings(before));
    }

    // A byte beyond the one answer each frame of a read or upload expects fails the
    // transfer with the read error; a read then leaves the panel as it was. The key
    // reset and keep-alive echo bytes are no answers and do not count.
    void strayByteFailsTransfer_data() {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("frame"); // 1-based frame whose answer is disturbed
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("stray");
        QTest::addColumn<int>("result");
        const int readError = int(TransferResult::ReadError);
        const QByteArray noise = bytes({0x5A});
        QTest::newRow("read: two bytes for one answer") << false << 10 << "with" << noise << readError;
        QTest::newRow("read: ack after an answer") << false << 10 << "with" << bytes({0x33}) << readError;
        // Taken as the answer: every later answer comes one frame late, the last
        // one after the read's last frame has been answered.
        QTest::newRow("read: noise before an answer") << false << 100 << "before" << noise << readError;
        // (A value the field can take, so only the late answer shows the fault.)
        QTest::newRow("read: noise before the last answer")
            << false << 211 << "before" << bytes({0x02}) << readError;
        QTest::newRow("read: noise just after the last answer")
            << false << 211 << "after" << noise << readError;
        QTest::newRow("upload: a byte that is no ack") << true << 50 << "with" << noise << readError;
        QTest::newRow("upload: two acks for one frame") << true << 50 << "with" << bytes({0x33}) << readError;
        QTest::newRow("upload: noise just after the last ack")
            << true << 212 << "after" << noise << readError;
        QTest::newRow("read: key reset and echo are no answers")
            << false << 10 << "with" << bytes({0xFE, 0xFC}) << int(TransferResult::Completed);
        QTest::newRow("upload: key reset and echo are no answers")
            << true << 212 << "after" << bytes({0xFC, 0xFE}) << int(TransferResult::Completed);
    }
    void strayByteFailsTransfer() {
        QFETCH(bool, upload);
        QFETCH(int, frame);
        QFETCH(QString, how);
        QFETCH(QByteArray, stray);
        QFETCH(int, result);
        Fixture f;
        f.port->answerDelayMs = 2;
        int frames = 0;
        f.port->answer = [&](const QByteArray& w) {
            const QByteArray answer = upload ? bytes({0x33}) : bytes({0x05});
            if (w.size() != 6 || ++frames != frame)
                return answer;
            if (how == "with")
                return answer + stray;
            QTimer::singleShot(how == "before" ? 0 : f.port->answerDelayMs + 1, f.port,
                               [&f, stray] { f.port->feed(stray); });
            return answer;
        };
        PanelState state;
        state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(state);
        BulkTransfers bulk(f.link, state);
        QCOMPARE(int(upload ? bulk.UploadAllToDevice() : bulk.ReadAllFromDevice()), result);
        QVERIFY(f.link.connected());
        if (!upload && result == int(TransferResult::Completed))
            QCOMPARE(int(state.bankValue(Bank::Music, 0, 0)), 0x05);
        else
            QVERIFY(state.sameSettings(before));
    }

    // The processor's two limits of a group are taken as a pair, not each checked
    // against the limits the panel held before the read.
    void readTakesLimitsAsAPair_data() {
        QTest::addColumn<QString>("panelLower");
        QTest::addColumn<QString>("panelUpper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lowerSpin");
        QTest::addColumn<int>("upperSpin");
        QTest::newRow("panel upper 40, processor 50..60") << "20"
                                                          << "40" << 50 << 60 << 50 << 60;
        QTest::newRow("panel lower 70, processor 10..20") << "70"
                                                          << "75" << 10 << 20 << 10 << 20;
        QTest::newRow("processor 0..80") << "20"
                                         << "40" << 0 << 80 << 0 << 80;
        QTest::newRow("processor upper below lower") << "20"
                                                     << "80" << 60 << 50 << 60 << 60;
    }
    void readTakesLimitsAsAPair() {
        QFETCH(QString, panelLower);
        QFETCH(QString, panelUpper);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(int, lowerSpin);
        QFETCH(int, upperSpin);
        Fixture f;
        f.port->answerDelayMs = 0;
        f.port->answer = [=](const QByteArray& w) {
            return bytes({w[2] == GroupPowerOnLower ? lower : w[2] == GroupPowerOnUpper ? upper : 1});
        };
        PanelState state;
        for (int g = 0; g < VolumeGroupCount; ++g) {
            state.setPowerOnText(upperLimitField(g), panelUpper);
            QVERIFY(state.ValidatePowerOnField(upperLimitField(g)));
            state.setPowerOnText(lowerLimitField(g), panelLower);
            QVERIFY(state.ValidatePowerOnField(lowerLimitField(g)));
        }
        BulkTransfers bulk(f.link, state);
        QCOMPARE(bulk.ReadAllFromDevice(), TransferResult::Completed);
        for (int g = 0; g < VolumeGroupCount; ++g) {
            QCOMPARE(state.powerOnField(lowerLimitField(g)),
                     (PowerOnField{lowerSpin, QString::number(lowerSpin), false}));
            QCOMPARE(state.powerOnField(upperLimitField(g)),
                     (PowerOnField{upperSpin, QString::number(upperSpin), false}));
        }
    }

    void keyChange_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("finalPosition");
        QTest::newRow("accepted") << true << 0x33 << 7;
        QTest::newRow("refused") << true << 0x00 << NaturalKey;
        QTest::newRow("not connected") << false << 0x33 << NaturalKey;
    }
    void keyChange() {
        QFETCH(bool, connected);
        QFETCH(int, answer);
        QFETCH(int, finalPosition);
        Fixture f(connected);
        f.port->answer = [answer](const QByteArray&) { return bytes({answer}); };
        PanelState state;
        LiveEdits edits(f.link, state);
        edits.keyChange(7);
        QCOMPARE(state.keyPosition(), 7); // shown at once
        if (connected)
            QCOMPARE(f.port->written, bytes({0xCD, 0x02, 0x0B, 0x00, 0x00, 0x07}));
        QTest::qWait(120);
        QCOMPARE(state.keyPosition(), finalPosition);
    }

    void muteAndLockNeedAConnection() {
        Fixture f(false);
        PanelState state;
        LiveEdits edits(f.link, state);
        QCOMPARE(edits.toggleMute(), NotAvailableMessage.translated());
        QCOMPARE(edits.toggleLock(), NotAvailableMessage.translated());
        QVERIFY(!state.mute() && !state.lock());
        state.setInputSelect(2);
        QCOMPARE(edits.reset(), ResetDoneMessage.translated());
        QCOMPARE(state.inputSelect(), 1);
        QVERIFY(f.port->written.isEmpty());
    }

    void lockWritesNothing() {
        Fixture f;
        f.ackAll();
        PanelState state;
        LiveEdits edits(f.link, state);
        QCOMPARE(edits.toggleLock(), QString());
        QVERIFY(state.lock());
        QVERIFY(f.port->written.isEmpty());
        QCOMPARE(edits.toggleMute(), QString());
        QCOMPARE(f.port->written, bytes({0xCD, 0x02, 0x07, 0x00, 0x00, 0x01}));
    }

    // A session over the in-memory port with its own port list: the scan tries the
    // listed paths in order (FakePort refuses "missing"), tells how it ended, and
    // runs the connect-time synchronisation only when asked to.
    void sessionScan_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<int>("modelByte");
        QTest::addColumn<bool>("syncAfterConnect");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("framesWritten");
        QTest::addColumn<QString>("portPath");
        using O = ConnectOutcome;
        QTest::newRow("connected, panel")
            << QStringList{"missing", "com2"} << 0x6E << true << int(O::Connected) << 1 + 42 << "com2";
        QTest::newRow("connected, tool")
            << QStringList{"com1"} << 0x6E << false << int(O::Connected) << 1 << "com1";
        QTest::newRow("wrong model") << QStringList{"com1"} << 0x10 << true << int(O::WrongModel) << 1
                                     << "com1";
        QTest::newRow("only missing ports")
            << QStringList{"missing"} << 0x6E << true << int(O::NothingFound) << 0 << "missing";
        QTest::newRow("no ports") << QStringList{} << 0x6E << true << int(O::NothingFound) << 0 << "";
    }
    void sessionScan() {
        QFETCH(QStringList, ports);
        QFETCH(int, modelByte);
        QFETCH(bool, syncAfterConnect);
        QFETCH(int, outcome);
        QFETCH(int, framesWritten);
        QFETCH(QString, portPath);
        auto* port = new FakePort;
        port->answer = [modelByte](const QByteArray& w) {
            if (w.size() == 1)
                return w; // keep-alive echo
            if (quint8(w[1]) == OpIdentify)
                return bytes({modelByte});
            return bytes({quint8(w[1]) == OpRead ? 0x05 : 0x33});
        };
        SessionOptions options;
        options.ports = [ports] { return ports; };
        options.timings = ShortTimings();
        options.syncAfterConnect = syncAfterConnect;
        PanelSession session(options, std::unique_ptr<SerialPort>(port));
        QSignalSpy finished(&session.connection(), &ConnectionManager::scanFinished);
        QCOMPARE(session.connection().ConnectDevice(), outcome == int(ConnectOutcome::Connected));
        QCOMPARE(int(session.connection().lastOutcome()), outcome);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(port->writes.size(), framesWritten);
        QCOMPARE(session.link().portPath(), portPath);
    }
};

QTEST_GUILESS_MAIN(LinkLogicTest)
#include "tst_linklogic.moc"
