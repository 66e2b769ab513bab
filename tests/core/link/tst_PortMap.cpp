// The serial port names the panel scans.

#include "core/link/PortMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv;

namespace {

// A port list written with '|' between its entries, in the platform's own separator
// (':' on Linux, ';' on Windows, as PATH is).
QString listed(QString value) {
    // The argument is taken by value, so the replacement edits a copy. For example, /a|/b becomes
    // /a:/b on Linux.
    return value.replace('|', QDir::listSeparator());
}

} // namespace

// Each slot calls PortMap's static functions directly. Slots that set KTV_PANEL_PORTS or the
// override undo them before returning.
class PortMapTest : public QObject {
    Q_OBJECT
private slots:
    void portMapFromEnvironment() {
        // The empty entry between the two paths is dropped rather than kept as an empty port.
        QCOMPARE(PortMap::parseEnvironment(listed("/dev/pts/3||/dev/pts/7")),
                 QStringList({"/dev/pts/3", "/dev/pts/7"}));
        QStringList many;
        for (int i = 0; i < 15; ++i)
            many << QString("/dev/p%1").arg(i);
        // Fifteen paths shrink to twelve, the first twelve in the given order.
        QCOMPARE(PortMap::parseEnvironment(many.join(QDir::listSeparator())).size(), 12);
        // pathOf counts from 1: with /a and /b listed, position 2 is /b and position 3, past the
        // end, is an empty string.
        qputenv("KTV_PANEL_PORTS", listed("/a|/b").toLocal8Bit());
        QCOMPARE(PortMap::pathOf(2), QStringLiteral("/b"));
        QCOMPARE(PortMap::pathOf(3), QString());
        qunsetenv("KTV_PANEL_PORTS");
    }

    // A serial-device server's tcp://HOST:PORT is one entry, although the list is split
    // at colons on Linux.
    void networkPortsFromEnvironment_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("alone") << "tcp://10.0.0.7:4001" << QStringList{"tcp://10.0.0.7:4001"};
        QTest::newRow("between devices") << "/dev/pts/3|tcp://room7.local:2000|/dev/pts/4"
                                         << QStringList{"/dev/pts/3", "tcp://room7.local:2000", "/dev/pts/4"};
        // Two network entries in a row each keep their own colon and port.
        QTest::newRow("two in a row") << "tcp://a:1|tcp://b:2" << QStringList{"tcp://a:1", "tcp://b:2"};
        // The colons inside the bracketed IPv6 host do not split the entry either.
        QTest::newRow("IPv6 host") << "tcp://[::1]:4000|/dev/pts/3"
                                   << QStringList{"tcp://[::1]:4000", "/dev/pts/3"};
        // The scheme is matched in any case, and its capitals are kept as written.
        QTest::newRow("capitals") << "TCP://a:1|/dev/x" << QStringList{"TCP://a:1", "/dev/x"};
        QTest::newRow("empty entries dropped") << "||tcp://a:1||" << QStringList{"tcp://a:1"};
        // Left whole for the scan to report as not a network port.
        QTest::newRow("no port") << "tcp://a" << QStringList{"tcp://a"};
        // A path that merely contains tcp splits like any other device path.
        QTest::newRow("a device named tcp") << "/dev/tcp|/dev/pts/3" << QStringList{"/dev/tcp", "/dev/pts/3"};
    }
    void networkPortsFromEnvironment() {
        QFETCH(QString, value);
        QFETCH(QStringList, paths);
        QCOMPARE(PortMap::parseEnvironment(listed(value)), paths);
    }
    // Past MaxPorts network entries are cut in the given order, not sorted first.
    void twelveNetworkPortsAtMost() {
        QStringList many;
        for (int i = 0; i < 15; ++i)
            many << QString("tcp://10.0.0.%1:4001").arg(i);
        QCOMPARE(PortMap::parseEnvironment(many.join(QDir::listSeparator())), many.mid(0, PortMap::MaxPorts));
    }

    // The system's ports in scan order: adapters first, each group in natural order,
    // twelve at most.
    void systemPortOrder_data() {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("ordered");
        // ttyS10 comes after ttyS2 because the digit runs compare as numbers.
        QTest::newRow("natural order") << QStringList{"/dev/ttyS10", "/dev/ttyS2", "/dev/ttyS1"}
                                       << QStringList{"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10"};
        QTest::newRow("adapters first")
            << QStringList{"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyUSB0"}
            << QStringList{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"};
        QTest::newRow("adapters in natural order")
            << QStringList{"/dev/ttyUSB10", "/dev/ttyUSB9", "/dev/ttyACM2"}
            << QStringList{"/dev/ttyACM2", "/dev/ttyUSB9", "/dev/ttyUSB10"};
        // Thirty-two onboard ports, listed from 31 down, followed by one adapter: ordering comes
        // before the cut, so the adapter leads, followed by ttyS0 up to MaxPorts - 1 onboard
        // ports.
        QStringList manyOnboard;
        for (int n = 31; n >= 0; --n)
            manyOnboard << QString("/dev/ttyS%1").arg(n);
        QStringList expected{"/dev/ttyUSB0"};
        for (int n = 0; n < PortMap::MaxPorts - 1; ++n)
            expected << QString("/dev/ttyS%1").arg(n);
        QTest::newRow("adapter beyond 32 onboard ports stays in the map")
            << (manyOnboard << "/dev/ttyUSB0") << expected;
        // The adapter leads, and the two other names follow in natural order, rfcomm0 before
        // ttyAMA0.
        QTest::newRow("other names after adapters")
            << QStringList{"/dev/ttyAMA0", "/dev/rfcomm0", "/dev/ttyUSB0"}
            << QStringList{"/dev/ttyUSB0", "/dev/rfcomm0", "/dev/ttyAMA0"};
        // The repeated ttyS1 appears once, after the adapter.
        QTest::newRow("duplicates dropped") << QStringList{"/dev/ttyS1", "/dev/ttyS1", "/dev/ttyUSB0"}
                                            << QStringList{"/dev/ttyUSB0", "/dev/ttyS1"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void systemPortOrder() {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, ordered);
        QCOMPARE(PortMap::orderSystemPorts(listed), ordered);
    }

    // Digit runs compare by value, text before them compares as text, and a name that is a prefix
    // of another is less.
    void naturalLess_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("2 < 10") << "ttyS2"
                                << "ttyS10" << true;
        QTest::newRow("10 > 2") << "ttyS10"
                                << "ttyS2" << false;
        // The comparison is strict, so equal names are not less.
        QTest::newRow("equal") << "ttyS3"
                               << "ttyS3" << false;
        QTest::newRow("text first") << "ttyACM9"
                                    << "ttyUSB0" << true;
        QTest::newRow("prefix shorter") << "ttyS"
                                        << "ttyS0" << true;
        // The leading zero does not matter: 02 is two, which is less than ten.
        QTest::newRow("leading zero") << "ttyS02"
                                      << "ttyS10" << true;
        // These numbers are too large for a 64-bit integer, yet they still order correctly.
        QTest::newRow("large numbers") << "ttyS99999999999999999998"
                                       << "ttyS99999999999999999999" << true;
    }
    void naturalLess() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(PortMap::naturalLess(a, b), less);
    }

    // --port PATH as the panel takes it: repeatable, in order, other arguments left.
    void portArguments_data() {
        // Both --port PATH and --port=PATH count, while other arguments and stray values such as b
        // are ignored.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("one") << QStringList{"--port", "/dev/pts/3"} << QStringList{"/dev/pts/3"};
        QTest::newRow("repeated, in order") << QStringList{"--port", "/dev/ttyUSB1", "--port=/dev/ttyS0"}
                                            << QStringList{"/dev/ttyUSB1", "/dev/ttyS0"};
        QTest::newRow("others left alone")
            << QStringList{"-platform", "offscreen", "--port", "a", "b"} << QStringList{"a"};
        QTest::newRow("network port") << QStringList{"--port", "tcp://127.0.0.1:4000", "--port=tcp://h:1"}
                                      << QStringList{"tcp://127.0.0.1:4000", "tcp://h:1"};
        // A trailing --port, or --port= with nothing after it, adds no path.
        QTest::newRow("value missing") << QStringList{"--port"} << QStringList{};
        QTest::newRow("empty value") << QStringList{"--port="} << QStringList{};
    }
    void portArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QCOMPARE(PortMap::parseArguments(arguments), paths);
    }

    // The command line's list takes the place of KTV_PANEL_PORTS until cleared; an empty
    // one leaves no port at all.
    void portOverride() {
        // The variable is saved first so that its earlier value, or its absence, is restored at
        // the end.
        const QByteArray saved = qgetenv("KTV_PANEL_PORTS");
        qputenv("KTV_PANEL_PORTS", "/dev/from-env");
        PortMap::setOverride({"/dev/a", "/dev/b"});
        QCOMPARE(PortMap::paths(), (QStringList{"/dev/a", "/dev/b"}));
        QCOMPARE(PortMap::pathOf(2), QString("/dev/b"));
        // An empty override differs from none: no port at all, and the environment is not
        // consulted.
        PortMap::setOverride({});
        QCOMPARE(PortMap::paths(), QStringList{});
        QCOMPARE(PortMap::pathOf(1), QString());
        // Once the override is cleared, KTV_PANEL_PORTS is read again.
        PortMap::clearOverride();
        QCOMPARE(PortMap::paths(), QStringList{"/dev/from-env"});
        if (saved.isNull())
            qunsetenv("KTV_PANEL_PORTS");
        else
            qputenv("KTV_PANEL_PORTS", saved);
    }

    // udev's stable name of a device is the link in the by-id folder that leads to it.
    void byIdName() {
        // Builds a by-id folder holding a relative link, ../ttyUSB0, next to two plain files that
        // stand as devices.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir("by-id");
        const QString device = dir.filePath("ttyUSB0");
        const QString other = dir.filePath("ttyUSB1");
        for (const QString& path : {device, other}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString name = "usb-FTDI_FT232R_USB_UART_A10K1ABC-if00-port0";
        QVERIFY(QFile::link("../ttyUSB0", dir.filePath("by-id/" + name)));
        // Where the link comes out as something else, the slot is skipped.
        if (!QFileInfo(dir.filePath("by-id/" + name)).isSymbolicLink())
            QSKIP("the by-id names are symbolic links, which this system does not make");
        // The relative target resolves from the by-id folder to the device, so its link name is
        // returned.
        QCOMPARE(PortMap::byIdName(device, dir.filePath("by-id")), name);
        // A device with no link, a missing device or a missing folder each yields an empty string.
        QCOMPARE(PortMap::byIdName(other, dir.filePath("by-id")), QString());
        QCOMPARE(PortMap::byIdName(dir.filePath("missing"), dir.filePath("by-id")), QString());
        QCOMPARE(PortMap::byIdName(device, dir.filePath("no-folder")), QString());
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(PortMapTest)
#include "tst_PortMap.moc"
