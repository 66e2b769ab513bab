// Automatic snapshots: names that sort as their times, files written after the
// operation that took them, importable like any preset, the newest kept, a write
// failure announced once.

#include "core/presets/SnapshotStore.h"
#include "tests/core/presets/PresetFileSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

Q_DECLARE_METATYPE(ktv::SnapshotCause)

class SnapshotStoreTest : public QObject {
    Q_OBJECT
private slots:
    void fileNameDescribesTimeAndCause_data();
    void fileNameDescribesTimeAndCause();
    void otherFilesAreNoSnapshots_data();
    void otherFilesAreNoSnapshots();
    void snapshotIsTheStateWhenTaken();
    void snapshotsOfOneMomentStayApartAndInOrder();
    void newestAreKept();
    void pendingSnapshotIsWrittenAtTheEnd();
    void writeFailureIsAnnouncedOnce();
    void neverWritesThroughALink();
    void defaultFolderIsThePanelsWhateverTheProgram();
};

void SnapshotStoreTest::fileNameDescribesTimeAndCause_data() {
    QTest::addColumn<SnapshotCause>("cause");
    QTest::addColumn<QString>("word");
    QTest::newRow("read") << SnapshotCause::Read << "read";
    QTest::newRow("upload") << SnapshotCause::Upload << "upload";
    QTest::newRow("import") << SnapshotCause::Import << "import";
    QTest::newRow("reset") << SnapshotCause::Reset << "reset";
    QTest::newRow("before connecting") << SnapshotCause::Connect << QString::fromUtf8("连接前");
}

void SnapshotStoreTest::fileNameDescribesTimeAndCause() {
    QFETCH(SnapshotCause, cause);
    QFETCH(QString, word);
    const QDateTime taken(QDate(2026, 12, 13), QTime(9, 5, 7, 42));
    const QString name = SnapshotStore::fileName(taken, cause);
    QCOMPARE(name, "2026-12-13_09-05-07-042_" + word + ".txt");
    const std::optional<SnapshotEntry> entry = SnapshotStore::parseFileName(name);
    QVERIFY(entry);
    QCOMPARE(entry->taken, taken);
    QCOMPARE(entry->cause, cause);
}

void SnapshotStoreTest::otherFilesAreNoSnapshots_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a preset of the user") << "room 3.txt";
    QTest::newRow("unknown cause") << "2026-12-13_09-05-07-042_explode.txt";
    QTest::newRow("no such month") << "2026-13-13_09-05-07-042_read.txt";
    QTest::newRow("another extension") << "2026-12-13_09-05-07-042_read.txt.bak";
    QTest::newRow("no milliseconds") << "2026-12-13_09-05-07_read.txt";
}

void SnapshotStoreTest::otherFilesAreNoSnapshots() {
    QFETCH(QString, name);
    QVERIFY(!SnapshotStore::parseFileName(name));
}

// Captured at once, written once the event loop runs: what the panel held at the
// moment, whatever it holds by the time the file is written.
void SnapshotStoreTest::snapshotIsTheStateWhenTaken() {
    QTemporaryDir dir;
    SnapshotStore store(dir.filePath("snapshots"));
    QSignalSpy written(&store, &SnapshotStore::written);
    PanelState panel;
    customise(panel);
    store.take(panel, SnapshotCause::Import);
    QVERIFY(SnapshotStore::list(store.folder()).empty()); // the operation goes on first
    panel.FactoryReset();
    QVERIFY(written.wait(5000));

    const std::vector<SnapshotEntry> entries = SnapshotStore::list(store.folder());
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries[0].cause, SnapshotCause::Import);
    QCOMPARE(written[0][0].toString(), entries[0].path);
    PanelState imported;
    QVERIFY(ImportPresetFile(imported, entries[0].path).ok());
    PanelState expected;
    customise(expected);
    expectSameFileSettings(imported, expected);
}

void SnapshotStoreTest::snapshotsOfOneMomentStayApartAndInOrder() {
    QTemporaryDir dir;
    SnapshotStore store(dir.path());
    const PanelState panel;
    const SnapshotCause causes[] = {SnapshotCause::Reset, SnapshotCause::Import, SnapshotCause::Read,
                                    SnapshotCause::Upload, SnapshotCause::Reset};
    for (SnapshotCause cause : causes)
        store.take(panel, cause);
    store.writePending();
    const std::vector<SnapshotEntry> entries = SnapshotStore::list(dir.path());
    QCOMPARE(int(entries.size()), int(std::size(causes)));
    for (std::size_t i = 0; i < entries.size(); ++i)
        QCOMPARE(entries[i].cause, causes[i]);
}

void SnapshotStoreTest::newestAreKept() {
    QTemporaryDir dir;
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
    for (int i = 0; i < SnapshotStore::Kept; ++i)
        writeFile(dir.filePath(SnapshotStore::fileName(old.addSecs(i), SnapshotCause::Read)), defaultsFile());
    writeFile(dir.filePath("room 3.txt"), defaultsFile());

    SnapshotStore store(dir.path());
    store.take(PanelState(), SnapshotCause::Upload);
    store.take(PanelState(), SnapshotCause::Reset);
    store.writePending();

    const std::vector<SnapshotEntry> entries = SnapshotStore::list(dir.path());
    QCOMPARE(int(entries.size()), SnapshotStore::Kept);
    QCOMPARE(entries.front().taken, old.addSecs(2)); // the two oldest went
    QCOMPARE(entries[entries.size() - 2].cause, SnapshotCause::Upload);
    QCOMPARE(entries.back().cause, SnapshotCause::Reset);
    QVERIFY(QFile::exists(dir.filePath("room 3.txt"))); // not a snapshot: never pruned
}

void SnapshotStoreTest::pendingSnapshotIsWrittenAtTheEnd() {
    QTemporaryDir dir;
    {
        SnapshotStore store(dir.path());
        store.take(PanelState(), SnapshotCause::Reset);
    }
    QCOMPARE(int(SnapshotStore::list(dir.path()).size()), 1);
}

// A folder that cannot be made: the first failure is told, the next ones are not,
// until a snapshot is written again.
void SnapshotStoreTest::writeFailureIsAnnouncedOnce() {
    QTemporaryDir dir;
    const QString blocker = writeFile(dir.filePath("a file"), "x");
    const QString impossible = blocker + "/snapshots";
    SnapshotStore store(impossible);
    QSignalSpy failed(&store, &SnapshotStore::writeFailed);
    QSignalSpy written(&store, &SnapshotStore::written);
    const PanelState panel;

    store.take(panel, SnapshotCause::Read);
    store.take(panel, SnapshotCause::Upload);
    store.writePending();
    store.take(panel, SnapshotCause::Reset);
    store.writePending();
    QCOMPARE(failed.size(), 1);
    const QString message = failed[0][0].toString();
    QVERIFY(message.startsWith(SnapshotFailedMessage.translated().arg(QString()).trimmed()));
    QVERIFY2(message.contains(QDir::toNativeSeparators(impossible)), qPrintable(message));

    store.setFolder(dir.filePath("snapshots"));
    store.take(panel, SnapshotCause::Import);
    store.writePending();
    QCOMPARE(written.size(), 1);

    store.setFolder(impossible);
    store.take(panel, SnapshotCause::Read);
    store.writePending();
    QCOMPARE(failed.size(), 2);
}

// Every name the next snapshot could take, for the next ten seconds, is a symbolic
// link into another folder whose target does not exist: the snapshot goes to a free
// name of the snapshot folder, and nothing appears outside it.
void SnapshotStoreTest::neverWritesThroughALink() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("snapshots");
    const QString outside = dir.filePath("o");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(outside));
    const QDateTime start = QDateTime::currentDateTime();
    const int window = 10000;
    // Windows makes shortcut files for QFile::link, not symbolic links.
    const QString probe = folder + "/probe";
    QVERIFY(QFile::link("../o/probe", probe));
    if (!QFileInfo(probe).isSymbolicLink())
        QSKIP("this system makes no symbolic links");
    QVERIFY(QFile::remove(probe));
    for (int ms = 0; ms < window; ++ms) {
        const QString name = SnapshotStore::fileName(start.addMSecs(ms), SnapshotCause::Read);
        // Short relative targets: the links take no disk block of their own.
        QVERIFY(QFile::link("../o/" + name, folder + "/" + name));
    }
    SnapshotStore store(folder);
    QSignalSpy written(&store, &SnapshotStore::written);
    store.take(PanelState(), SnapshotCause::Read);
    // The links stood where the snapshot would have gone.
    QVERIFY(QDateTime::currentDateTime() < start.addMSecs(window));
    store.writePending();

    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    QCOMPARE(written.size(), 1);
    const QFileInfo snapshot(written[0][0].toString());
    QCOMPARE(snapshot.absolutePath(), QFileInfo(folder).absoluteFilePath());
    QVERIFY(!snapshot.isSymLink());
    QVERIFY(snapshot.isFile());
    PanelState imported;
    QVERIFY(ImportPresetFile(imported, snapshot.filePath()).ok());
}

// ktv-ctl looks up the folder under its own name; the folder is the panel's all the same.
void SnapshotStoreTest::defaultFolderIsThePanelsWhateverTheProgram() {
    QStandardPaths::setTestModeEnabled(true);
    const QString own = QCoreApplication::applicationName();
    const QString folder = SnapshotStore::defaultFolder();
    QCOMPARE(QCoreApplication::applicationName(), own);

    QCoreApplication::setApplicationName(PanelApplicationName);
    const QString panels = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/snapshots";
    QCOMPARE(SnapshotStore::defaultFolder(), panels);
    QCoreApplication::setApplicationName(own);
    QCOMPARE(folder, panels);
    QVERIFY(folder.contains(PanelApplicationName));
}

QTEST_GUILESS_MAIN(SnapshotStoreTest)
#include "tst_SnapshotStore.moc"
