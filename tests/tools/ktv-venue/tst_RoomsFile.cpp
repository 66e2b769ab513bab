// The rooms file: what a good file gives, and every refusal with its line.

#include "core/presets/PresetFile.h"
#include "tools/ktv-venue/RoomsFile.h"
#include "tools/ktv-venue/SettingKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv;
using namespace ktv::venue;

// Each parse is given m_dir's path as its base, so a reference named in a rooms text is looked up
// among the files that initTestCase writes.
class tst_RoomsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void goodFiles_data();
    void goodFiles();
    void badFiles_data();
    void badFiles();
    void guestLimits_data();
    void guestLimits();
    void referenceIsLoaded();
    void missingFileIsRefused();

private:
    // Lives as long as the test object and holds ref.txt and other-model.txt for every row.
    QTemporaryDir m_dir;
};

void tst_RoomsFile::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A reference preset that lacks every key but one is taken as the panel imports it.
    QFile good(m_dir.filePath("ref.txt"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    // CRLF lines, a [Main] section whose Type is PresetModelId, and the single key Music0.3=14,
    // which referenceIsLoaded reads back.
    good.write(QByteArray("[Main]\r\nType=") + PresetModelId + "\r\nMusic0.3=14\r\n");
    good.close();
    QFile other(m_dir.filePath("other-model.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    // Same layout but with a Type other than PresetModelId, so a room naming it as its reference
    // is refused.
    other.write("[Main]\r\nType=SOMETHING-ELSE\r\n");
}

void tst_RoomsFile::goodFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("one room") << QByteArray("[A]\nport = /dev/ttyUSB0\n") << QStringList{"A"}
                              << QStringList{"/dev/ttyUSB0"};
    // A BOM, comments beginning with ';' and '#', blank lines, spaces around the section name and
    // the '=', and a key in capitals are all accepted; the name keeps its inner space.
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
    // errorText formats the message with the given file name, so a failing row shows why it
    // failed.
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
    // Room names are compared without case, so [a] clashes with [A].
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
    // guest.keys lists the settings a guest may change, and each name in it must be a known
    // setting.
    QTest::newRow("guest: no such key")
        << QByteArray("[A]\nport=COM1\nguest.keys = VOL0, VOL9\n") << 3 << "no setting is named VOL9";
    // guest.NAME gives bounds for one key, and the message names the unknown key in lower case, as
    // loud.
    QTest::newRow("guest: bounds of no key")
        << QByteArray("[A]\nport=COM1\nguest.Loud = 0..3\n") << 3 << "no setting is named loud";
    QTest::newRow("guest: key listed twice")
        << QByteArray("[A]\nport=COM1\nguest.keys = VOL0, vol0\n") << 3 << "named twice";
    // Bounds must lie inside the setting's own range, which is 0..80 for VOL0.
    QTest::newRow("guest: bounds beyond the range")
        << QByteArray("[A]\nport=COM1\nguest.VOL0 = 0..81\n") << 3 << "within a whole number 0..80";
    QTest::newRow("guest: bounds the wrong way")
        << QByteArray("[A]\nport=COM1\nguest.VOL0 = 40..10\n") << 3 << "LOW <= HIGH";
    QTest::newRow("guest: one bound")
        << QByteArray("[A]\nport=COM1\nguest.VOL0 = 40\n") << 3 << "not LOW..HIGH";
    // MusicMode takes a mode name, not a number, so it may be listed but not bounded.
    QTest::newRow("guest: bounds of a mode")
        << QByteArray("[A]\nport=COM1\nguest.MusicMode = 0..2\n") << 3 << "a mode takes no bounds";
    QTest::newRow("guest: line twice")
        << QByteArray("[A]\nport=COM1\nguest.VOL0=0..4\nguest.vol0=0..5\n") << 4 << "given twice for room A";
    QTest::newRow("guest: empty list") << QByteArray("[A]\nport=COM1\nguest.keys =\n") << 3 << "no setting";
}

void tst_RoomsFile::guestLimits_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    // The verdict is held as an int cast from GuestLimits::Verdict, and the constants below do
    // that cast once.
    QTest::addColumn<int>("verdict"); // in room A; room B limits nothing
    const int allowed = int(GuestLimits::Verdict::Allowed),
              notAllowed = int(GuestLimits::Verdict::KeyNotAllowed),
              outside = int(GuestLimits::Verdict::OutOfBounds);
    QTest::newRow("bounded, at its top") << "VOL0" << 40 << allowed;
    // Bounds are inclusive: 40 is allowed under 0..40, and 41 is out of bounds.
    QTest::newRow("bounded, above it") << "VOL0" << 41 << outside;
    QTest::newRow("bounded, at its bottom") << "VOL1" << 10 << allowed;
    QTest::newRow("bounded, below it") << "VOL1" << 9 << outside;
    // A listed key with no bounds line is allowed.
    QTest::newRow("listed, unbounded") << "MUTE" << 1 << allowed;
    QTest::newRow("listed by another case") << "MusicMode" << 2 << allowed;
    QTest::newRow("not listed") << "Music0.3" << 3 << notAllowed;
    // A key missing from guest.keys is refused as not allowed, even when its value would fit the
    // bounds of a listed key.
    QTest::newRow("not listed, in range of a bound key") << "VOL2" << 5 << notAllowed;
}

void tst_RoomsFile::guestLimits() {
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(int, verdict);
    // Room A lists four keys and bounds VOL0 to 0..40 and VOL1 to 10..80, written with mixed case
    // and spaces around '..'; room B has no guest lines.
    const RoomsFile file = RoomsFile::parse("[A]\nport=COM1\nguest.keys = VOL0, VOL1, MUTE, musicmode\n"
                                            "guest.VOL0 = 0..40\nGUEST.vol1=10 .. 80\n[B]\nport=COM2\n",
                                            m_dir.path());
    QVERIFY2(file.ok(), qPrintable(file.errorText("rooms")));
    const SettingKey* named = findSettingKey(key);
    QVERIFY(named);
    QCOMPARE(int(file.rooms()[0].guest.check(*named, value)), verdict);
    // A room without guest lines allows every key and value tested.
    QCOMPARE(file.rooms()[1].guest.check(*named, value), GuestLimits::Verdict::Allowed);
    // allowedKeys keeps the listed order and gives each name its canonical spelling, so musicmode
    // comes back as MusicMode.
    QCOMPARE(file.rooms()[0].guest.allowedKeys(), (QStringList{"VOL0", "VOL1", "MUTE", "MusicMode"}));
    // boundsText writes the bounds as LOW..HIGH, without the spaces from the file.
    QCOMPARE(file.rooms()[0].guest.boundsText(*findSettingKey("VOL1")), QString("10..80"));
}

void tst_RoomsFile::badFiles() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const RoomsFile file = RoomsFile::parse(text, m_dir.path());
    QVERIFY(!file.ok());
    QCOMPARE(file.errorLine(), line);
    QVERIFY2(file.error().contains(reason), qPrintable(file.error()));
    // The prefix is the file name, then ':' and the line number only when the line is above 0,
    // then ': '.
    const QString expected = line > 0 ? QString("rooms.ini:%1: ").arg(line) : QString("rooms.ini: ");
    QVERIFY(file.errorText("rooms.ini").startsWith(expected));
}

void tst_RoomsFile::referenceIsLoaded() {
    const RoomsFile file =
        RoomsFile::parse("[A]\nport=COM1\nreference=ref.txt\n[B]\nport=COM2\n", m_dir.path());
    QVERIFY2(file.ok(), qPrintable(file.error()));
    QVERIFY(file.rooms()[0].reference);
    // The Music0.3=14 line of ref.txt is read back as 14.
    QCOMPARE(file.rooms()[0].reference->bankValue(Bank::Music, 0, 3), 14);
    // referencePath keeps the text as written in the rooms file, not the path resolved against
    // m_dir.
    QCOMPARE(file.rooms()[0].referencePath, QString("ref.txt"));
    // A room with no reference line has no preset.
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
