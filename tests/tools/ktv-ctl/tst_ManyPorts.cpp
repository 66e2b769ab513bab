// ktv-ctl on several ports: the port list, the file names, the child's command line,
// the summary and the exit code, decided without a process.

#include "tools/ktv-ctl/Dispatcher.h"
#include "tools/ktv-ctl/ExitCodes.h"
#include "tools/ktv-ctl/ManyPorts.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace ktv::ctl;

namespace {

// Builds a PortOutcome for the rows below; ms defaults to 0 and differences to -1, which the
// summary table prints as "-".
PortOutcome outcome(const QString& port, int exitCode, qint64 ms = 0, int differences = -1) {
    PortOutcome o;
    o.port = port;
    o.exitCode = exitCode;
    o.ms = ms;
    o.differences = differences;
    return o;
}

} // namespace

// Registers the vector types so QTest data columns can hold them.
Q_DECLARE_METATYPE(QVector<PortOutcome>)
Q_DECLARE_METATYPE(QVector<SamePort>)

class ManyPortsTest : public QObject {
    Q_OBJECT
private slots:
    // One port per line: surrounding spaces and tabs are trimmed, blank lines dropped, "#" starts
    // a comment anywhere in the line, and a CR before the LF is removed.
    void portsFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("one a line") << "/dev/ttyUSB0\ntcp://10.0.0.21:4001\n"
                                    << QStringList{"/dev/ttyUSB0", "tcp://10.0.0.21:4001"};
        QTest::newRow("comments and blanks")
            << "# venue\n\n  /dev/ttyUSB0  \n\t\ntcp://h:1 # room 2\n#tcp://h:2\n"
            << QStringList{"/dev/ttyUSB0", "tcp://h:1"};
        QTest::newRow("windows line ends") << "COM3\r\nCOM4\r\n" << QStringList{"COM3", "COM4"};
        // A last line without its line end still gives a port.
        QTest::newRow("no last line end") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("only comments") << "# none yet\n" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void portsFromText() {
        QFETCH(QString, text);
        QFETCH(QStringList, ports);
        QCOMPARE(ktv::ctl::portsFromText(text), ports);
    }

    // Exact duplicates are dropped and each port stays where it first appeared; the comparison is
    // case-sensitive, so COM3 and com3 are two ports.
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

    // What a ports file may be: a regular file of ports, not too large, with names of a
    // sensible length. Anything else is refused with its reason before a port is served.
    void readPortsFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("error"); // "@" stands for the file's path
        // A name exactly MaxPortNameLength long is accepted; the "long line" row holds one a
        // character longer.
        const QString longest(MaxPortNameLength, 'p');
        QTest::newRow("ports") << "venue" << QStringList{"/dev/ttyUSB0", "tcp://h:1", longest} << "";
        QTest::newRow("no such file")
            << "missing" << QStringList{} << "cannot read the ports file @: no such file";
        QTest::newRow("a folder") << "folder" << QStringList{}
                                  << "cannot read the ports file @: it is a folder";
        // An absolute path is used as it stands, so this row reads the real /dev/zero.
        QTest::newRow("a device that never ends")
            << "/dev/zero" << QStringList{} << "cannot read the ports file @: not a regular file";
        QTest::newRow("a pipe nobody writes to")
            << "fifo" << QStringList{} << "cannot read the ports file @: not a regular file";
        // The limit is checked on the size: one byte over MaxPortsFileSize is refused.
        QTest::newRow("too large")
            << "large" << QStringList{}
            << QString("cannot read the ports file @: larger than %1 bytes").arg(MaxPortsFileSize);
        QTest::newRow("a port name too long")
            << "long line" << QStringList{}
            << QString("@, line 3: a port name of %1 characters (at most %2)")
                   .arg(MaxPortNameLength + 1)
                   .arg(MaxPortNameLength);
    }
    void readPortsFile() {
        QFETCH(QString, file);
        QFETCH(QStringList, ports);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // Relative names are placed in a fresh temporary folder, so each row starts with nothing
        // there but what it creates.
        QString path = file.startsWith('/') ? file : dir.filePath(file);
        const auto write = [&path](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // The file name selects what to create at the path; "missing" creates nothing.
        if (file == "venue")
            write("# rooms\n/dev/ttyUSB0\ntcp://h:1 # bar\n" + QByteArray(MaxPortNameLength, 'p') + "\n");
        else if (file == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (file == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (file == "large") {
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(MaxPortsFileSize + 1)); // sparse: takes no disk
        } else if (file == "long line")
            write("# rooms\n/dev/ttyUSB0\n" + QByteArray(MaxPortNameLength + 1, 'p') +
                  "  # room 3\ntcp://h:1\n");
        const PortsFile read = ktv::ctl::readPortsFile(path);
        // The "@" in the expected message is replaced by the actual path before the comparison.
        QCOMPARE(read.error, QString(error).replace("@", path));
        QCOMPARE(read.ports, ports);
    }

    // A ports file as Windows Notepad saves it (UTF-16 with its byte-order mark, CRLF) reads
    // as the same ports as UTF-8; a line with a control character (a NUL of UTF-16 read
    // as UTF-8) is refused by its number, before any port is served.
    void portsFileEncodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("error"); // "@" stands for the file's path
        // The comment line holds non-ASCII text and every line ends in CRLF, so each encoding must
        // decode both for the two ports to come out.
        const QString text = QString::fromUtf8("# 房间\r\n/dev/ttyUSB0\r\ntcp://h:1 # bar\r\n");
        const QStringList ports{"/dev/ttyUSB0", "tcp://h:1"};
        // WriteBom puts the byte-order mark at the start of the encoded bytes.
        const auto encoded = [&text](QStringConverter::Encoding encoding) {
            QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(text));
        };
        QTest::newRow("UTF-8") << text.toUtf8() << ports << "";
        QTest::newRow("UTF-8, LF only") << QString(text).remove('\r').toUtf8() << ports << "";
        QTest::newRow("UTF-8 with its mark") << encoded(QStringConverter::Utf8) << ports << "";
        QTest::newRow("UTF-16 LE with its mark") << encoded(QStringConverter::Utf16LE) << ports << "";
        QTest::newRow("UTF-16 BE with its mark") << encoded(QStringConverter::Utf16BE) << ports << "";
        QTest::newRow("UTF-16 without a mark")
            << QByteArray(encoded(QStringConverter::Utf16LE)).mid(2) << QStringList{}
            << "@, line 2: a port name with the control character U+0000";
        QTest::newRow("a NUL in a name")
            << QByteArray("# rooms\n/dev/ttyUSB0\n") + QByteArray(1, '\0') + "ktv\n"
            << QStringList{} << "@, line 3: a port name with the control character U+0000";
        // Tabs around a name are trimmed, but a tab inside one is refused.
        QTest::newRow("a tab inside a name") << QByteArray("COM3\r\ntcp://h\t:1\r\n") << QStringList{}
                                             << "@, line 2: a port name with the control character U+0009";
        QTest::newRow("an escape") << QByteArray("\x1b[2J\n") << QStringList{}
                                   << "@, line 1: a port name with the control character U+001B";
    }
    void portsFileEncodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, ports);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("venue.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes before readPortsFile opens the file by its path.
        file.close();
        const PortsFile read = ktv::ctl::readPortsFile(path);
        QCOMPARE(read.error, QString(error).replace("@", path));
        QCOMPARE(read.ports, ports);
    }

    // The names under which a port is known: a device by its own path, links
    // resolved; a network port by the addresses of its host.
    void portKeys_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("keys");
        const QHash<QString, QStringList> hosts{{"room7.local", {"10.0.0.7", "fe80::7"}}};
        QTest::newRow("a link to a device") << "@/link" << QStringList{"@/device"};
        QTest::newRow("a link to a link") << "@/link2" << QStringList{"@/device"};
        QTest::newRow("the device") << "@/device" << QStringList{"@/device"};
        // ".." in a device path is resolved, giving the same key as the device itself.
        QTest::newRow("a path through ..") << "@/sub/../device" << QStringList{"@/device"};
        // A device path that does not exist cannot be resolved and is kept as given.
        QTest::newRow("a device not there") << "/dev/ktv-none" << QStringList{"/dev/ktv-none"};
        // A bare name is taken as a device below /dev.
        QTest::newRow("a name below /dev") << "ktv-none" << QStringList{"/dev/ktv-none"};
        QTest::newRow("an IPv4 address") << "tcp://10.0.0.7:4001" << QStringList{"tcp://10.0.0.7:4001"};
        // An IPv4 address written in IPv6 form is reduced to the plain IPv4 key.
        QTest::newRow("IPv4 written as IPv6")
            << "tcp://[::ffff:10.0.0.7]:4001" << QStringList{"tcp://10.0.0.7:4001"};
        // An IPv6 address is written in its shortest form inside brackets.
        QTest::newRow("IPv6, long form") << "tcp://[0:0:0::1]:4001" << QStringList{"tcp://[::1]:4001"};
        // Scheme and host are lowercased, and a host name found in the table gives one key per
        // address, an IPv6 one in brackets.
        QTest::newRow("a host name") << "TCP://Room7.Local:4001"
                                     << QStringList{"tcp://10.0.0.7:4001", "tcp://[fe80::7]:4001"};
        // A host name not in the table stays a single key, lowercased.
        QTest::newRow("a host name not found") << "tcp://Nowhere:1" << QStringList{"tcp://nowhere:1"};
        // Without a network port after the host the text is kept unchanged as the key.
        QTest::newRow("no network port") << "tcp://h" << QStringList{"tcp://h"};
    }
    void portKeys() {
        QFETCH(QString, port);
        QFETCH(QStringList, keys);
        QTemporaryDir dir;
        // The canonical path of the temporary folder is used, so a link in the folder's own path
        // does not make the resolved keys differ from the expected ones.
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        QVERIFY(QDir().mkpath(root + "/sub"));
        // Opening for writing creates root/device as a regular file, the target of the two links
        // below.
        QFile device(root + "/device");
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(root + "/device", root + "/link"));
        QVERIFY(QFile::link(root + "/link", root + "/link2"));
        // The addresses of room7.local come from this table for the test.
        const QHash<QString, QStringList> hosts{{"room7.local", {"10.0.0.7", "fe80::7"}}};
        // "@" is replaced by the folder in both the port and the expected keys.
        QCOMPARE(ktv::ctl::portKeys(port.replace("@", root), hosts), keys.replaceInStrings("@", root));
    }

    // Ports that share a name are one port, served once under the name given first;
    // a different name dropped is reported with the name kept.
    void uniquePortsByKeys_data() {
        // A port is dropped when one of its keys already belongs to a kept port, and each dropped
        // port with a different name is reported as a pair of the dropped name and the name kept.
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("unique");
        QTest::addColumn<QVector<SamePort>>("same");
        QTest::newRow("a link after its device")
            << QStringList{"/dev/pts/3", "/tmp/room1", "/dev/pts/4"}
            << QStringList{"/dev/pts/3", "/dev/pts/4"} << QVector<SamePort>{{"/tmp/room1", "/dev/pts/3"}};
        QTest::newRow("the same name twice: nothing to report")
            << QStringList{"/tmp/room1", "/tmp/room1"} << QStringList{"/tmp/room1"} << QVector<SamePort>{};
        QTest::newRow("a host name and its address")
            << QStringList{"tcp://room7:1", "tcp://10.0.0.7:1", "tcp://10.0.0.7:2"}
            << QStringList{"tcp://room7:1", "tcp://10.0.0.7:2"}
            << QVector<SamePort>{{"tcp://10.0.0.7:1", "tcp://room7:1"}};
        // Two addresses of one host, given directly, have different keys, so both are served.
        QTest::newRow("a host's other address")
            << QStringList{"tcp://10.0.0.7:1", "tcp://[fe80::7]:1"}
            << QStringList{"tcp://10.0.0.7:1", "tcp://[fe80::7]:1"} << QVector<SamePort>{};
        QTest::newRow("an address the name shares with an earlier port")
            << QStringList{"tcp://[fe80::7]:1", "tcp://room7:1", "tcp://10.0.0.7:1"}
            << QStringList{"tcp://[fe80::7]:1"}
            << QVector<SamePort>{{"tcp://room7:1", "tcp://[fe80::7]:1"},
                                 {"tcp://10.0.0.7:1", "tcp://[fe80::7]:1"}};
    }
    void uniquePortsByKeys() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, unique);
        QFETCH(QVector<SamePort>, same);
        // Ports missing from this table get their own name as their only key, through value(port,
        // {port}).
        const QHash<QString, QStringList> keys{{"/dev/pts/3", {"/dev/pts/3"}},
                                               {"/tmp/room1", {"/dev/pts/3"}},
                                               {"/dev/pts/4", {"/dev/pts/4"}},
                                               {"tcp://room7:1", {"tcp://10.0.0.7:1", "tcp://[fe80::7]:1"}}};
        QVector<SamePort> reported;
        // This overload takes a key function and a list that receives the reports.
        const QStringList kept = ktv::ctl::uniquePorts(
            given, [&keys](const QString& port) { return keys.value(port, {port}); }, &reported);
        QCOMPARE(kept, unique);
        QCOMPARE(reported, same);
    }

    // Characters other than letters, digits, "-", "_" and "." become "_"; a whole name that is a
    // one-digit COM port or a Windows device name, in any case and with or without an extension,
    // gets a trailing "_".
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
        // "con" only inside the name is not a device name, so no "_" is added.
        QTest::newRow("device name inside") << "tcp://con:1"
                                            << "tcp___con_1";
        QTest::newRow("kept characters") << "a-b_c.d"
                                         << "a-b_c.d";
        // The C++ literal is \\.\COM10 x: both backslashes and the space become "_", the dot
        // stays, giving "__._COM10_x".
        QTest::newRow("spaces and backslash") << "\\\\.\\COM10 x"
                                              << "__._COM10_x";
        // Each non-ASCII character becomes one "_".
        QTest::newRow("not ascii") << QString::fromUtf8("房间1") << "__1";
        // Dots are kept elsewhere, but ".." as a whole name becomes "__".
        QTest::newRow("dot dot") << ".."
                                 << "__";
    }
    void fileNameForPort() {
        QFETCH(QString, port);
        QFETCH(QString, name);
        QCOMPARE(ktv::ctl::fileNameForPort(port), name);
    }

    // Every port whose file name clashes with another's is returned in the given order; "a:b" and
    // "a/b" both become "a_b", and names differing only in case count as the same.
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

    // Several ports, a ports file, or one port given twice, as the parser sees them.
    void severalPortsDecided_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("many");
        QTest::addColumn<QString>("port");
        // Two --port options make a run on many ports; line.port holds the first one given.
        QTest::newRow("two ports") << QStringList{"upload", "--port", "a", "f", "--port", "b"} << -1 << true
                                   << "a";
        // The same port given twice is one port, so the run is not on many ports.
        QTest::newRow("same port twice: one port")
            << QStringList{"compare", "--port", "a", "--port", "a", "f"} << -1 << false << "a";
        // With a ports file the run is on many ports and line.port stays empty.
        QTest::newRow("ports file") << QStringList{"read", "--ports-file", "venue", "dir"} << -1 << true
                                    << "";
        QTest::newRow("ports file without name")
            << QStringList{"read", "dir", "--ports-file"} << 2 << false << "";
        QTest::newRow("second port without path")
            << QStringList{"read", "--port", "a", "dir", "--port"} << 2 << false << "";
        // --backup is refused when more than one port is given, and accepted with one.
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
        // Refused lines stop here; the port fields are checked only when a command runs.
        if (exitCode >= 0)
            return;
        QCOMPARE(wantsManyPorts(decision.line), many);
        QCOMPARE(decision.line.port, port);
    }

    // The combined code is the highest of the ports' codes: 5, 3 and 1 give 5, ExitLinkLost.
    void combinedExitCode_data() {
        QTest::addColumn<QVector<PortOutcome>>("outcomes");
        QTest::addColumn<int>("code");
        QTest::newRow("all ok") << QVector<PortOutcome>{outcome("a", 0), outcome("b", 0)} << 0;
        QTest::newRow("one differs") << QVector<PortOutcome>{outcome("a", 0), outcome("b", 1)} << 1;
        QTest::newRow("highest wins")
            << QVector<PortOutcome>{outcome("a", 5), outcome("b", 3), outcome("c", 1)} << int(ExitLinkLost);
    }
    void combinedExitCode() {
        QFETCH(QVector<PortOutcome>, outcomes);
        QFETCH(int, code);
        QCOMPARE(ktv::ctl::combinedExitCode(outcomes), code);
    }

    void summaryTable() {
        const QString table = ktv::ctl::summaryTable({outcome("tcp://10.0.0.21:4001", 0, 12345, 0),
                                                      outcome("/dev/ttyUSB0", ExitNoProcessor, 3000),
                                                      outcome("b", ExitRefused, 0, 2)});
        QCOMPARE(table, QString("Port                  Result              Time    Differences\n"
                                "tcp://10.0.0.21:4001  ok                  12.3 s  0\n"
                                "/dev/ttyUSB0          no processor        3.0 s   -\n"
                                "b                     refused or differs  0.0 s   2\n"));

        // A name too long for the port column stands on a line of its own; the
        // columns stay as wide as the other names need.
        const QString longName = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.4.2.3:1.0-port0";
        QVERIFY(longName.size() > SummaryPortWidth);
        QCOMPARE(
            ktv::ctl::summaryTable({outcome("tcp://h:1", 0, 1000), outcome(longName, ExitLinkLost, 2000)}),
            QString("Port       Result     Time   Differences\n"
                    "tcp://h:1  ok         1.0 s  -\n" +
                    longName +
                    "\n"
                    "           link lost  2.0 s  -\n"));
    }
};

QTEST_GUILESS_MAIN(ManyPortsTest)
#include "tst_ManyPorts.moc"
