// Network ports (tcp://HOST:PORT): their addresses, and every way a serial-device
// server can fail the connection scan, played by small servers in this test.

#include "core/link/TcpPort.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <sys/socket.h>
#include <unistd.h>

using namespace ktv;

namespace {

const QByteArray IdentifyFrame = CommandFrame(OpIdentify, 0, 0, 0, ModelByte).toByteArray();
// What a ser2net configured with a banner sends first on every connection.
const QByteArray Banner = "\r\nser2net port tcp,2000 device serialdev, /dev/ttyUSB0, 9600N81\r\n";

// A serial-device server on 127.0.0.1 that misbehaves on purpose.
class FaultServer {
public:
    enum Behaviour {
        Silent,             // accepts and never answers
        CloseAfterIdentify, // answers the identify as the processor, then closes
        ResetAfterIdentify, // answers the identify as the processor, then resets
        BannerFirst,        // a text banner before the processor's answer
        CloseAtOnce,        // accepts and closes (a serial server busy with another client)
    };
    explicit FaultServer(Behaviour behaviour) : m_behaviour(behaviour) {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                if (m_behaviour == CloseAtOnce)
                    client->disconnectFromHost();
                else
                    QObject::connect(client, &QTcpSocket::readyRead, client,
                                     [this, client] { answer(*client); });
            }
        });
    }
    QString path() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket& client) {
        if (!client.readAll().contains(IdentifyFrame) || m_behaviour == Silent)
            return;
        client.write((m_behaviour == BannerFirst ? Banner : QByteArray()) + char(ModelByte));
        if (m_behaviour == CloseAfterIdentify)
            client.disconnectFromHost();
        if (m_behaviour == ResetAfterIdentify) {
            client.flush();
            reset(client);
        }
    }
    // Ends the connection with a reset (RST) instead of a close (FIN).
    static void reset(QTcpSocket& client) {
        const linger hard{1, 0};
        ::setsockopt(int(client.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(int(client.socketDescriptor()));
        client.abort();
    }

    Behaviour m_behaviour;
    QTcpServer m_server;
};

// A port on 127.0.0.1 nobody listens on.
QString closedPortPath() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort());
}

// A listener whose queue is full (one connection waits, none is taken): the host
// ignores every further connect, as a server behind a dead route does.
class FullListener {
public:
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_queued = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(m_queued, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~FullListener() {
        ::close(m_queued);
        ::close(m_listener);
    }
    QString path() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }

private:
    int m_listener = -1;
    int m_queued = -1;
    quint16 m_port = 0;
};

} // namespace

class TcpPortTest : public QObject {
    Q_OBJECT
private slots:

    void addresses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("IPv4") << "tcp://192.168.1.20:4001" << true << "192.168.1.20" << 4001;
        QTest::newRow("host name") << "tcp://room7.local:2000" << true << "room7.local" << 2000;
        QTest::newRow("IPv6 in brackets") << "tcp://[::1]:4000" << true << "::1" << 4000;
        QTest::newRow("scheme in capitals") << "TCP://h:1" << true << "h" << 1;
        QTest::newRow("highest port") << "tcp://h:65535" << true << "h" << 65535;
        QTest::newRow("no port") << "tcp://h" << false << "" << 0;
        QTest::newRow("empty port") << "tcp://h:" << false << "" << 0;
        QTest::newRow("no host") << "tcp://:4000" << false << "" << 0;
        QTest::newRow("port 0") << "tcp://h:0" << false << "" << 0;
        QTest::newRow("port too high") << "tcp://h:65536" << false << "" << 0;
        QTest::newRow("port not a number") << "tcp://h:telnet" << false << "" << 0;
        QTest::newRow("IPv6 without brackets") << "tcp://::1:4000" << false << "" << 0;
        QTest::newRow("a device") << "/dev/ttyUSB0" << false << "" << 0;
        QTest::newRow("another scheme") << "rfc2217://h:4000" << false << "" << 0;
    }
    void addresses() {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<TcpPort::Address> address = TcpPort::parseAddress(path);
        QCOMPARE(address.has_value(), valid);
        if (valid) {
            QCOMPARE(address->host, host);
            QCOMPARE(int(address->port), port);
        }
    }

    // Each failing server is one port's scan result; the scan goes on to the next
    // port (a simulated processor on TCP) and connects there.
    void scanResults_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("detail");
        QTest::newRow("accepts, never answers") << "silent" << int(PortScanCause::NoAnswer) << "";
        QTest::newRow("accepts, closes at once") << "close" << int(PortScanCause::ServerClosed) << "";
        // The banner's first byte is taken for the model byte: another model, no crash.
        QTest::newRow("banner before the answer") << "banner" << int(PortScanCause::OtherModel) << "0x0D";
        QTest::newRow("host does not resolve")
            << "tcp://no-such-host.invalid:4000" << int(PortScanCause::NoSuchHost) << "no-such-host.invalid";
        QTest::newRow("nobody listens") << "closed" << int(PortScanCause::Refused) << "";
        QTest::newRow("no port number") << "tcp://127.0.0.1" << int(PortScanCause::BadAddress) << "";
        // A local device beside network ports: the same list, the same rules.
        QTest::newRow("silent local device") << "pty" << int(PortScanCause::NoAnswer) << "";
    }
    void scanResults() {
        QFETCH(QString, server);
        QFETCH(int, cause);
        QFETCH(QString, detail);
        SimProcess sim;
        QVERIFY(sim.startTcp());
        FaultServer silent(FaultServer::Silent);
        FaultServer banner(FaultServer::BannerFirst);
        FaultServer closing(FaultServer::CloseAtOnce);
        SilentPty pty;
        const QString path = server == "silent"   ? silent.path()
                             : server == "banner" ? banner.path()
                             : server == "close"  ? closing.path()
                             : server == "closed" ? closedPortPath()
                             : server == "pty"    ? pty.device
                                                  : server;
        Panel panel({path, sim.device});
        QVERIFY(connectNow(panel.connection));
        QCOMPARE(panel.connection.lastScan(), (PortScanResults{{path, PortScanCause(cause), detail},
                                                               {sim.device, PortScanCause::Connected, {}}}));
        QCOMPARE(panel.link.portPath(), sim.device);
        QCOMPARE(sim.frames().count(QStringLiteral("CD E2 00 00 00 6E")), 1);
    }

    // A server that takes no connection: the connect gives up after the connect
    // time-out, not before, and the event loop (the window, the timers) runs all the
    // while.
    void connectTimesOut_data() {
        QTest::addColumn<bool>("real");
        QTest::newRow("short intervals") << false;
        QTest::newRow("real intervals") << true;
    }
    void connectTimesOut() {
        QFETCH(bool, real);
        FullListener server;
        Panel panel({server.path()}, real ? LinkTimings() : ShortTimings());
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!connectNow(panel.connection));
        QVERIFY(waited.elapsed() >= panel.link.timings().connectTimeout);
        QVERIFY(ticks > 0);
        QCOMPARE(panel.connection.lastScan(),
                 (PortScanResults{{server.path(), PortScanCause::ConnectTimedOut, {}}}));
        QCOMPARE(panel.connection.lastOutcome(), ConnectOutcome::NothingFound);
        QVERIFY(!panel.link.port().isOpen());
    }

    // A server that closes or resets the connection after the identify: the port is
    // lost, and says why; the link is given up with one message.
    void closeAfterIdentifyIsALostPort_data() {
        QTest::addColumn<int>("behaviour");
        QTest::newRow("closed") << int(FaultServer::CloseAfterIdentify);
        QTest::newRow("reset") << int(FaultServer::ResetAfterIdentify);
    }
    void closeAfterIdentifyIsALostPort() {
        QFETCH(int, behaviour);
        FaultServer server{FaultServer::Behaviour(behaviour)};
        Panel panel({server.path()});
        std::unique_ptr<QSignalSpy> lost; // on the port the scan hands to the link
        QObject::connect(&panel.link, &DeviceLink::connectedChanged, [&](bool up) {
            if (up)
                lost = std::make_unique<QSignalSpy>(&panel.link.port(), &SerialPort::portLost);
        });
        QVERIFY(connectNow(panel.connection));
        QTRY_COMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
        QVERIFY(lost);
        QCOMPARE(lost->count(), 1);
        QCOMPARE(panel.link.port().lossCause(), std::optional(PortScanCause::ServerClosed));
        QVERIFY(!panel.link.connected());
        QVERIFY(!panel.link.port().isOpen());
        QCOMPARE(linkStatusText(panel.link.status()), StatusDisconnected.translated());
    }

    // The scan texts of network ports name the cause, and the host where it matters.
    void scanReasons() {
        QCOMPARE(scanReason({"tcp://x.invalid:1", PortScanCause::NoSuchHost, "x.invalid"}),
                 ScanNoSuchHost.translated().arg("x.invalid"));
        QCOMPARE(scanReason({"tcp://h:1", PortScanCause::Refused, {}}), ScanRefused.translated());
        QCOMPARE(scanReason({"tcp://h:1", PortScanCause::ConnectTimedOut, {}}),
                 ScanConnectTimedOut.translated());
        QCOMPARE(scanReason({"tcp://h", PortScanCause::BadAddress, {}}), ScanBadAddress.translated());
        QCOMPARE(scanReason({"tcp://h:1", PortScanCause::ServerClosed, {}}), ScanServerClosed.translated());
        QCOMPARE(scanReason({"tcp://h:1", PortScanCause::ConnectionLost, {}}),
                 LossConnectionLost.translated());
    }

    // A connection that ends after it was taken says why in words for a network port:
    // the server ended it, or the network or the system gave it up; never "unplugged".
    void lossOfAnEstablishedConnection_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("loss");
        using E = QAbstractSocket::SocketError;
        QTest::newRow("closed or reset by the server")
            << int(E::RemoteHostClosedError) << int(PortScanCause::ServerClosed)
            << LossServerClosed.translated();
        QTest::newRow("network unreachable")
            << int(E::NetworkError) << int(PortScanCause::ConnectionLost) << LossConnectionLost.translated();
        QTest::newRow("keep-alive given up")
            << int(E::SocketTimeoutError) << int(PortScanCause::ConnectionLost)
            << LossConnectionLost.translated();
        QTest::newRow("no error told") << int(E::UnknownSocketError) << int(PortScanCause::ConnectionLost)
                                       << LossConnectionLost.translated();
    }
    void lossOfAnEstablishedConnection() {
        QFETCH(int, error);
        QFETCH(int, cause);
        QFETCH(QString, loss);
        const PortScanCause lossCause = TcpPort::lossCauseOf(QAbstractSocket::SocketError(error));
        QCOMPARE(int(lossCause), cause);
        QCOMPARE(linkLossText(linkLossOf(lossCause)), loss);
    }
};

QTEST_GUILESS_MAIN(TcpPortTest)
#include "tst_TcpPort.moc"
