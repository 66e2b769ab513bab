// The simulated processor behind the panel's --demo: started, it serves the port it names
// and answers there like the processor; it goes when the panel does; a missing program
// is told by name.
#include "core/link/CommandFrame.h"
#include "ui/main/DemoProcessor.h"

#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

using namespace ktv;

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
