// The simulated processor behind the panel's --demo: started, it serves the port it names
// and answers there like the processor; it goes when the panel does, however the panel
// ends; a missing program is told by name, and the demo then touches no port.
#include "core/link/CommandFrame.h"
#include "core/link/LinkTimings.h"
#include "tests/support/SimHelper.h"
#include "ui/main/DemoProcessor.h"

#include <csignal>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

using namespace ktv;

namespace {

// The panel's --demo as the user starts it, on the offscreen platform. The simulator it
// starts is the one on the PATH: a wrapper that notes its process id and its trace.
class DemoRun {
public:
    explicit DemoRun(bool withSimulator, const QString& mappedPort = {}) {
        QDir(m_dir.path()).mkdir("bin");
        if (withSimulator) {
            QFile wrapper(m_dir.filePath("bin/ktv-sim"));
            wrapper.open(QIODevice::WriteOnly);
            wrapper.write(QStringLiteral("#!/bin/sh\necho $$ >'%1'\nexec '%2' \"$@\" --trace '%3'\n")
                              .arg(m_dir.filePath("sim.pid"), KTV_SIM_PATH, m_dir.filePath("trace.txt"))
                              .toLocal8Bit());
            wrapper.setPermissions(wrapper.permissions() | QFile::ExeOwner);
        }
        // A screen that takes the large layout (the offscreen platform's own is too small).
        QFile screen(m_dir.filePath("screen.json"));
        screen.open(QIODevice::WriteOnly);
        screen.write(R"({"screens": [{"name": "s", "width": 1280, "height": 1024, "logicalDpi": 96}]})");
        screen.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName());
        env.insert("PATH", m_dir.filePath("bin"));
        env.insert("HOME", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        env.insert("KTV_PANEL_PORTS",
                   mappedPort.isEmpty() ? QStringLiteral("/nonexistent/ktv-port") : mappedPort);
        panel.setProcessEnvironment(env);
        panel.start(KTV_PANEL_PATH, {"--demo"});
    }
    ~DemoRun() {
        panel.kill();
        panel.waitForFinished();
    }
    // The demo's simulator, once the panel has spoken to it (its event loop runs).
    qint64 simulator() {
        QFile trace(m_dir.filePath("trace.txt"));
        if (!QTest::qWaitFor([&] { return trace.size() > 0; }, 10000))
            return 0;
        QFile pid(m_dir.filePath("sim.pid"));
        return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
    }

    QProcess panel;

private:
    QTemporaryDir m_dir;
};

} // namespace

class DemoProcessorTest : public QObject {
    Q_OBJECT
private slots:
    void servesTheProcessorOnTheNamedPort() {
        QString port;
        {
            DemoProcessor demo;
            port = demo.start(KTV_SIM_PATH);
            QVERIFY2(port.startsWith("tcp://127.0.0.1:"), qPrintable(port + demo.error()));
            const QUrl url(port);
            QTcpSocket socket;
            socket.connectToHost(url.host(), quint16(url.port()));
            QVERIFY(socket.waitForConnected(5000));
            socket.write(CommandFrame(OpIdentify, 0, 0, 0, ModelByte).toByteArray());
            QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 5000);
            QCOMPARE(quint8(socket.read(1).at(0)), ModelByte);
        }
        // Gone with the object: nothing listens there any more.
        QTcpSocket socket;
        const QUrl url(port);
        socket.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(!socket.waitForConnected(2000));
    }

    void aMissingProgramIsNamed() {
        DemoProcessor demo;
        const QString missing = QFileInfo(KTV_SIM_PATH).absolutePath() + "/no-such-sim";
        QVERIFY(demo.start(missing).isEmpty());
        QVERIFY2(demo.error().contains("no-such-sim"), qPrintable(demo.error()));
    }

    // However the panel ends, its simulator ends with it; asked to end, the panel quits as
    // when the user closes it.
    void simulatorEndsWithThePanel_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }
    void simulatorEndsWithThePanel() {
        QFETCH(int, signal);
        DemoRun demo(true);
        const qint64 simulator = demo.simulator();
        QVERIFY(simulator > 0);
        ::kill(pid_t(demo.panel.processId()), signal);
        QVERIFY(demo.panel.waitForFinished(10000));
        if (signal != SIGKILL) {
            QCOMPARE(demo.panel.exitStatus(), QProcess::NormalExit);
            QCOMPARE(demo.panel.exitCode(), 0);
        }
        QVERIFY2(QTest::qWaitFor([&] { return processEnded(simulator); }, 5000),
                 "the simulator outlived the panel");
    }

    // A demo whose simulator cannot be started never reaches for a real port: it stays
    // unconnected, whatever the port map holds.
    void demoWithoutItsSimulatorTouchesNoPort() {
        SimProcess processor;
        QVERIFY(processor.start());
        DemoRun demo(false, processor.device);
        // Long enough for the first scan and the next.
        const LinkTimings timings;
        QTest::qWait(timings.firstScan + timings.scanInterval + 1000);
        QCOMPARE(demo.panel.state(), QProcess::Running);
        QCOMPARE(processor.trace(), QStringList{});
    }

    void theProgramBesideThePanelFirst() {
        const QString simFolder = QFileInfo(KTV_SIM_PATH).absolutePath();
        QCOMPARE(DemoProcessor::programFor(simFolder), simFolder + "/ktv-sim");
        // Neither beside it nor on the PATH: named where it should be.
        qputenv("PATH", "/nonexistent");
        QCOMPARE(DemoProcessor::programFor("/nonexistent/bin"), QString("/nonexistent/bin/ktv-sim"));
    }
};

QTEST_GUILESS_MAIN(DemoProcessorTest)
#include "tst_DemoProcessor.moc"
