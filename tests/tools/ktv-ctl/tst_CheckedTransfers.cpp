// ktv-ctl's ways back from a wrong upload, against ktv-sim: compare the processor
// with a file, upload with a read-back check or a backup first, and the list of the
// panel's automatic snapshots.

#include "core/presets/SnapshotStore.h"
#include "core/texts/Texts.h"
#include "tests/support/SimHelper.h"
#include "tests/tools/ktv-ctl/KtvCtlRun.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The frames of `sim` that write a setting (OpStore, OpSet, the end of an upload).
QStringList writes(const SimProcess& sim) {
    QStringList out;
    for (const QString& frame : sim.frames())
        if (!frame.startsWith("CD 01 ") && !frame.startsWith("CD E2 "))
            out << frame;
    return out;
}

// The lines of a table printed by ktv-ctl that start with one of `keys`, blanks squeezed.
QStringList rowsFor(const QString& out, const QStringList& keys) {
    QStringList rows;
    for (QString line : out.split('\n')) {
        line.replace(QRegularExpression(" {2,}"), " | ");
        if (keys.contains(line.section(" | ", 0, 0)))
            rows << line;
    }
    return rows;
}

} // namespace

class CheckedTransfersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { readKtvCtlInEnglish(); }
    void compareListsTheDifferencesAndNeverWrites() {
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        QVERIFY(!file.isEmpty());
        SimProcess sim;
        QVERIFY(sim.start());
        const Run run = ktvCtl({"compare", file}, sim.device);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(rowsFor(run.out, {"Key", "Music2.3", "EX", "VOL2.2"}),
                 (QStringList{"Key | Bank | Mode | Setting | Processor | File",
                              "Music2.3 | Music | MUSIC3 | 1KHz | 10 (0dB) | 13 (+3dB)",
                              "EX | Global | Exciter | 0 (OFF) | 1 (ON)",
                              "VOL2.2 | Power-on | Effect | Mode | 0 (KTV1) | 5 (EFF2)"}));
        QCOMPARE(run.out.count('\n'), 4);
        QVERIFY2(run.err.contains("3 settings differ"), qPrintable(run.err));
        QCOMPARE(writes(sim), QStringList());
        QCOMPARE(sim.frames().size(), 1 + 211);

        SimProcess same;
        QVERIFY(same.start({"--load", file}));
        const Run equal = ktvCtl({"compare", file}, same.device);
        QCOMPARE(equal.exitCode, 0);
        QCOMPARE(equal.out, QString());
    }

    // A file the import refuses: the import's message, exit 2, the processor untouched.
    void compareRefusesWhatTheImportRefuses() {
        QTemporaryDir dir;
        QFile bad(dir.filePath("bad.txt"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[Main]\r\nType=QMX-510ZT\r\nMic0.0=256\r\n");
        bad.close();
        SimProcess sim;
        QVERIFY(sim.start());
        const Run run = ktvCtl({"compare", bad.fileName()}, sim.device);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(ktv::DataErrorMessage.translated() + " (key Mic0.0)"), qPrintable(run.err));
        QCOMPARE(sim.frames(), QStringList());
    }

    // An upload reads every setting back unless told not to (--verify, which once asked
    // for it, is still taken).
    void uploadVerify_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("mismatches");
        const QStringList lostMusic{"Music2.3 | Music | MUSIC3 | 1KHz | 13 (+3dB) | 10 (0dB)"};
        QTest::newRow("clean line") << QStringList{} << QStringList{} << 0 << QStringList{};
        // Music2.3 is the 40th setting an upload writes (MUSIC1, MUSIC2: 36; then slots 0..3).
        QTest::newRow("one write lost")
            << QStringList{"--ignore-write", "40"} << QStringList{} << 1 << lostMusic;
        QTest::newRow("one write lost, --verify")
            << QStringList{"--ignore-write", "40"} << QStringList{"--verify"} << 1 << lostMusic;
        // The same value as the processor held: lost, and no harm done.
        QTest::newRow("unchanged write lost")
            << QStringList{"--ignore-write", "5"} << QStringList{} << 0 << QStringList{};
        QTest::newRow("one write lost, --no-verify")
            << QStringList{"--ignore-write", "40"} << QStringList{"--no-verify"} << 0 << QStringList{};
    }
    void uploadVerify() {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, mismatches);
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        const Run run = ktvCtl(QStringList{"upload"} + options + QStringList{file}, sim.device);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(rowsFor(run.out, {"Music2.3", "EX", "VOL2.2"}), mismatches);
        const bool verified = !options.contains("--no-verify");
        QCOMPARE(run.err.contains("verified"), verified && exitCode == 0);
        if (exitCode != 0)
            QVERIFY2(run.err.contains("1 setting does not match after the upload"), qPrintable(run.err));
        // The upload, then the read-back.
        QCOMPARE(sim.frames().size(), 1 + 212 + (verified ? 211 : 0));
    }

    // --backup reads the processor into OLD first; the upload follows only when OLD
    // was written.
    void uploadBackup_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QString>("backupName");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("backup, then upload") << QStringList{} << "old.txt" << 0 << true;
        QTest::newRow("read fails") << QStringList{"--silent-after", "30"} << "old.txt" << 5 << false;
        QTest::newRow("backup cannot be written") << QStringList{} << "no-such-folder/old.txt" << 2 << false;
    }
    void uploadBackup() {
        QFETCH(QStringList, simArgs);
        QFETCH(QString, backupName);
        QFETCH(int, exitCode);
        QFETCH(bool, uploaded);
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        const QString before = dir.filePath("before.txt"), after = dir.filePath("after.txt");
        QCOMPARE(ktvCtl({"preset", "defaults", before}).exitCode, 0);
        SimProcess sim;
        QVERIFY(sim.start(simArgs + QStringList{"--load", before, "--save", after}));
        const QString backup = dir.filePath(backupName);
        const Run run = ktvCtl({"upload", "--backup", backup, file}, sim.device);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QFile::exists(backup), exitCode == 0);
        QCOMPARE(!writes(sim).isEmpty(), uploaded);
        if (!uploaded)
            QVERIFY2(run.err.contains("nothing uploaded"), qPrintable(run.err));
        sim.stop();
        if (exitCode == 0) {
            QCOMPARE(ktvCtl({"preset", "diff", before, backup}).exitCode, 0); // what it held
            QCOMPARE(ktvCtl({"preset", "diff", file, after}).exitCode, 0);    // what it holds
        }
    }

    // The panel's folder, found from ktv-ctl; a listed snapshot is a preset like any.
    void snapshotsAreListedAndImportable() {
        QTemporaryDir data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        const auto snapshots = [&env] {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(KTV_CTL_PATH), {"snapshots"});
            return finishRun(process);
        };
        const QString folder = data.filePath(QString(ktv::PanelApplicationName) + "/snapshots");
        const Run empty = snapshots();
        QCOMPARE(empty.exitCode, 0);
        QCOMPARE(empty.out, "no snapshots in " + folder + "\n");

        QVERIFY(QDir().mkpath(folder));
        const QDateTime reset(QDate(2026, 12, 13), QTime(10, 15, 30, 5));
        const QString resetPath =
            folder + "/" + ktv::SnapshotStore::fileName(reset, ktv::SnapshotCause::Reset);
        const QString readPath =
            folder + "/" + ktv::SnapshotStore::fileName(reset.addSecs(60), ktv::SnapshotCause::Read);
        QCOMPARE(ktvCtl({"preset", "defaults", readPath}).exitCode, 0);
        QCOMPARE(ktvCtl({"preset", "defaults", resetPath}).exitCode, 0);
        const Run listed = snapshots();
        QCOMPARE(listed.exitCode, 0);
        // The causes in a column as wide as the widest cause, "before connecting".
        const int width = QString("before connecting").size();
        QCOMPARE(listed.out, "2026-12-13 10:15:30  " + QString("reset").leftJustified(width) + "  " +
                                 resetPath + "\n" + "2026-12-13 10:16:30  " +
                                 QString("read").leftJustified(width) + "  " + readPath + "\n");
        QCOMPARE(ktvCtl({"preset", "check", resetPath}).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(CheckedTransfersTest)
#include "tst_CheckedTransfers.moc"
