// Saving the panel's settings to a preset file: the key order, the values written,
// and a failed save that keeps the old file.

#include "core/presets/PresetFile.h"
#include "tests/core/presets/PresetFileSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ktv;

namespace {

// Returns the whole file, or the marker text "<unreadable>" when it cannot be opened, so a
// comparison with expected bytes fails rather than matching an empty result.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// `bytes` with a comment line put in front so the whole is exactly `size` bytes.
QByteArray paddedTo(const QByteArray& bytes, qint64 size) {
    const QByteArray head = "; ", end = "\r\n";
    // The comment line costs the 4 bytes of "; " and CRLF plus the fill. For example, 100 bytes
    // padded to 120 gives fill 16 and 2 + 16 + 2 + 100 = 120 bytes. When bytes is already longer
    // than size - 4, it is returned unpadded and the result is larger than size.
    const qint64 fill = size - bytes.size() - head.size() - end.size();
    return fill < 0 ? bytes : head + QByteArray(fill, 'x') + end + bytes;
}

// Hidden and system entries are listed too, so a leftover file with a dot-name still appears in
// the comparisons.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class PresetFileSaveTest : public QObject {
    Q_OBJECT
private slots:
    void keyOrder_data();
    void keyOrder();
    void saveWritesConfirmedValueNotTypedText();
    void saveOverExistingFileKeepsForeignLines();
    void saveFailureLeavesOldFile();
    void saveIntoReadOnlyPlace_data();
    void saveIntoReadOnlyPlace();
    void saveFailingAtEveryWritePosition_data();
    void saveFailingAtEveryWritePosition();
    void saveRefusesFileTheLoadRefuses_data();
    void saveRefusesFileTheLoadRefuses();
    void withPresetExtension_data();
    void withPresetExtension();
    void saveNewFileTakesOnlyAFreeName_data();
    void saveNewFileTakesOnlyAFreeName();

private:
    // Shared by the tests that only need plain files; tests that change permissions, create pipes
    // or count files use their own QTemporaryDir instead.
    QTemporaryDir m_dir;
};

// Samples the 212 keys at block edges: 6 Music banks of 18 fill 1..108, 6 Mic banks of 9 fill
// 109..162, 2 Ktv banks of 8 fill 163..178, 2 Eff banks of 10 fill 179..198, then four single keys
// and the 3 by 3 VOL keys end at 211.
void PresetFileSaveTest::keyOrder_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    const std::pair<int, const char*> anchors[] = {
        {0, "Type"},     {1, "Music0.0"},      {18, "Music0.17"}, {19, "Music1.0"}, {108, "Music5.17"},
        {109, "Mic0.0"}, {162, "Mic5.8"},      {163, "Ktv0.0"},   {178, "Ktv1.7"},  {179, "Eff0.0"},
        {198, "Eff1.9"}, {199, "INPUTSELECT"}, {200, "EX"},       {201, "MUTE"},    {202, "LOCK"},
        {203, "VOL0.0"}, {204, "VOL0.1"},      {205, "VOL0.2"},   {206, "VOL1.0"},  {211, "VOL2.2"},
    };
    // Each row is named after its key, so a failing row shows the key it checked.
    for (const auto& [index, name] : anchors)
        QTest::newRow(name) << index << QByteArray(name);
}

void PresetFileSaveTest::keyOrder() {
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    // The count is checked in every row, so that each anchor index is known to lie inside the
    // list.
    QCOMPARE(int(presetKeys().size()), 212);
    QCOMPARE(presetKeys()[index].name, name);
    // A new file holds the section header and the keys in this order.
    QCOMPARE(defaultsFile().split('\n')[index + 1].split('=')[0], name);
}

// setPowerOnText only holds text that has not been confirmed, and powerOnTextRed reports it as
// pending. The saved bytes must still give VOL0.0 as 20 rather than the typed 55.
void PresetFileSaveTest::saveWritesConfirmedValueNotTypedText() {
    PanelState state;
    state.setPowerOnText(0, "55"); // typed, not confirmed with Enter
    QVERIFY(state.powerOnTextRed(0));
    // presetBytes yields the save's content without touching the disk, and ProfileStore parses it
    // back.
    const ProfileStore store = ProfileStore::fromBytes(presetBytes(state));
    QCOMPARE(store.read("Main", "VOL0.0"), std::optional<QByteArray>("20"));
}

// The old file has a comment, a key unknown to the panel (Owner), a lowercase key with blanks, and
// a second section with LF line ends. Each of these must survive the save.
void PresetFileSaveTest::saveOverExistingFileKeepsForeignLines() {
    const QByteArray head = "; my amplifier\r\n[Main]\r\nType=QMX-510ZT\r\nOwner=me\r\nmusic0.0 = 99\r\n";
    const QByteArray tail = "\r\n[Other]\nX=1\n";
    const QString path = writeFile(m_dir.filePath("existing.txt"), head + tail);

    PanelState state;
    customise(state);
    QVERIFY(SavePresetFile(state, path).ok());

    // Type and Music0.0 replaced where they stand, the other 210 keys after the last
    // key line of [Main], in save order; every other line as it was.
    QByteArray expected = "; my amplifier\r\n[Main]\r\nType=QMX-510ZT\r\nOwner=me\r\nmusic0.0 = " +
                          presetValueText(state, presetKeys()[1]) + "\r\n";
    // Starts at 2 because Type (index 0) and Music0.0 (index 1) already stand in the head. Each
    // appended key gets CRLF.
    for (std::size_t i = 2; i < presetKeys().size(); ++i)
        expected += presetKeys()[i].name + '=' + presetValueText(state, presetKeys()[i]) + "\r\n";
    // The tail's blank line comes after the appended keys, and its LF ends are kept.
    expected += tail;
    QCOMPARE(readFile(path), expected);

    // A round trip: importing the saved file must give back every setting that the file carries.
    PanelState loaded;
    QVERIFY(ImportPresetFile(loaded, path).ok());
    expectSameFileSettings(loaded, state);
}

// Three kinds of save failure. Each must report SaveFailed and leave whatever was at the target
// untouched.
void PresetFileSaveTest::saveFailureLeavesOldFile() {
    const PanelState state;
    // The target is a folder.
    const QString folder = m_dir.filePath("folder.txt");
    QVERIFY(QDir().mkpath(folder));
    PresetResult result = SavePresetFile(state, folder);
    QCOMPARE(result.status, PresetResult::SaveFailed);
    // The message names the target, so the user can see which file failed.
    QVERIFY(result.message.contains("folder.txt"));
    QVERIFY(QFileInfo(folder).isDir());

    // The target's folder does not exist.
    result = SavePresetFile(state, m_dir.filePath("nowhere/new.txt"));
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY(result.message.contains("new.txt"));
    // The save does not create missing folders on the way to the target.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("nowhere")));

    // An old file too large to be a preset is not replaced.
    const QByteArray big(ProfileStore::MaxFileSize + 10, 'x');
    const QString bigPath = writeFile(m_dir.filePath("big.txt"), big);
    QCOMPARE(SavePresetFile(state, bigPath).status, PresetResult::SaveFailed);
    QCOMPARE(readFile(bigPath), big);
    // The pattern "big.txt*" would catch any file left beside the target under a longer name, so
    // it checks that no such file remains.
    QCOMPARE(QDir(m_dir.path()).entryList({"big.txt*"}, QDir::Files), QStringList{"big.txt"});
}

void PresetFileSaveTest::saveIntoReadOnlyPlace_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("read-only folder") << true << false;
    // The folder would let a rename replace the file, but the user protected it.
    QTest::newRow("read-only file") << false << true;
}

// Uses its own temporary folder because it changes permissions and expects exactly one file in it.
void PresetFileSaveTest::saveIntoReadOnlyPlace() {
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, readOnlyFile);
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("old.txt"), "[Main]\r\nType=QMX-510ZT\r\nMusic0.0=5\r\n");
    const QByteArray old = readFile(path);
    const QByteArray dirName = QFile::encodeName(dir.path());
    // Restores 0700 on the folder when leaving, even after a failed QVERIFY, so that QTemporaryDir
    // can delete it. The guard is declared after dir, so it runs before dir is removed.
    const auto restore = qScopeGuard([&] { ::chmod(dirName.constData(), 0700); });

    // Passes only if all four hold: SaveFailed, a message naming old.txt, the old content byte for
    // byte, and no other file in the folder.
    const auto saveFailsAndKeepsOldFile = [&] {
        PanelState state;
        customise(state);
        const PresetResult result = SavePresetFile(state, path);
        return result.status == PresetResult::SaveFailed && result.message.contains("old.txt") &&
               readFile(path) == old && QDir(dir.path()).entryList(QDir::Files) == QStringList{"old.txt"};
    };

    // Mode 0500 lets the owner list but not change the folder, and 0400 makes the file read-only.
    // The 0700 and 0600 modes leave the other one writable. Returns false if either chmod fails.
    const auto protect = [&] {
        return ::chmod(dirName.constData(), readOnlyFolder ? 0500 : 0700) == 0 &&
               ::chmod(QFile::encodeName(path).constData(), readOnlyFile ? 0400 : 0600) == 0;
    };
    // For a non-root user, the permission bits alone are enough to make the save fail.
    if (::geteuid() != 0) {
        QVERIFY(protect());
        QVERIFY(saveFailsAndKeepsOldFile());
        return;
    }
    // Root writes into any folder: hand folder and file to an ordinary user and save as that user.
    const uid_t nobody = 65534;
    // After chown the folder and file belong to the user id 65534, so the modes set by protect
    // apply to a process running as that user.
    QCOMPARE(::chown(dirName.constData(), nobody, nobody), 0);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    QVERIFY(protect());
    // The permission drop is done in a child process, so the test process itself keeps its root
    // rights.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The group must be set before the user, because once setuid gives up root the process can
        // no longer change its group. _exit skips the parent's cleanup, and the outcome goes back
        // through the exit code.
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && saveFailsAndKeepsOldFile() ? 0 : 1);
    }
    int status = 0;
    // Exit code 1 means either the drop to 65534 failed or the save check failed. Only a normal
    // exit with 0 passes.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// Step 1 tries every byte count. Step 61 tries every 61st count, from 0 up, for the larger file.
void PresetFileSaveTest::saveFailingAtEveryWritePosition_data() {
    QTest::addColumn<bool>("hasOld");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("step"); // tries every step-th position
    QTest::newRow("new file") << false << QByteArray() << 1;
    QTest::newRow("over a preset") << true << defaultsFile() << 1;
    // Larger than the file's write buffer, so the content bypasses it.
    QTest::newRow("over a file past the write buffer") << true << paddedTo(defaultsFile(), 20 * 1024) << 61;
}

// The disk fills up after each possible number of bytes of the new file: every save
// fails with one message naming the file, keeps the old file byte for byte and leaves
// no other file behind; with room for the whole file it succeeds.
void PresetFileSaveTest::saveFailingAtEveryWritePosition() {
    QFETCH(bool, hasOld);
    QFETCH(QByteArray, old);
    QFETCH(int, step);
    QTemporaryDir dir;
    const QString path = dir.filePath("preset.txt");
    PanelState state;
    customise(state);
    // complete is the exact content that a successful save must write: the panel's keys written
    // into the old bytes, or into an empty store for a new file.
    ProfileStore store = ProfileStore::fromBytes(old);
    writePresetKeys(state, store);
    const QByteArray complete = store.bytes();
    // The only file allowed in the folder is the old one, or no file at all when there is none.
    const QStringList filesBefore = hasOld ? QStringList{"preset.txt"} : QStringList{};

    // The limit is set just before each save and lifted just after, so writeFile and readFile in
    // the test run without it.
    FileSizeLimit limit;
    // Every room below the full size must fail. With step 61 the rooms are 0, 61, 122 and so on,
    // as long as they stay under complete.size().
    for (qint64 room = 0; room < complete.size(); room += step) {
        if (hasOld)
            writeFile(path, old);
        QVERIFY(limit.set(room));
        const PresetResult result = SavePresetFile(state, path);
        QVERIFY(limit.lift());
        // Added to each failure message, so a failure names the byte count at which it happened.
        const QByteArray where = "with room for " + QByteArray::number(room) + " bytes";
        QVERIFY2(result.status == PresetResult::SaveFailed, where);
        QVERIFY2(result.message.contains("preset.txt"), where + qPrintable(result.message));
        QVERIFY2(filesIn(dir.path()) == filesBefore, where);
        if (hasOld)
            QVERIFY2(readFile(path) == old, where);
    }
    // Room for exactly the full content is enough, and the file then holds complete byte for byte.
    QVERIFY(limit.set(complete.size()));
    const PresetResult result = SavePresetFile(state, path);
    QVERIFY(limit.lift());
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(readFile(path), complete);
}

void PresetFileSaveTest::saveRefusesFileTheLoadRefuses_data() {
    const qint64 max = ProfileStore::MaxFileSize;
    const QByteArray onlyType = "[Main]\r\nType=QMX-510ZT\r\n";
    QTest::addColumn<QByteArray>("old");
    // fits tells whether the saved file stays within MaxFileSize. The first two rows end at
    // exactly the limit; the last two would pass it, by one byte or by all the appended keys.
    QTest::addColumn<int>("music0"); // the saved Music0.0; the default 10 keeps the size
    QTest::addColumn<bool>("fits");
    QTest::newRow("at the limit, same size") << paddedTo(defaultsFile(), max) << 10 << true;
    QTest::newRow("below the limit, grows to it") << paddedTo(defaultsFile(), max - 1) << 100 << true;
    QTest::newRow("at the limit, one digit more") << paddedTo(defaultsFile(), max) << 100 << false;
    QTest::newRow("at the limit, keys appended") << paddedTo(onlyType, max) << 10 << false;
}

// A file the panel imports must not become, when saved over, one it refuses to read.
void PresetFileSaveTest::saveRefusesFileTheLoadRefuses() {
    QFETCH(QByteArray, old);
    QFETCH(int, music0);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("large.txt"), old);
    // Precondition: the old file itself passes the check, so the save is over a file the panel
    // accepts.
    QVERIFY(checkPresetFile(path).ok());

    PanelState state;
    state.setBankValue(Bank::Music, 0, 0, std::uint8_t(music0));
    const PresetResult result = SavePresetFile(state, path);
    if (fits) {
        QVERIFY2(result.ok(), qPrintable(result.message));
        // The saved file may reach MaxFileSize but not go past it, and it must still pass the same
        // check.
        QVERIFY(QFileInfo(path).size() <= ProfileStore::MaxFileSize);
        QVERIFY(checkPresetFile(path).ok());
        return;
    }
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY2(result.message.contains("large.txt"), qPrintable(result.message));
    // The message states the limit as well as the file name.
    QVERIFY2(result.message.contains(QString::number(ProfileStore::MaxFileSize)), qPrintable(result.message));
    QCOMPARE(readFile(path), old);
    // A refused save leaves no temporary file beside the target.
    QCOMPARE(filesIn(dir.path()), QStringList{"large.txt"});
}

// ".txt" is appended unless the last suffix of the file name is already .txt in any letter case. A
// .txt inside the name or in a folder name does not count.
void PresetFileSaveTest::withPresetExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/p/name"
                                  << "/p/name.txt";
    QTest::newRow(".txt") << "/p/name.txt"
                          << "/p/name.txt";
    QTest::newRow(".TXT") << "/p/NAME.TXT"
                          << "/p/NAME.TXT";
    QTest::newRow(".tXt") << "/p/name.tXt"
                          << "/p/name.tXt";
    QTest::newRow("other extension") << "/p/name.ini"
                                     << "/p/name.ini.txt";
    QTest::newRow(".txt inside") << "/p/name.txt.bak"
                                 << "/p/name.txt.bak.txt";
    QTest::newRow("folder ends in .txt") << "/p.txt/name"
                                         << "/p.txt/name.txt";
}

void PresetFileSaveTest::withPresetExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // The ktv:: qualifier is needed because this slot has the same name and would otherwise hide
    // the free function.
    QCOMPARE(ktv::withPresetExtension(chosen), written);
}

// A new file goes only where nothing stands: whatever is there (a file, a folder, a
// symbolic link, dangling or not) stays as it was, no link is written through, and
// no temporary file is left behind.
void PresetFileSaveTest::saveNewFileTakesOnlyAFreeName_data() {
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("saved");
    // An empty string means nothing stands at the target path.
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a dangling link") << "dangling link" << false;
    QTest::newRow("a link to a file") << "link to a file" << false;
}

void PresetFileSaveTest::saveNewFileTakesOnlyAFreeName() {
    QFETCH(QString, there);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    // outside.txt lies outside the snapshots folder, so a write through a link would show up
    // there.
    const QString folder = dir.filePath("snapshots");
    const QString outside = dir.filePath("outside.txt");
    const QString path = folder + "/new.txt";
    QVERIFY(QDir().mkpath(folder));
    // Each row puts its own kind of entry at the target. The dangling link points at outside.txt
    // before that file exists.
    if (there == "file")
        writeFile(path, "old");
    else if (there == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (there == "dangling link")
        QVERIFY(QFile::link(outside, path));
    else if (there == "link to a file")
        QVERIFY(QFile::link(writeFile(outside, "old"), path));
    // Listing every entry, links and hidden ones included, lets the test see any change in the
    // folder afterwards.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    PanelState state;
    customise(state);
    const PresetResult result = SaveNewPresetFile(state, path);
    QCOMPARE(result.ok(), saved);
    if (saved) {
        PanelState imported;
        QVERIFY(ImportPresetFile(imported, path).ok());
        expectSameFileSettings(imported, state);
        // The saved file must be the only entry, so no temporary file is left behind.
        QCOMPARE(filesIn(folder), QStringList{"new.txt"});
        return;
    }
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY2(result.message.contains("new.txt"), qPrintable(result.message));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    // A link at the target stays a link and is not replaced by a regular file.
    QCOMPARE(QFileInfo(path).isSymLink(), there.contains("link"));
    if (there == "file")
        QCOMPARE(readFile(path), QByteArray("old"));
    // A dangling link's target must still be missing (read here as empty), and a linked file must
    // still hold "old".
    if (there.contains("link"))
        QCOMPARE(QFileInfo::exists(outside) ? readFile(outside) : QByteArray(),
                 there == "dangling link" ? QByteArray() : QByteArray("old"));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PresetFileSaveTest)
#include "tst_PresetFileSave.moc"
