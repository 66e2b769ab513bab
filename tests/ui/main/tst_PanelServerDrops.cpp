// The panel as a venue meets it behind a serial-device server that drops every
// connection: the server on 127.0.0.1 closes or resets each connection 2 s after taking
// it, nobody answers the loss message, and the panel keeps finding the processor again.
// Run from an AddressSanitizer build, the same case shows any use of a freed port.

#include "core/link/BulkTransfers.h"
#include "tools/ktv-sim/SimProcessor.h"

#include <array>
#include <memory>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <vector>

using namespace ktv;

namespace {

constexpr int KeepEachConnectionMs = 2000;
constexpr int LeftAloneMs = 30000;
constexpr int ReconnectionsWanted = 5;
// Identify, then the frames of the synchronisation after connecting (the factory's KTV1).
constexpr int FramesOfAConnection = 1 + syncFrames(0);

// A processor behind a server that ends each connection a while after taking it: by a
// close on even connections, by a reset (RST) on odd ones.
class DroppingServer : public QObject {
public:
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString path() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_server.serverPort()); }

    DroppingServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // Connections in which the panel identified the processor and synchronised.
    int synchronisedConnections() const {
        int n = 0;
        for (int frames : m_framesPerConnection)
            n += frames >= FramesOfAConnection;
        return n;
    }
    int connections() const { return int(m_framesPerConnection.size()); }

private:
    void serve(QTcpSocket* socket) {
        const int index = connections();
        m_framesPerConnection.push_back(0);
        auto frame = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index, frame] {
            for (char c : socket->readAll()) {
                if (frame->isEmpty() && std::uint8_t(c) == SyncByte) {
                    socket->write(QByteArray(1, c)); // the keep-alive's echo
                    continue;
                }
                frame->append(c);
                if (frame->size() < 6)
                    continue;
                std::array<std::uint8_t, 6> bytes{};
                std::copy(frame->begin(), frame->end(), bytes.begin());
                frame->clear();
                ++m_framesPerConnection[std::size_t(index)];
                const std::vector<std::uint8_t> answer = m_processor.handleFrame(bytes, m_options);
                socket->write(reinterpret_cast<const char*>(answer.data()), qint64(answer.size()));
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(KeepEachConnectionMs, socket, [socket, index] {
            if (index % 2)
                socket->abort();
            else
                socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    SimProcessor m_processor;
    SimOptions m_options;
    std::vector<int> m_framesPerConnection;
};

} // namespace

class PanelServerDropsTest : public QObject {
    Q_OBJECT
private slots:
    void panelOutlivesAServerThatDropsEveryConnection() {
        DroppingServer server;
        QVERIFY(server.listen());
        QTemporaryDir home;
        // A screen the large layout fits on (the offscreen platform's own is 800 x 600).
        QFile screens(home.filePath("screens.json"));
        QVERIFY(screens.open(QIODevice::WriteOnly));
        screens.write(R"({"screens": [{"name": "venue", "x": 0, "y": 0, "width": 1280, "height": 1024,
                                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
        env.insert("HOME", home.path()); // its settings and snapshots go there
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        QProcess panel;
        panel.setProcessEnvironment(env);
        panel.setProcessChannelMode(QProcess::ForwardedChannels);
        panel.start(QStringLiteral(KTV_PANEL_PATH), {"--port", server.path()});
        QVERIFY(panel.waitForStarted(5000));

        // Left alone, the loss message of the first drop stays up the whole time.
        QTest::qWait(LeftAloneMs);
        const bool alive = panel.state() == QProcess::Running;
        qInfo("%d connections, %d synchronised", server.connections(), server.synchronisedConnections());
        panel.kill();
        panel.waitForFinished(5000);
        QVERIFY2(alive, qPrintable(QStringLiteral("the panel ended (exit code %1) after %2 connections")
                                       .arg(panel.exitCode())
                                       .arg(server.connections())));
        QVERIFY2(server.synchronisedConnections() > ReconnectionsWanted,
                 qPrintable(QStringLiteral("%1 connections, %2 synchronised")
                                .arg(server.connections())
                                .arg(server.synchronisedConnections())));
    }
};

QTEST_GUILESS_MAIN(PanelServerDropsTest)
#include "tst_PanelServerDrops.moc"
