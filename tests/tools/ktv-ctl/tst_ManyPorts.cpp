// ktv-ctl on several ports: the port list, the file names, the child's command line,
// the summary and the exit code, decided without a process.

#include "tools/ktv-ctl/DeviceCommands.h"
#include "tools/ktv-ctl/Dispatcher.h"
#include "tools/ktv-ctl/ManyPorts.h"

#include <QTest>

using namespace ktv::ctl;

namespace {

PortOutcome outcome(const QString& port, int exitCode, qint64 ms = 0, int differences = -1) {
    PortOutcome o;
    o.port = port;
    o.exitCode = exitCode;
    o.ms = ms;
    o.differences = differences;
    return o;
}

} // namespace

Q_DECLARE_METATYPE(QVector<PortOutcome>)

class ManyPortsTest : public QObject {
    Q_OBJECT
private slots:
    void portsFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("one a line") << "/dev/ttyUSB0\ntcp://10.0.0.21:4001\n"
                                    << QStringList{"/dev/ttyUSB0", "tcp://10.0.0.21:4001"};
        QTest::newRow("comments and blanks")
            << "# venue\n\n  /dev/ttyUSB0  \n\t\ntcp://h:1 # room 2\n#tcp://h:2\n"
            << QStringList{"/dev/ttyUSB0", "tcp://h:1"};
        QTest::newRow("windows line ends") << "COM3\r\nCOM4\r\n" << QStringList{"COM3", "COM4"};
        QTest::newRow("no last line end") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("only comments") << "# none yet\n" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void portsFromText() {
        QFETCH(QString, text);
        QFETCH(QStringList, ports);
        QCOMPARE(ktv::ctl::portsFromText(text), ports);
    }

    void uniquePorts_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("unique");
        QTest::newRow("none twice") << QStringList{"b", "a"} << QStringList{"b", "a"};
        QTest::newRow("first order kept")
            << QStringList{"b", "a", "b", "c", "a"} << QStringList{"b", "a", "c"};
        QTest::newRow("case matters") << QStringList{"COM3", "com3"} << QStringList{"COM3", "com3"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void uniquePorts() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, unique);
        QCOMPARE(ktv::ctl::uniquePorts(given), unique);
    }

    void fileNameForPort_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("tcp") << "tcp://10.0.0.21:4001"
                             << "tcp___10.0.0.21_4001";
        QTest::newRow("device path") << "/dev/ttyUSB0"
                                     << "_dev_ttyUSB0";
        QTest::newRow("windows port") << "COM3"
                                      << "COM3_";
        QTest::newRow("windows port, small letters") << "com1"
                                                     << "com1_";
        QTest::newRow("windows device with a dot") << "nul.x"
                                                   << "nul.x_";
        QTest::newRow("two-digit windows port") << "COM10"
                                                << "COM10";
        QTest::newRow("device name inside") << "tcp://con:1"
                                            << "tcp___con_1";
        QTest::newRow("kept characters") << "a-b_c.d"
                                         << "a-b_c.d";
        QTest::newRow("spaces and backslash") << "\\\\.\\COM10 x"
                                              << "__._COM10_x";
        QTest::newRow("not ascii") << QString::fromUtf8("房间1") << "__1";
        QTest::newRow("dot dot") << ".."
                                 << "__";
    }
    void fileNameForPort() {
        QFETCH(QString, port);
        QFETCH(QString, name);
        QCOMPARE(ktv::ctl::fileNameForPort(port), name);
    }

    void portsSharingAFileName_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("clash");
        QTest::newRow("all apart") << QStringList{"tcp://h:1", "tcp://h:2", "/dev/ttyUSB0"} << QStringList{};
        QTest::newRow("same after the swap")
            << QStringList{"tcp://h:1", "a:b", "tcp://h:2", "a/b"} << QStringList{"a:b", "a/b"};
        QTest::newRow("only the case differs")
            << QStringList{"/dev/ttyS1", "/dev/TTYs1"} << QStringList{"/dev/ttyS1", "/dev/TTYs1"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void portsSharingAFileName() {
        QFETCH(QStringList, ports);
        QFETCH(QStringList, clash);
        QCOMPARE(ktv::ctl::portsSharingAFileName(ports), clash);
    }

    // The child is the single-port form of the command; read's file is in DIR.
    void childArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("child");
        QTest::newRow("read") << QStringList{"read", "--port", "tcp://h:1", "--port", "/dev/x", "out"}
                              << QStringList{"read", "--port", "tcp://h:1", "--", "out/tcp___h_1.txt"};
        QTest::newRow("upload --verify")
            << QStringList{"upload", "--verify", "--port", "tcp://h:1", "--port", "/dev/x", "--", "-room.txt"}
            << QStringList{"upload", "--port", "tcp://h:1", "--verify", "--", "-room.txt"};
        QTest::newRow("compare") << QStringList{"compare", "--ports-file", "venue", "room.txt"}
                                 << QStringList{"compare", "--port", "tcp://h:1", "--", "room.txt"};
    }
    void childArguments() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, child);
        const Decision decision = decide(args);
        QVERIFY(decision.command);
        QVERIFY(wantsManyPorts(decision.line));
        QCOMPARE(ktv::ctl::childArguments(args.first(), decision.line, "tcp://h:1"), child);
    }

    // Several ports, a ports file, or one port given twice, as the parser sees them.
    void severalPortsDecided_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("many");
        QTest::addColumn<QString>("port");
        QTest::newRow("two ports") << QStringList{"upload", "--port", "a", "f", "--port", "b"} << -1 << true
                                   << "a";
        QTest::newRow("same port twice: one port")
            << QStringList{"compare", "--port", "a", "--port", "a", "f"} << -1 << false << "a";
        QTest::newRow("ports file") << QStringList{"read", "--ports-file", "venue", "dir"} << -1 << true
                                    << "";
        QTest::newRow("ports file without name")
            << QStringList{"read", "dir", "--ports-file"} << 2 << false << "";
        QTest::newRow("second port without path")
            << QStringList{"read", "--port", "a", "dir", "--port"} << 2 << false << "";
        QTest::newRow("backup on two ports")
            << QStringList{"upload", "--backup", "old.txt", "--port", "a", "--port", "b", "f"} << 2 << false
            << "";
        QTest::newRow("backup on one port")
            << QStringList{"upload", "--backup", "old.txt", "--port", "a", "f"} << -1 << false << "a";
    }
    void severalPortsDecided() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, many);
        QFETCH(QString, port);
        const Decision decision = decide(args);
        QCOMPARE(decision.line.exitCode, exitCode);
        if (exitCode >= 0)
            return;
        QCOMPARE(wantsManyPorts(decision.line), many);
        QCOMPARE(decision.line.port, port);
    }

    void differencesInLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("differences");
        QTest::newRow("compare, several") << "ktv-ctl: 3 settings differ" << 3;
        QTest::newRow("compare, one") << "ktv-ctl: 1 setting differs" << 1;
        QTest::newRow("compare, none") << "ktv-ctl: 0 settings differ" << 0;
        QTest::newRow("verify, several") << "ktv-ctl: 2 settings do not match after the upload" << 2;
        QTest::newRow("verify, one") << "ktv-ctl: 1 setting does not match after the upload" << 1;
        QTest::newRow("verified") << "ktv-ctl: verified: the processor holds every setting uploaded" << 0;
        QTest::newRow("other line") << "ktv-ctl: uploaded 212 frames from a.txt" << -1;
        QTest::newRow("a table row") << "Music2.3  Music  MUSIC3  1KHz  10 (0dB)  13 (+3dB)" << -1;
    }
    void differencesInLine() {
        QFETCH(QString, line);
        QFETCH(int, differences);
        QCOMPARE(ktv::ctl::differencesInLine(line), differences);
    }

    void combinedExitCode_data() {
        QTest::addColumn<QVector<PortOutcome>>("outcomes");
        QTest::addColumn<int>("code");
        QTest::newRow("all ok") << QVector<PortOutcome>{outcome("a", 0), outcome("b", 0)} << 0;
        QTest::newRow("one differs") << QVector<PortOutcome>{outcome("a", 0), outcome("b", 1)} << 1;
        QTest::newRow("highest wins")
            << QVector<PortOutcome>{outcome("a", 5), outcome("b", 3), outcome("c", 1)} << int(ExitLinkLost);
        QTest::newRow("crash is an error")
            << QVector<PortOutcome>{outcome("a", 0), outcome("b", -1)} << int(ExitError);
        QTest::newRow("crash below a lost link")
            << QVector<PortOutcome>{outcome("a", 5), outcome("b", -1)} << int(ExitLinkLost);
    }
    void combinedExitCode() {
        QFETCH(QVector<PortOutcome>, outcomes);
        QFETCH(int, code);
        QCOMPARE(ktv::ctl::combinedExitCode(outcomes), code);
    }

    void summaryTable() {
        const QString table =
            ktv::ctl::summaryTable({outcome("tcp://10.0.0.21:4001", 0, 12345, 0),
                                    outcome("/dev/ttyUSB0", ExitNoProcessor, 3000), outcome("b", -1, 0, 2)});
        QCOMPARE(table, QString("Port                  Result        Time    Differences\n"
                                "tcp://10.0.0.21:4001  ok            12.3 s  0\n"
                                "/dev/ttyUSB0          no processor  3.0 s   -\n"
                                "b                     crashed       0.0 s   2\n"));
    }
};

QTEST_GUILESS_MAIN(ManyPortsTest)
#include "tst_ManyPorts.moc"
