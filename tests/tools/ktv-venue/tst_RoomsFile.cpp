// The rooms file: what a good file gives, and every refusal with its line.

#include "core/presets/PresetFile.h"
#include "tools/ktv-venue/RoomsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv;
using namespace ktv::venue;

class tst_RoomsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void goodFiles_data();
    void goodFiles();
    void badFiles_data();
    void badFiles();
    void referenceIsLoaded();
    void missingFileIsRefused();

private:
    QTemporaryDir m_dir;
};

void tst_RoomsFile::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A reference preset that lacks every key but one is taken as the panel imports it.
    QFile good(m_dir.filePath("ref.txt"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(QByteArray("[Main]\r\nType=") + PresetModelId + "\r\nMusic0.3=14\r\n");
    good.close();
    QFile other(m_dir.filePath("other-model.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[Main]\r\nType=SOMETHING-ELSE\r\n");
}

void tst_RoomsFile::goodFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("one room") << QByteArray("[A]\nport = /dev/ttyUSB0\n") << QStringList{"A"}
                              << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("Chinese name with a space, CRLF, BOM, comments")
        << QByteArray("\xEF\xBB\xBF; the venue\r\n[302 \xE5\xA4\xA7\xE5\x8C\x85]\r\nport = COM5\r\n"
                      "# upstairs\r\n\r\n  [ B ]  \r\nPORT=tcp://127.0.0.1:4001\r\n")
        << QStringList{QString::fromUtf8("302 大包"), "B"} << QStringList{"COM5", "tcp://127.0.0.1:4001"};
    QTest::newRow("reference beside the port")
        << QByteArray("[A]\nreference = ref.txt\nport=COM1\n") << QStringList{"A"} << QStringList{"COM1"};
    QTest::newRow("no line end at the end")
        << QByteArray("[A]\nport=COM1") << QStringList{"A"} << QStringList{"COM1"};
}

void tst_RoomsFile::goodFiles() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, ports);
    const RoomsFile file = RoomsFile::parse(text, m_dir.path());
    QVERIFY2(file.ok(), qPrintable(file.errorText("rooms")));
    QStringList gotNames, gotPorts;
    for (const RoomConfig& room : file.rooms()) {
        gotNames << room.name;
        gotPorts << room.port;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotPorts, ports);
}

void tst_RoomsFile::badFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("missing port") << QByteArray("[A]\nreference=ref.txt\n[B]\nport=COM1\n") << 1 << "no port";
    QTest::newRow("missing port of the last room") << QByteArray("[A]\nport=COM1\n\n[B]\n") << 4 << "no port";
    QTest::newRow("duplicate room") << QByteArray("[A]\nport=COM1\n[a]\nport=COM2\n") << 3 << "named twice";
    QTest::newRow("unknown key") << QByteArray("[A]\nport=COM1\nlimit=3\n") << 3 << "unknown key limit";
    QTest::newRow("one port for two rooms")
        << QByteArray("[A]\nport=COM1\n[B]\nport=COM2\n[C]\nport = COM1\n") << 6 << "room A's";
    QTest::newRow("duplicate key") << QByteArray("[A]\nport=COM1\nport=COM2\n") << 3 << "given twice";
    QTest::newRow("empty value") << QByteArray("[A]\nport =\n") << 2 << "needs a value";
    QTest::newRow("reference missing")
        << QByteArray("[A]\nport=COM1\nreference=nope.txt\n") << 3 << "no such file";
    QTest::newRow("reference of another model")
        << QByteArray("[A]\nport=COM1\n\nreference=other-model.txt\n") << 4 << "other-model.txt";
    QTest::newRow("no rooms") << QByteArray("; nothing here\n\n") << 0 << "names no room";
    QTest::newRow("empty file") << QByteArray() << 0 << "names no room";
    QTest::newRow("no equals sign") << QByteArray("[A]\nport COM1\n") << 2 << "neither";
    QTest::newRow("unclosed section") << QByteArray("[A\nport=COM1\n") << 1 << "neither";
    QTest::newRow("key before the first room") << QByteArray("port=COM1\n[A]\nport=COM2\n") << 1 << "before";
    QTest::newRow("empty room name") << QByteArray("[ ]\nport=COM1\n") << 1 << "needs a name";
    QTest::newRow("slash in a room name") << QByteArray("[A/B]\nport=COM1\n") << 1 << "'/'";
    QTest::newRow("not UTF-8") << QByteArray("[A]\nport=COM\xff\n") << 2 << "UTF-8";
}

void tst_RoomsFile::badFiles() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const RoomsFile file = RoomsFile::parse(text, m_dir.path());
    QVERIFY(!file.ok());
    QCOMPARE(file.errorLine(), line);
    QVERIFY2(file.error().contains(reason), qPrintable(file.error()));
    const QString expected = line > 0 ? QString("rooms.ini:%1: ").arg(line) : QString("rooms.ini: ");
    QVERIFY(file.errorText("rooms.ini").startsWith(expected));
}

void tst_RoomsFile::referenceIsLoaded() {
    const RoomsFile file =
        RoomsFile::parse("[A]\nport=COM1\nreference=ref.txt\n[B]\nport=COM2\n", m_dir.path());
    QVERIFY2(file.ok(), qPrintable(file.error()));
    QVERIFY(file.rooms()[0].reference);
    QCOMPARE(file.rooms()[0].reference->bankValue(Bank::Music, 0, 3), 14);
    QCOMPARE(file.rooms()[0].referencePath, QString("ref.txt"));
    QVERIFY(!file.rooms()[1].reference);
}

void tst_RoomsFile::missingFileIsRefused() {
    const RoomsFile file = RoomsFile::read(m_dir.filePath("no-such-rooms.ini"));
    QVERIFY(!file.ok());
    QCOMPARE(file.errorLine(), 0);
    QVERIFY(file.rooms().empty());
}

QTEST_GUILESS_MAIN(tst_RoomsFile)
#include "tst_RoomsFile.moc"
