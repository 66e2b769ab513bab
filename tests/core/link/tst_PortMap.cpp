// The serial port names the panel scans.

#include "core/link/PortMap.h"

#include <QTest>

using namespace ktv;

class PortMapTest : public QObject {
    Q_OBJECT
private slots:
    void portMapFromEnvironment() {
        QCOMPARE(PortMap::parseEnvironment("/dev/pts/3::/dev/pts/7"),
                 QStringList({"/dev/pts/3", "/dev/pts/7"}));
        QStringList many;
        for (int i = 0; i < 15; ++i)
            many << QString("/dev/p%1").arg(i);
        QCOMPARE(PortMap::parseEnvironment(many.join(':')).size(), 12);
        qputenv("KTV_PANEL_PORTS", "/a:/b");
        QCOMPARE(PortMap::pathOf(2), QStringLiteral("/b"));
        QCOMPARE(PortMap::pathOf(3), QString());
        qunsetenv("KTV_PANEL_PORTS");
    }
};

QTEST_GUILESS_MAIN(PortMapTest)
#include "tst_PortMap.moc"
