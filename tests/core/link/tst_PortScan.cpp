// What each port did in the last scan: the reasons why no processor answered.

#include "core/link/CommLog.h"
#include "core/link/ConnectionManager.h"
#include "core/link/PanelSession.h"
#include "core/link/PortScanResult.h"
#include "core/link/RS232Port.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"
#include "tests/support/FakePort.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv;

Q_DECLARE_METATYPE(ktv::PortScanResults)

class PortScanTest : public QObject {
    Q_OBJECT
private slots:
    // One scan over ports that each fail in their own way: every port the scan
    // reaches gets its result, in map order, and the scan stops at the first
    // processor of the expected model.
    void scanResultsPerPort_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<PortScanResults>("expected");
        using C = PortScanCause;
        const PortScanResults everyFailure{{"missing", C::NoSuchDevice, ""},
                                           {"locked", C::PermissionDenied, "dialout"},
                                           {"held", C::Busy, ""},
                                           {"broken", C::OpenFailed, "Input/output error"},
                                           {"silent", C::NoAnswer, ""},
                                           {"other", C::OtherModel, "0x10"}};
        QTest::newRow("nothing found")
            << QStringList{"missing", "locked", "held", "broken", "silent", "other"} << everyFailure;
        QTest::newRow("connected after failures")
            << QStringList{"missing", "locked", "held", "broken", "silent", "other", "com7", "silent2"}
            << (PortScanResults(everyFailure) << PortScanResult{"com7", C::Connected, ""});
        QTest::newRow("connected first")
            << QStringList{"com1", "missing"} << PortScanResults{{"com1", C::Connected, ""}};
        QTest::newRow("no ports") << QStringList{} << PortScanResults{};
        QTest::newRow("empty entries skipped")
            << QStringList{"", "silent"} << PortScanResults{{"silent", C::NoAnswer, ""}};
    }
    void scanResultsPerPort() {
        QFETCH(QStringList, ports);
        QFETCH(PortScanResults, expected);
        SessionOptions options;
        options.watch = false;
        options.ports = [ports] { return ports; };
        options.makePort = fakePorts(
            [](const QString& path, const QByteArray&) {
                if (path.startsWith("silent"))
                    return QByteArray();
                return bytes({path == "other" ? 0x10 : 0x6E});
            },
            {{"locked", {PortScanCause::PermissionDenied, "dialout"}},
             {"held", {PortScanCause::Busy, ""}},
             {"broken", {PortScanCause::OpenFailed, "Input/output error"}}});
        options.timings = ShortTimings();
        options.syncAfterConnect = false;
        PanelSession session(options);
        connectNow(session.connection());
        const PortScanResults scanned = session.connection().lastScan();
        QCOMPARE(scanReport(scanned), scanReport(expected)); // readable on failure
        QCOMPARE(scanned, expected);
        // The status label says no more than before.
        const bool connected = !expected.isEmpty() && expected.last().cause == PortScanCause::Connected;
        QCOMPARE(linkStatusText(session.link().status()),
                 connected ? StatusConnected.translated() : StatusDisconnected.translated());
    }

    // A new scan replaces the results of the one before; a scan while connected
    // keeps the results that led to the connection.
    void scanResultsAreReplaced() {
        QStringList ports{"missing"};
        SessionOptions options;
        options.watch = false;
        options.ports = [&ports] { return ports; };
        options.makePort =
            fakePorts([](const QString&, const QByteArray& w) { return w.size() == 1 ? w : bytes({0x6E}); });
        options.timings = ShortTimings();
        options.syncAfterConnect = false;
        PanelSession session(options);
        QVERIFY(!connectNow(session.connection()));
        QCOMPARE(session.connection().lastScan(),
                 (PortScanResults{{"missing", PortScanCause::NoSuchDevice, ""}}));
        ports = {"com1"};
        QVERIFY(connectNow(session.connection()));
        const PortScanResults connected{{"com1", PortScanCause::Connected, ""}};
        QCOMPARE(session.connection().lastScan(), connected);
        ports = {"missing"};
        QVERIFY(connectNow(session.connection()));
        QCOMPARE(session.connection().lastScan(), connected);
    }

    // The ports of a scan are greeted at once, yet their traffic joins the link's log
    // port by port, each entry naming its port. On a probed port as on the link, the
    // key reset and the keep-alive echo are no answer to the identify.
    void scanTrafficPortByPort() {
        SessionOptions options;
        options.watch = false;
        options.ports = [] { return QStringList{"com1", "com2"}; };
        options.makePort = [](const QString& path) {
            auto port = std::make_unique<FakePort>();
            port->answerDelayMs = path == "com1" ? 60 : 5; // the first port answers last
            port->answer = [path](const QByteArray&) {
                return path == "com1" ? bytes({KeyResetByte, SyncByte, ModelByte}) : bytes({0x10});
            };
            return std::unique_ptr<SerialPort>(std::move(port));
        };
        options.timings = ShortTimings();
        options.syncAfterConnect = false;
        PanelSession session(options);
        CommLog& log = session.link().log();
        log.setEnabled(true);
        QSignalSpy appended(&log, &CommLog::appended);
        QVERIFY(connectNow(session.connection()));
        QCOMPARE(session.link().portPath(), "com1");
        const QString identify = CommLog::frameEntry(CommandFrame(OpIdentify, 0, 0, 0, ModelByte));
        QCOMPARE(log.text(), identify + CommLog::receivedEntry(KeyResetByte) +
                                 CommLog::receivedEntry(SyncByte) + CommLog::receivedEntry(ModelByte) +
                                 identify + CommLog::receivedEntry(0x10));
        QStringList ports;
        for (const QList<QVariant>& entry : appended)
            ports << entry[0].toString();
        QCOMPARE(ports, QStringList({"com1", "com1", "com1", "com1", "com2", "com2"}));
        QCOMPARE(log.port(), "com1"); // the link's own traffic from now on
    }

    // Each result reads as its named text, with the group, reason or model byte in
    // its place; the permission text carries the one-line fix only with a group.
    void scanReasons_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("reason");
        using C = PortScanCause;
        QTest::newRow("no such device") << int(C::NoSuchDevice) << "" << ScanNoSuchDevice.translated();
        QTest::newRow("permission, group")
            << int(C::PermissionDenied) << "dialout" << ScanPermissionDeniedGroup.translated().arg("dialout");
        QTest::newRow("permission, no group")
            << int(C::PermissionDenied) << "" << ScanPermissionDenied.translated();
        QTest::newRow("busy") << int(C::Busy) << "" << ScanBusy.translated();
        QTest::newRow("busy, in Windows' words")
            << int(C::Busy) << "Access is denied." << ScanBusySystem.translated().arg("Access is denied.");
        QTest::newRow("open failed") << int(C::OpenFailed) << "Input/output error"
                                     << ScanOpenFailed.translated().arg("Input/output error");
        QTest::newRow("no answer") << int(C::NoAnswer) << "" << ScanNoAnswer.translated();
        QTest::newRow("port gone, in the panel's words")
            << int(C::PortGone) << "" << LossPortGone.translated();
        QTest::newRow("other model") << int(C::OtherModel) << "0x10"
                                     << ScanOtherModel.translated().arg("0x10");
        QTest::newRow("connected") << int(C::Connected) << "" << ScanConnected.translated();
    }
    void scanReasons() {
        QFETCH(int, cause);
        QFETCH(QString, detail);
        QFETCH(QString, reason);
        const PortScanResult result{"/dev/ttyUSB0", PortScanCause(cause), detail};
        QCOMPARE(scanReason(result), reason);
        QCOMPARE(scanReport({result}), QStringList{"/dev/ttyUSB0: " + reason});
    }
    void permissionFixNamesTheGroup() {
        const QString text = scanReason({"/dev/ttyUSB0", PortScanCause::PermissionDenied, "uucp"});
        QVERIFY2(text.contains("sudo usermod -aG uucp $USER"), qPrintable(text));
    }

    // The system's COM ports follow a scan that found nothing; only a port numbered beyond
    // COM12 that was not scanned gets the advice (one within 1..12 that --port left out
    // is the user's choice).
    void systemPortNotes_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("unscanned");
        QTest::addColumn<QStringList>("notes");
        const QString listed = SystemComPorts.translated();
        QTest::newRow("no COM port") << QStringList{} << QStringList{}
                                     << QStringList{SystemNoComPorts.translated()};
        QTest::newRow("all scanned") << QStringList{"COM1", "COM3"} << QStringList{}
                                     << QStringList{listed.arg("COM1, COM3")};
        QTest::newRow("adapter on COM15")
            << QStringList{"COM1", "COM15"} << QStringList{"COM15"}
            << QStringList{listed.arg("COM1, COM15"), ComPortBeyondScan.translated().arg("COM15")};
        QTest::newRow("COM13, the first beyond")
            << QStringList{"COM13"} << QStringList{"COM13"}
            << QStringList{listed.arg("COM13"), ComPortBeyondScan.translated().arg("COM13")};
        QTest::newRow("COM3 left out by --port")
            << QStringList{"COM3"} << QStringList{"COM3"} << QStringList{listed.arg("COM3")};
        QTest::newRow("a driver's own name")
            << QStringList{"CNCA0"} << QStringList{"CNCA0"} << QStringList{listed.arg("CNCA0")};
    }
    void systemPortNotes() {
        QFETCH(QStringList, present);
        QFETCH(QStringList, unscanned);
        QFETCH(QStringList, notes);
        QCOMPARE(ktv::systemPortNotes(present, unscanned), notes);
    }
    // Linux lists no COM ports of its own: the diagnosis is the scan report alone.
    void diagnosisOnLinuxIsTheReport() {
        const PortScanResults results{{"/dev/ttyUSB0", PortScanCause::NoAnswer, {}}};
        QCOMPARE(scanDiagnosis(results), scanReport(results));
    }

    // Qt reports a mode that forbids the user, EBUSY and a lock file held by another
    // program all as PermissionError; the device's mode tells them apart.
    void openFailureCause_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("userMayReadWrite");
        QTest::addColumn<int>("cause");
        using C = PortScanCause;
        QTest::newRow("not found") << int(QSerialPort::DeviceNotFoundError) << false << int(C::NoSuchDevice);
        QTest::newRow("permission, mode forbids")
            << int(QSerialPort::PermissionError) << false << int(C::PermissionDenied);
        QTest::newRow("permission, mode allows: busy")
            << int(QSerialPort::PermissionError) << true << int(C::Busy);
        QTest::newRow("open error") << int(QSerialPort::OpenError) << true << int(C::OpenFailed);
        QTest::newRow("resource error") << int(QSerialPort::ResourceError) << true << int(C::OpenFailed);
        QTest::newRow("unknown") << int(QSerialPort::UnknownError) << false << int(C::OpenFailed);
    }
    void openFailureCause() {
        QFETCH(int, error);
        QFETCH(bool, userMayReadWrite);
        QFETCH(int, cause);
        QCOMPARE(int(RS232Port::openFailureCause(QSerialPort::SerialPortError(error), userMayReadWrite)),
                 cause);
    }

    // A device held under one name is busy under every other: the lock and the
    // exclusive open go by the device, not by the name (as root, too). A port name that
    // is no path is a device below /dev, as Qt takes it.
    void heldUnderEveryName_data() {
        QTest::addColumn<QString>("holderName");
        QTest::addColumn<QString>("otherName");
        QTest::newRow("device, then a link to it") << "device"
                                                   << "link";
        QTest::newRow("link, then the device") << "link"
                                               << "device";
        QTest::newRow("two links") << "link"
                                   << "link to the link";
        QTest::newRow("device, then its name below /dev") << "device"
                                                          << "bare";
    }
    void heldUnderEveryName() {
        QFETCH(QString, holderName);
        QFETCH(QString, otherName);
        SimProcess sim;
        QVERIFY(sim.start());
        QTemporaryDir dir;
        const QString link = dir.filePath("room1");
        const QString linkToLink = dir.filePath("room1-again");
        QVERIFY(QFile::link(sim.device, link));
        QVERIFY(QFile::link(link, linkToLink));
        const QHash<QString, QString> names{{"device", sim.device},
                                            {"link", link},
                                            {"link to the link", linkToLink},
                                            {"bare", sim.device.mid(QStringLiteral("/dev/").size())}};
        QCOMPARE(RS232Port::devicePath(names[otherName]), sim.device);
        RS232Port holder;
        QVERIFY(holder.OpenPort(names[holderName]));
        RS232Port other;
        QVERIFY(!other.OpenPort(names[otherName]));
        QCOMPARE(other.openFailure(), PortScanCause::Busy);
        holder.ClosePort();
        QVERIFY(other.OpenPort(names[otherName]));
    }

    // What each real port did in one scan: a missing path, a port another program
    // holds (Qt's lock file), a silent simulator, one of another model, and the
    // processor, after which nothing more is tried.
    void scanResultsOnRealPorts() {
        SimProcess silent, other, held, good;
        QVERIFY(silent.start({"--silent"}));
        QVERIFY(other.start({"--model", "0x10"}));
        QVERIFY(held.start());
        QVERIFY(good.start());
        RS232Port holder;
        QVERIFY(holder.OpenPort(held.device));
        const QString missing = "/dev/ktv-no-such-port";
        Panel panel({missing, held.device, silent.device, other.device, good.device, "/dev/ktv-after"});
        QVERIFY(connectNow(panel.connection));
        using C = PortScanCause;
        const PortScanResults expected{{missing, C::NoSuchDevice, ""},
                                       {held.device, C::Busy, ""},
                                       {silent.device, C::NoAnswer, ""},
                                       {other.device, C::OtherModel, "0x10"},
                                       {good.device, C::Connected, ""}};
        QCOMPARE(scanReport(panel.connection.lastScan()), scanReport(expected));
        QVERIFY(panel.connection.lastScan() == expected);
        QCOMPARE(held.frames(), QStringList()); // a held port is never written to
        // The status label tells no more than it did.
        QCOMPARE(panel.statuses, QStringList({StatusWrongModel.translated(), StatusConnected.translated()}));
    }
};

QTEST_GUILESS_MAIN(PortScanTest)
#include "tst_PortScan.moc"
