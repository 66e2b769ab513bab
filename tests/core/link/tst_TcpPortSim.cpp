// The link over a network port against the simulated processor on TCP, and through
// a real serial-device server (ser2net) where it is installed: everything behaves as
// on a local port.

#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>

using namespace ktv;

namespace {

const QString IdentifyFrame = QStringLiteral("CD E2 00 00 00 6E");

// A port number on 127.0.0.1 that is free now.
quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// ser2net serving one pseudo-terminal on 127.0.0.1: raw TCP, no banner.
class Ser2net {
public:
    bool start(const QString& device) {
        port = freePort();
        const QString config = dir.filePath("ser2net.yaml");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("connection: &room1\n"
                                  "    accepter: tcp,127.0.0.1,%1\n"
                                  "    connector: serialdev,%2,9600n81,local\n")
                       .arg(port)
                       .arg(device)
                       .toUtf8());
        file.close();
        process.start(QStandardPaths::findExecutable("ser2net"),
                      {"-n", "-c", config, "-P", dir.filePath("ser2net.pid")});
        if (!process.waitForStarted(5000))
            return false;
        // Ready once it takes connections.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(1000))
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    ~Ser2net() {
        process.terminate();
        process.waitForFinished(3000);
    }
    QString path() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(port); }

    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
};

} // namespace

class TcpPortSimTest : public QObject {
    Q_OBJECT
private slots:

    // Connect, read all, upload all, and a second connection after the first has gone
    // reads back what was uploaded.
    void readAndUploadAll() {
        SimProcess sim;
        QVERIFY(sim.startTcp());
        QVERIFY(sim.device.startsWith("tcp://127.0.0.1:"));
        Panel writer({sim.device});
        QVERIFY(connectNow(writer.connection));
        QCOMPARE(linkStatusText(writer.link.status()), StatusConnected.translated());
        QCOMPARE(readAll(writer.bulk), TransferResult::Completed);
        QCOMPARE(sim.frames().size(), 1 + ReadAllFrames);
        for (int slot = 0; slot < slotCount(Bank::Music); ++slot)
            writer.state.setBankValue(Bank::Music, 1, slot, std::uint8_t(slot * 2));
        writer.state.setInputSelect(2);
        QCOMPARE(uploadAll(writer.bulk), TransferResult::Completed);
        QCOMPARE(sim.frames().size(), 1 + ReadAllFrames + UploadAllFrames);
        QCOMPARE(sim.frames().last(), QStringLiteral("CD EF 00 00 00 00"));
        writer.link.ClosePort();

        Panel reader({sim.device});
        QVERIFY(connectNow(reader.connection));
        QCOMPARE(readAll(reader.bulk), TransferResult::Completed);
        QVERIFY(reader.state.banks() == writer.state.banks());
        QCOMPARE(reader.state.inputSelect(), 2);
    }

    void keepAlive() {
        SimProcess sim;
        QVERIFY(sim.startTcp());
        Panel panel({sim.device});
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTRY_VERIFY(sim.trace().count("FC") >= 3);
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }

    // The keep-alive echo stays away (a server whose serial side is dead): given up
    // once, as on a local port.
    void keepAliveEchoMissing() {
        SimProcess sim;
        QVERIFY(sim.startTcp({"--no-echo"}));
        Panel panel({sim.device});
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTRY_COMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
    }

    // The connection drops: in the middle of a read (the processor hangs up), or while
    // idle (the server goes away). The port is lost at once, not by a time-out; the
    // read changes nothing; one message; the next scan finds nobody listening.
    void connectionDrops_data() {
        QTest::addColumn<bool>("midTransfer");
        QTest::newRow("mid-transfer") << true;
        QTest::newRow("idle") << false;
    }
    void connectionDrops() {
        QFETCH(bool, midTransfer);
        SimProcess sim;
        QVERIFY(sim.startTcp({"--hangup-after", "30"}));
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(panel.state);
        QSignalSpy lost(&panel.link.port(), &SerialPort::portLost);
        if (midTransfer) {
            QCOMPARE(readAll(panel.bulk), TransferResult::LinkLost);
            QCOMPARE(panel.bulk.failedFrame(), 30);
            QVERIFY(panel.state.sameSettings(before));
        } else {
            sim.stop();
            QTRY_VERIFY(!panel.link.connected());
        }
        QCOMPARE(lost.count(), 1);
        QTRY_COMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
        QVERIFY(!panel.link.port().isOpen());
        QVERIFY(!connectNow(panel.connection));
        QCOMPARE(panel.connection.lastScan(), (PortScanResults{{sim.device, PortScanCause::Refused, {}}}));
    }

    // The traffic log of the same work reads the same on a network port as on a local
    // one.
    void trafficLogAsOnLocalPort() {
        QStringList logs;
        for (const QStringList& args : {QStringList{}, QStringList{"--tcp", "0"}}) {
            SimProcess sim;
            QVERIFY(sim.start(args));
            Panel panel({sim.device});
            panel.link.log().setEnabled(true);
            QVERIFY(connectNow(panel.connection));
            panel.connection.onKeepAlive();
            QTRY_VERIFY(!panel.connection.echoPending());
            QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
            logs << panel.link.log().text();
        }
        QVERIFY(logs[0].contains(CommLog::syncEntry() + CommLog::receivedEntry(SyncByte)));
        QCOMPARE(logs[1], logs[0]);
    }

    // Through a real serial-device server: ser2net on the simulator's terminal.
    void throughSer2net() {
        if (QStandardPaths::findExecutable("ser2net").isEmpty())
            QSKIP("ser2net is not installed (Debian packages ser2net and libgensio4): "
                  "the link through a real serial-device server is not tested here");
        SimProcess sim;
        QVERIFY(sim.start());
        Ser2net server;
        QVERIFY(server.start(sim.device));
        Panel panel({server.path()});
        QVERIFY(connectNow(panel.connection));
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        QCOMPARE(uploadAll(panel.bulk), TransferResult::Completed);
        QCOMPARE(sim.frames().size(), 1 + ReadAllFrames + UploadAllFrames);
        panel.connection.start();
        QTRY_VERIFY(sim.trace().count("FC") >= 2);
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TcpPortSimTest)
#include "tst_TcpPortSim.moc"
