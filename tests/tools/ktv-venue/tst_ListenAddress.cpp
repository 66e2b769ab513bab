// --listen: the forms it takes, the ones it refuses, and which are loopback. No socket
// is opened.

#include "tools/ktv-venue/ListenAddress.h"

#include <QTest>

using namespace ktv::venue;

// parse_data rows must parse into the given host, port, loopback flag and url; refused_data rows
// must make parse return no value.
class tst_ListenAddress : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
};

void tst_ListenAddress::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<QString>("url");
    QTest::newRow("the default") << "127.0.0.1:8470"
                                 << "127.0.0.1" << 8470 << true << "http://127.0.0.1:8470";
    QTest::newRow("any free port") << "127.0.0.1:0"
                                   << "127.0.0.1" << 0 << true << "http://127.0.0.1:0";
    // Any 127.x.x.x address counts as loopback, not only 127.0.0.1.
    QTest::newRow("another loopback address") << "127.1.2.3:80"
                                              << "127.1.2.3" << 80 << true << "http://127.1.2.3:80";
    QTest::newRow("IPv6 loopback") << "[::1]:8470"
                                   << "::1" << 8470 << true << "http://[::1]:8470";
    QTest::newRow("localhost") << "localhost:9"
                               << "127.0.0.1" << 9 << true << "http://127.0.0.1:9";
    // The wildcard addresses, for IPv4 and IPv6, are not loopback.
    QTest::newRow("every address") << "0.0.0.0:8470"
                                   << "0.0.0.0" << 8470 << false << "http://0.0.0.0:8470";
    QTest::newRow("IPv6 every address") << "[::]:8470"
                                        << "::" << 8470 << false << "http://[::]:8470";
    QTest::newRow("a LAN address") << "192.168.1.20:8470"
                                   << "192.168.1.20" << 8470 << false << "http://192.168.1.20:8470";
}

void tst_ListenAddress::parse() {
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, loopback);
    QFETCH(QString, url);
    const std::optional<ListenAddress> address = ListenAddress::parse(text);
    QVERIFY(address);
    QCOMPARE(address->host, host);
    QCOMPARE(address->port, port);
    QCOMPARE(address->isLoopback(), loopback);
    QCOMPARE(address->url(port), url);
}

void tst_ListenAddress::refused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no port") << "127.0.0.1";
    QTest::newRow("empty port") << "127.0.0.1:";
    // Ports must lie in 0..65535, and 65536 is one above that.
    QTest::newRow("port too high") << "127.0.0.1:65536";
    QTest::newRow("negative port") << "127.0.0.1:-1";
    // A leading sign is refused even when the number would be in range.
    QTest::newRow("signed port") << "127.0.0.1:+80";
    QTest::newRow("a host name") << "venue.example:8470";
    // An IPv6 address needs brackets, because its colons would run into the port separator, and an
    // IPv4 address must not have them.
    QTest::newRow("IPv6 without brackets") << "::1:8470";
    QTest::newRow("IPv4 in brackets") << "[127.0.0.1]:8470";
    QTest::newRow("nothing") << "";
}

void tst_ListenAddress::refused() {
    QFETCH(QString, text);
    QVERIFY(!ListenAddress::parse(text));
}

QTEST_GUILESS_MAIN(tst_ListenAddress)
#include "tst_ListenAddress.moc"
