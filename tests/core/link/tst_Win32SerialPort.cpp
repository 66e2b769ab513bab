// The Windows serial port (run under Wine here): the names it opens, what a failed open
// means, that an open reports by signal and never from inside the call, and the port map's
// Windows ports.

#include "core/link/LocalPorts.h"
#include "core/link/PortMap.h"
#include "core/link/Win32SerialPort.h"

#include <QSignalSpy>
#include <QTest>
#include <windows.h>

using namespace ktv;

class Win32SerialPortTest : public QObject {
    Q_OBJECT
private slots:
    void devicePath_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("COM1") << "COM1"
                              << "\\\\.\\COM1";
        // Only the device namespace reaches COM10 and above.
        QTest::newRow("COM12") << "COM12"
                               << "\\\\.\\COM12";
        QTest::newRow("already a device path") << "\\\\.\\COM3"
                                               << "\\\\.\\COM3";
        QTest::newRow("device path with slashes") << "//./COM3"
                                                  << "//./COM3";
    }
    void devicePath() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(Win32SerialPort::devicePath(name), path);
    }

    void openFailureCause_data() {
        QTest::addColumn<quint32>("error");
        QTest::addColumn<int>("cause");
        QTest::newRow("no such port") << quint32(ERROR_FILE_NOT_FOUND) << int(PortScanCause::NoSuchDevice);
        QTest::newRow("no such path") << quint32(ERROR_PATH_NOT_FOUND) << int(PortScanCause::NoSuchDevice);
        // Windows has no device modes to deny: the port is another program's.
        QTest::newRow("access denied") << quint32(ERROR_ACCESS_DENIED) << int(PortScanCause::Busy);
        QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION) << int(PortScanCause::Busy);
        QTest::newRow("device fault") << quint32(ERROR_GEN_FAILURE) << int(PortScanCause::OpenFailed);
    }
    void openFailureCause() {
        QFETCH(quint32, error);
        QFETCH(int, cause);
        QCOMPARE(int(Win32SerialPort::openFailureCause(error)), cause);
    }

    // The scan connects to every port's openFinished after open() returns.
    void missingPortFailsAfterTheCall() {
        Win32SerialPort port;
        QSignalSpy finished(&port, &SerialPort::openFinished);
        port.open("COM199");
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(int(port.openFailure()), int(PortScanCause::NoSuchDevice));
        QVERIFY(!port.isOpen());
        QCOMPARE(port.PollRxCount(), 0);
        port.write("\xCD");
        port.ClosePort();
    }

    // COMn is the port named COMn unless KTV_PANEL_PORTS (';'-separated, as PATH is
    // here) names the ports.
    void portMap() {
        const QByteArray saved = qgetenv("KTV_PANEL_PORTS");
        qunsetenv("KTV_PANEL_PORTS");
        QCOMPARE(PortMap::pathOf(1), QString("COM1"));
        QCOMPARE(PortMap::pathOf(12), QString("COM12"));
        QCOMPARE(PortMap::pathOf(13), QString());
        qputenv("KTV_PANEL_PORTS", "COM7;tcp://127.0.0.1:4000;\\\\.\\COM20");
        QCOMPARE(PortMap::paths(), (QStringList{"COM7", "tcp://127.0.0.1:4000", "\\\\.\\COM20"}));
        if (saved.isNull())
            qunsetenv("KTV_PANEL_PORTS");
        else
            qputenv("KTV_PANEL_PORTS", saved);
    }

    // The system's COM ports (Wine lists those of its Ports key and its serial devices),
    // by name and in number order.
    void presentPortsInNumberOrder() {
        const std::optional<QStringList> present = LocalPorts::presentPorts();
        QVERIFY(present.has_value());
        for (const QString& name : *present)
            QVERIFY2(name.startsWith("COM") && name.mid(3).toInt() > 0, qPrintable(name));
        for (int i = 1; i < present->size(); ++i)
            QVERIFY2(present->at(i - 1).mid(3).toInt() < present->at(i).mid(3).toInt(),
                     qPrintable(present->join(' ')));
    }
};

QTEST_GUILESS_MAIN(Win32SerialPortTest)
#include "tst_Win32SerialPort.moc"
