/*
 * Tests ProfileStore, which holds a settings file as raw bytes: fromBytes wraps the bytes, read
 * looks up a value by section and key, write edits the bytes in place, bytes returns them, and
 * load replaces them from disk. The read rows pin down how sections, keys, blanks, quotes, line
 * ends and odd bytes are matched, and each one checks that reading leaves every byte as it was.
 * The write rows give the exact bytes expected after one write, and a second identical write must
 * leave them unchanged. Further tests check that writes which cannot be a single line are refused
 * without change, and which status load reports for missing files, folders, pipes, oversized
 * files, links and unreadable files.
 */
#include "core/presets/ProfileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace ktv;

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class ProfileStoreTest : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void writeThenRead();
    void writeRefusesWhatCannotBeOneLine_data();
    void writeRefusesWhatCannotBeOneLine();
    void loadFailures();
};

// present separates a missing key from a key whose value is empty, which value alone cannot show.
void ProfileStoreTest::read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("value");

    // Longer than the 249 bytes that read returns, so the row can show the cut.
    const QByteArray longValue(300, 'x');
    // clang-format off
    QTest::newRow("exact")                  << QByteArray("[Main]\r\nType=QMX\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("key any case")           << QByteArray("[Main]\r\ntYPe=QMX\r\n") << QByteArray("Main") << QByteArray("TYPE") << true << QByteArray("QMX");
    // Section names are matched without regard to letter case, and blanks inside the brackets and
    // around the line are ignored.
    QTest::newRow("section case, blanks")   << QByteArray("  [ mAIN ]  \r\nType=QMX\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("blanks around key/value")<< QByteArray("[Main]\r\n \tType \t=  QMX \t\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    // The caller's section and key are trimmed as well.
    QTest::newRow("caller's blanks")        << QByteArray("[Main]\r\nType=QMX\r\n") << QByteArray(" Main ") << QByteArray(" Type ") << true << QByteArray("QMX");
    QTest::newRow("double quotes")          << QByteArray("[Main]\r\nType=\"QMX\"\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("single quotes")          << QByteArray("[Main]\r\nType='QMX'\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("quotes keep blanks")     << QByteArray("[Main]\r\nType=\" QMX \"\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray(" QMX ");
    // Only the outermost pair of quotes is removed, so the inner pair stays in the value.
    QTest::newRow("one pair of quotes")     << QByteArray("[Main]\r\nType=\"\"QMX\"\"\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("\"QMX\"");
    // Quotes are removed only when both ends carry the same kind.
    QTest::newRow("unmatched quotes stay")  << QByteArray("[Main]\r\nType=\"QMX'\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("\"QMX'");
    // A single quote character is not treated as a pair.
    QTest::newRow("lone quote stays")       << QByteArray("[Main]\r\nType=\"\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("\"");
    QTest::newRow("empty value is present") << QByteArray("[Main]\r\nType=\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("");
    // Blanks trim to an empty value that still counts as present.
    QTest::newRow("blank value is present") << QByteArray("[Main]\r\nType=   \r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("");
    QTest::newRow("empty quotes")           << QByteArray("[Main]\r\nType=\"\"\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("");
    // The line is split at its first '=', so later ones belong to the value.
    QTest::newRow("'=' inside the value")   << QByteArray("[Main]\r\nType=a=b\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("a=b");
    QTest::newRow("249 bytes at most")      << QByteArray("[Main]\r\nType=" + longValue + "\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray(249, 'x');
    // The explicit length 23 keeps the bytes after the NUL in the test data; the read value stops
    // at that NUL.
    QTest::newRow("cut at NUL")             << QByteArray("[Main]\r\nType=QMX\0junk\r\n", 23) << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    // With duplicate keys the first one wins, regardless of letter case.
    QTest::newRow("first duplicate key")    << QByteArray("[Main]\r\nType=A\r\ntype=B\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("A");
    // Only the first matching section is searched, so a key that appears only under the second
    // [MAIN] is not found.
    QTest::newRow("first duplicate section")<< QByteArray("[Main]\r\nA=1\r\n[MAIN]\r\nType=B\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    QTest::newRow("key of first section")   << QByteArray("[Main]\r\nA=1\r\n[MAIN]\r\nA=2\r\n") << QByteArray("Main") << QByteArray("A") << true << QByteArray("1");
    QTest::newRow("missing key")            << QByteArray("[Main]\r\nA=1\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    QTest::newRow("key in another section") << QByteArray("[Other]\r\nType=QMX\r\n[Main]\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    // A key line before any header belongs to no section.
    QTest::newRow("key before any section") << QByteArray("Type=QMX\r\n[Main]\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    QTest::newRow("line without '='")       << QByteArray("[Main]\r\nType\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    // Without its closing bracket the line is not a header, so Type does not belong to Main.
    QTest::newRow("'[' line is no section") << QByteArray("[Main\r\nType=QMX\r\n") << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    QTest::newRow("LF line ends")           << QByteArray("[Main]\nA=1\nType=QMX\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("CR line ends")           << QByteArray("[Main]\rA=1\rType=QMX\r") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    // CRLF, LF alone and CR alone are all line ends, even when mixed in one file.
    QTest::newRow("mixed line ends")        << QByteArray("[Main]\r\nA=1\nB=2\rType=QMX") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    QTest::newRow("UTF-8 BOM skipped")      << QByteArray("\xEF\xBB\xBF[Main]\r\nType=QMX\r\n") << QByteArray("Main") << QByteArray("Type") << true << QByteArray("QMX");
    // The two bytes differ only in the 0x20 bit that ASCII case folding uses, yet they do not
    // match: only ASCII letters are compared without regard to case.
    QTest::newRow("bytes above 127 exact")  << QByteArray("[Main]\r\n\xC4=1\r\n") << QByteArray("Main") << QByteArray("\xE4") << false << QByteArray();
    // The length 9 is given because the data starts with a NUL.
    QTest::newRow("binary junk")            << QByteArray("\x00\xFF\x01[\x02]=\r\x80", 9) << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    QTest::newRow("empty file")             << QByteArray() << QByteArray("Main") << QByteArray("Type") << false << QByteArray();
    // clang-format on
}

void ProfileStoreTest::read() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(bool, present);
    QFETCH(QByteArray, value);
    const ProfileStore store = ProfileStore::fromBytes(file);
    const std::optional<QByteArray> read = store.read(section, key);
    QCOMPARE(read.has_value(), present);
    if (present)
        QCOMPARE(*read, value);
    // Reading never changes a byte.
    QCOMPARE(store.bytes(), file);
}

// Every row writes Type=QMX into [Main] and compares the whole resulting byte array.
void ProfileStoreTest::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // after writing Type=QMX into [Main]

    // clang-format off
    QTest::newRow("new file")                  << QByteArray() << QByteArray("[Main]\r\nType=QMX\r\n");
    // Replacing a value keeps the line's own LF end and every other line.
    QTest::newRow("replaced in place")         << QByteArray("; notes\n[Main]\nA=1\nType=old\nB=2\n") << QByteArray("; notes\n[Main]\nA=1\nType=QMX\nB=2\n");
    // Key spelling and the blanks before the value are kept; only the old value and its trailing
    // blanks are replaced.
    QTest::newRow("spelling and blanks kept")  << QByteArray("[Main]\r\n  tYPE  =  old  \r\n") << QByteArray("[Main]\r\n  tYPE  =  QMX\r\n");
    QTest::newRow("empty value replaced")      << QByteArray("[Main]\r\nType=\r\nB=2\r\n") << QByteArray("[Main]\r\nType=QMX\r\nB=2\r\n");
    QTest::newRow("first duplicate replaced")  << QByteArray("[Main]\r\nType=a\r\nType=b\r\n") << QByteArray("[Main]\r\nType=QMX\r\nType=b\r\n");
    // A new key goes right after the last key line of the section, ahead of the blank line and
    // comment that follow it.
    QTest::newRow("after the last key line")   << QByteArray("[Main]\r\nA=1\r\n\r\n; note\r\n[Other]\r\nX=1\r\n") << QByteArray("[Main]\r\nA=1\r\nType=QMX\r\n\r\n; note\r\n[Other]\r\nX=1\r\n");
    // A section with no key lines gets the new key right after its header, ended with CRLF even in
    // an LF file.
    QTest::newRow("section without keys")      << QByteArray("[Main]\n; only a note\n[Other]\n") << QByteArray("[Main]\nType=QMX\r\n; only a note\n[Other]\n");
    // An unterminated last line is first closed with CRLF.
    QTest::newRow("unterminated last line")    << QByteArray("[Main]\nA=1") << QByteArray("[Main]\nA=1\r\nType=QMX\r\n");
    QTest::newRow("first duplicate section")   << QByteArray("[Main]\r\nA=1\r\n[main]\r\nB=1\r\n") << QByteArray("[Main]\r\nA=1\r\nType=QMX\r\n[main]\r\nB=1\r\n");
    // A missing section is appended after one blank CRLF line, and the file's own LF ends are
    // kept.
    QTest::newRow("new section at the end")    << QByteArray("[Other]\nX=1\n") << QByteArray("[Other]\nX=1\n\r\n[Main]\r\nType=QMX\r\n");
    // When the file already ends in a blank line, no second blank line is added.
    QTest::newRow("after a blank last line")   << QByteArray("[Other]\r\nX=1\r\n\r\n") << QByteArray("[Other]\r\nX=1\r\n\r\n[Main]\r\nType=QMX\r\n");
    QTest::newRow("after an unterminated line")<< QByteArray("[Other]\rX=1") << QByteArray("[Other]\rX=1\r\n\r\n[Main]\r\nType=QMX\r\n");
    QTest::newRow("CR-only lines kept")        << QByteArray("[Main]\rType=a\rB=2\r") << QByteArray("[Main]\rType=QMX\rB=2\r");
    QTest::newRow("BOM kept")                  << QByteArray("\xEF\xBB\xBF[Main]\r\nType=a\r\n") << QByteArray("\xEF\xBB\xBF[Main]\r\nType=QMX\r\n");
    // Lengths are given because of the NUL. Replacing "a" with "QMX" adds 2 bytes (23 to 25), and
    // no line end is added to the unterminated last line.
    QTest::newRow("foreign bytes kept")        << QByteArray("\x00\xFF\x80junk\r\n[Main]\r\nType=a", 23) << QByteArray("\x00\xFF\x80junk\r\n[Main]\r\nType=QMX", 25);
    // A key line before any header is not taken as part of [Main], so a new section is appended.
    QTest::newRow("key before any section")    << QByteArray("Type=a\r\n") << QByteArray("Type=a\r\n\r\n[Main]\r\nType=QMX\r\n");
    // clang-format on
}

// Writing the same value a second time must leave the bytes unchanged.
void ProfileStoreTest::write() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ProfileStore store = ProfileStore::fromBytes(before);
    QVERIFY(store.write("Main", "Type", "QMX"));
    QCOMPARE(store.bytes(), after);
    // A second write of the same key changes its value and nothing else.
    QVERIFY(store.write("Main", "Type", "QMX"));
    QCOMPARE(store.bytes(), after);
}

// Fifty new keys read back through a fresh parse of the written bytes, so the check does not rely
// on state held inside the store.
void ProfileStoreTest::writeThenRead() {
    ProfileStore store = ProfileStore::fromBytes("[Main]\r\nA=1\r\n");
    for (int i = 0; i < 50; ++i)
        QVERIFY(store.write("Main", "K" + QByteArray::number(i), QByteArray::number(i * 3)));
    const ProfileStore reread = ProfileStore::fromBytes(store.bytes());
    for (int i = 0; i < 50; ++i)
        QCOMPARE(reread.read("Main", "K" + QByteArray::number(i)),
                 std::optional<QByteArray>(QByteArray::number(i * 3)));
    // New keys keep the order they were written in.
    QVERIFY(store.bytes().startsWith("[Main]\r\nA=1\r\nK0=0\r\nK1=3\r\nK2=6\r\n"));
}

// Each row holds a section, key or value that could not be written as one plain key line.
void ProfileStoreTest::writeRefusesWhatCannotBeOneLine_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("CR LF in value") << QByteArray("Main") << QByteArray("Type") << QByteArray("a\r\n[X]");
    QTest::newRow("CR in key") << QByteArray("Main") << QByteArray("Ty\rpe") << QByteArray("1");
    QTest::newRow("NUL in value") << QByteArray("Main") << QByteArray("Type") << QByteArray("a\0b", 3);
    QTest::newRow("'=' in key") << QByteArray("Main") << QByteArray("a=b") << QByteArray("1");
    QTest::newRow("']' in section") << QByteArray("Ma]in") << QByteArray("Type") << QByteArray("1");
    QTest::newRow("empty key") << QByteArray("Main") << QByteArray() << QByteArray("1");
    // Unlike read, which trims the caller's key, write refuses a key with blanks at its edge.
    QTest::newRow("blank around key") << QByteArray("Main") << QByteArray(" Type") << QByteArray("1");
}

// A refused write returns false and leaves every byte as it was.
void ProfileStoreTest::writeRefusesWhatCannotBeOneLine() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const QByteArray before("[Main]\r\nType=a\r\n");
    ProfileStore store = ProfileStore::fromBytes(before);
    QVERIFY(!store.write(section, key, value));
    QCOMPARE(store.bytes(), before);
}

void ProfileStoreTest::loadFailures() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The store starts with content of its own, so the test can see whether a failed load clears
    // it.
    ProfileStore store = ProfileStore::fromBytes("[Main]\r\nType=stale\r\n");

    QCOMPARE(store.load(dir.filePath("missing.txt")).status, ProfileStore::LoadStatus::NotFound);
    // A NotFound load also empties the store.
    QVERIFY(!store.read("Main", "Type")); // nothing of the old content is left

    // A folder reports Failed with an error text, not NotFound.
    const ProfileStore::LoadResult folder = store.load(dir.path());
    QCOMPARE(folder.status, ProfileStore::LoadStatus::Failed);
    QVERIFY(!folder.error.isEmpty());

    // A pipe would block a reader forever.
    const QString fifo = dir.filePath("fifo.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(store.load(fifo).status, ProfileStore::LoadStatus::Failed);

    QFile huge(dir.filePath("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // resize makes the empty file one byte longer than MaxFileSize without writing content.
    QVERIFY(huge.resize(ProfileStore::MaxFileSize + 1));
    huge.close();
    QCOMPARE(store.load(huge.fileName()).status, ProfileStore::LoadStatus::Failed);

    QFile good(dir.filePath("good.txt"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("[Main]\nType=QMX\n");
    good.close();
    QVERIFY(store.load(good.fileName()).ok());
    QCOMPARE(store.read("Main", "Type"), std::optional<QByteArray>("QMX"));

    // Links: a loop (also through a folder on the way) is no missing file, a dangling
    // link is, and a chain of links reaches its file.
    QVERIFY(QFile::link("self.txt", dir.filePath("self.txt")));
    QVERIFY(QFile::link("loop.b", dir.filePath("loop.a")) && QFile::link("loop.a", dir.filePath("loop.b")));
    QVERIFY(QFile::link("missing.txt", dir.filePath("dangling.txt")));
    QVERIFY(QFile::link("good.txt", dir.filePath("link1.txt")) &&
            QFile::link("link1.txt", dir.filePath("link2.txt")));
    // "loop.b/x.txt" meets the loop while resolving a folder on the path. Every loop must give
    // exactly this error text.
    for (const char* loop : {"self.txt", "loop.a", "loop.b/x.txt"}) {
        const ProfileStore::LoadResult looped = store.load(dir.filePath(loop));
        QCOMPARE(looped.status, ProfileStore::LoadStatus::Failed);
        QCOMPARE(looped.error, QStringLiteral("too many levels of symbolic links"));
    }
    // A dangling link counts as a missing file.
    QCOMPARE(store.load(dir.filePath("dangling.txt")).status, ProfileStore::LoadStatus::NotFound);
    // A chain of two links reaches good.txt and loads.
    QVERIFY(store.load(dir.filePath("link2.txt")).ok());

    // Only the write permission is left, so the file cannot be read.
    QVERIFY(good.setPermissions(QFileDevice::WriteOwner));
    if (::geteuid() != 0) { // root reads any file
        QCOMPARE(store.load(good.fileName()).status, ProfileStore::LoadStatus::Failed);
        // The failed load clears the content just loaded through link2.txt.
        QVERIFY(!store.read("Main", "Type"));
    }
}

QTEST_GUILESS_MAIN(ProfileStoreTest)
#include "tst_ProfileStore.moc"
