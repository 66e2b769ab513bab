// Finding the processor, keeping the link alive and noticing its loss, against the
// simulated processor; the session's scan over the in-memory port.

#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/ConnectionManager.h"
#include "core/link/PanelSession.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <functional>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

const QString TimeoutText = LinkTimeoutMessage.translated();

} // namespace

class ConnectionManagerTest : public QObject {
    Q_OBJECT
private slots:

    void identifyAndConnect() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        panel.link.log().reset();
        panel.link.log().setEnabled(true);
        QVERIFY(connectNow(panel.connection));
        QVERIFY(panel.link.connected());
        QCOMPARE(linkStatusText(panel.link.status()), StatusConnected.translated());
        QCOMPARE(sim.frames(), QStringList({"CD E2 00 00 00 6E"}));
        QCOMPARE(panel.link.log().text(),
                 CommLog::hint() + CommLog::frameEntry(CommandFrame(OpIdentify, 0, 0, 0, ModelByte)) +
                     CommLog::receivedEntry(ModelByte));
        QCOMPARE(panel.connections, 1);
    }

    // Two silent devices first: every port is greeted at once, the third answers, and
    // the panel connects there once the silent ones before it have had their probe
    // time-out: one for all of them.
    void connectsOnTheThirdPort() {
        SilentPty first, second, fourth;
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({first.device, second.device, sim.device, fourth.device});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(connectNow(panel.connection));
        QVERIFY(clock.elapsed() >= ShortTimings().probeTimeout);
        const QByteArray identify("\xCD\xE2\x00\x00\x00\x6E", 6);
        QCOMPARE(first.received(), identify);
        QCOMPARE(second.received(), identify);
        QCOMPARE(fourth.received(), identify);
        QVERIFY(panel.messages.isEmpty()); // probe time-outs are silent
        QCOMPARE(panel.statuses, QStringList({StatusConnected.translated()}));
    }

    // A model byte that was waiting on the line before the port was set up is not an
    // answer to the identify command.
    void bytesBeforeConfigurationAreDiscarded() {
        SilentPty stale;
        QCOMPARE(::write(stale.master, "\x6E\x6E", 2), 2);
        Panel panel({stale.device});
        QVERIFY(!connectNow(panel.connection));
        // (The terminal may echo the stale bytes back before it is put in raw mode.)
        QVERIFY(stale.received().endsWith(QByteArray("\xCD\xE2\x00\x00\x00\x6E", 6)));
    }

    void missingPortsAreSkipped() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({"/dev/ktv-no-such-port", sim.device});
        QVERIFY(connectNow(panel.connection));
    }

    void modelMismatch() {
        SimProcess sim;
        QVERIFY(sim.start({"--model", "0"}));
        Panel panel({sim.device});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!connectNow(panel.connection));
        QVERIFY(clock.elapsed() >= ShortTimings().mismatchPause);
        QCOMPARE(panel.statuses,
                 QStringList({StatusWrongModel.translated(), StatusDisconnected.translated()}));
        QVERIFY(!panel.link.connected());
        QVERIFY(!panel.link.port().isOpen());
        QCOMPARE(panel.connections, 0);
    }

    void noPortsAtAll() {
        Panel panel; // no ports at all
        QVERIFY(!connectNow(panel.connection));
        QCOMPARE(linkStatusText(panel.link.status()), StatusDisconnected.translated());
    }

    void keepAliveWithEcho() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        panel.link.log().setEnabled(true);
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTest::qWait(700);
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
        QVERIFY(sim.trace().count("FC") >= 3);
        QVERIFY(panel.link.log().text().contains(CommLog::syncEntry() + CommLog::receivedEntry(SyncByte)));
    }

    // Missing echo: the link is given up once, then found again by a full scan that
    // runs the connect hook again.
    void echoMissingDropsAndReconnects() {
        SimProcess sim;
        QVERIFY(sim.start({"--no-echo"}));
        Panel panel({sim.device}, ShortTimings(), true);
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTRY_COMPARE(panel.messages.size(), 1);
        QCOMPARE(panel.messages.first(), TimeoutText);
        QTRY_COMPARE(panel.connections, 2);
        QCOMPARE(sim.frames().count("CD E2 00 00 00 6E"), 2);
    }

    // A loss behind which the panel is left alone, its message unanswered: what happens
    // meanwhile is what an unattended panel does, and each loss is told once.
    //  - a processor that falls silent in the middle of the synchronisation after
    //    connecting: the scan goes on, trying the port again and again;
    //  - a processor found again that then stops echoing the keep-alive: it is checked
    //    like any link, and given up again.
    void unattendedAfterALoss_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::newRow("silent in the synchronisation") << QStringList{"--silent-after", "10"};
        QTest::newRow("no keep-alive echo") << QStringList{"--no-echo"};
    }
    void unattendedAfterALoss() {
        QFETCH(QStringList, simArgs);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        const QString identify = QStringLiteral("CD E2 00 00 00 6E");
        Panel panel({sim.device}, ShortTimings(), true);
        int drops = 0;
        bool wasUp = false;
        connect(&panel.link, &DeviceLink::connectedChanged, [&](bool up) {
            drops += wasUp && !up;
            wasUp = up;
        });
        panel.connection.start();
        QTRY_VERIFY_WITH_TIMEOUT(drops == 1, 15000);
        const int identifiesAtLoss = int(sim.frames().count(identify));
        const int keepAlivesAtLoss = int(sim.trace().count("FC"));
        QTest::qWait(10 * ShortTimings().scanInterval);
        panel.connection.stop();
        QVERIFY2(sim.frames().count(identify) - identifiesAtLoss >= 2,
                 qPrintable(QString::number(sim.frames().count(identify))));
        if (simArgs.contains("--no-echo")) {
            QVERIFY(sim.trace().count("FC") > keepAlivesAtLoss);
            QVERIFY(drops >= 2);
        }
        QTest::qWait(0);
        QCOMPARE(panel.messages, QStringList(drops, TimeoutText));
    }

    void processorGoneWhileIdle() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        sim.stop();
        QTRY_COMPARE(panel.messages.size(), 1);
        QVERIFY(!panel.link.connected());
        QTest::qWait(200);
        QCOMPARE(panel.messages.size(), 1);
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
        QTest::newRow("connected, panel") << QStringList{"missing", "com2"} << 0x6E << true
                                          << int(O::Connected) << 1 + syncFrames(0) << "com2";
        QTest::newRow("connected, tool")
            << QStringList{"com1"} << 0x6E << false << int(O::Connected) << 1 << "com1";
        QTest::newRow("wrong model") << QStringList{"com1"} << 0x10 << true << int(O::WrongModel) << 1 << "";
        QTest::newRow("only missing ports")
            << QStringList{"missing"} << 0x6E << true << int(O::NothingFound) << 0 << "";
        QTest::newRow("no ports") << QStringList{} << 0x6E << true << int(O::NothingFound) << 0 << "";
    }
    void sessionScan() {
        QFETCH(QStringList, ports);
        QFETCH(int, modelByte);
        QFETCH(bool, syncAfterConnect);
        QFETCH(int, outcome);
        QFETCH(int, framesWritten);
        QFETCH(QString, portPath);
        int writes = 0; // on every port the scan opened
        SessionOptions options;
        options.watch = false;
        options.ports = [ports] { return ports; };
        options.makePort = [&writes, modelByte](const QString&) {
            auto port = std::make_unique<FakePort>();
            port->answer = [&writes, modelByte](const QByteArray& w) {
                ++writes;
                if (w.size() == 1)
                    return w; // keep-alive echo
                if (quint8(w[1]) == OpIdentify)
                    return bytes({modelByte});
                return bytes({quint8(w[1]) == OpRead ? 0x05 : 0x33});
            };
            return port;
        };
        options.timings = ShortTimings();
        options.syncAfterConnect = syncAfterConnect;
        PanelSession session(options);
        QSignalSpy finished(&session.connection(), &ConnectionManager::scanFinished);
        QCOMPARE(connectNow(session.connection()), outcome == int(ConnectOutcome::Connected));
        QVERIFY(settled(session.link()));
        QCOMPARE(int(session.connection().lastOutcome()), outcome);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(writes, framesWritten);
        QCOMPARE(session.link().portPath(), portPath);
    }
};

QTEST_GUILESS_MAIN(ConnectionManagerTest)
#include "tst_ConnectionManager.moc"
