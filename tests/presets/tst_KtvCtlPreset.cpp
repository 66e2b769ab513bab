/*
 * Tests the command-line tool at KTV_CTL_PATH by running it as a child process with `preset`
 * subcommands and checking exit codes, standard output and standard error. initTestCase asks the
 * tool for a defaults file, good.txt, then derives changed.txt, bad.txt, other.txt and an empty
 * folder from it in one temporary folder. The data-driven commands test depends on all of them.
 * The other two tests compare the tool's output with what SavePresetFile writes and show which
 * lines survive a rewrite.
 */
#include "core/presets/PresetFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

namespace {

// Outcome of one tool run; exitCode stays -1 when the tool times out or does not exit normally, so
// no row's expected code can match it.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Starts the tool, waits at most 30 seconds and reads both streams as UTF-8 only after a normal
// exit.
Run runCtl(const QStringList& args) {
    QProcess process;
    process.start(KTV_CTL_PATH, args);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Gives an empty array when the file cannot be opened, so a missing file never equals real
// content.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper, but QtTest still records the failure
// against the running test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class KtvCtlPresetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultsIsAFreshPanelsSave();
    void defaultsOverEditedFileKeepsForeignLines();
    void commands_data();
    void commands();

private:
    // Lives as long as the test object, so the files made in initTestCase stay available to every
    // later test function.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void KtvCtlPresetTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The replacements below need these exact CRLF-framed lines in the tool's output; if one is
    // absent, replace silently does nothing and only the rows that use that file fail.
    QCOMPARE(runCtl({"preset", "defaults", path("good.txt")}).exitCode, 0);
    const QByteArray good = readFile(path("good.txt"));
    QByteArray changed = good;
    // changed.txt differs in exactly two keys, Music0.3 set to 13 and VOL2.2 set to 5, which are
    // the two rows the "diff" row expects.
    changed.replace("\r\nMusic0.3=10\r\n", "\r\nMusic0.3=13\r\n");
    changed.replace("\r\nVOL2.2=0\r\n", "\r\nVOL2.2=5\r\n");
    writeFile(path("changed.txt"), changed);
    QByteArray bad = good;
    // An empty Music0.3 value makes bad.txt a file that check and show refuse, reporting that key.
    bad.replace("\r\nMusic0.3=10\r\n", "\r\nMusic0.3=\r\n");
    writeFile(path("bad.txt"), bad);
    QByteArray other = good;
    // The model name in lower case is enough to make the file a wrong model.
    other.replace("Type=QMX-510ZT", "Type=qmx-510zt");
    writeFile(path("other.txt"), other);
    QVERIFY(QDir().mkpath(path("folder")));
}

// The tool's defaults must be byte for byte what the library saves for a freshly constructed
// panel.
void KtvCtlPresetTest::defaultsIsAFreshPanelsSave() {
    const PanelState freshPanel;
    QVERIFY(SavePresetFile(freshPanel, path("panel.txt")).ok());
    QCOMPARE(readFile(path("good.txt")), readFile(path("panel.txt")));
    QVERIFY(readFile(path("good.txt")).startsWith("[Main]\r\nType=QMX-510ZT\r\nMusic0.0=10\r\n"));
}

void KtvCtlPresetTest::defaultsOverEditedFileKeepsForeignLines() {
    const QString file = path("edited.txt");
    QCOMPARE(runCtl({"preset", "defaults", file}).exitCode, 0);
    QByteArray edited = readFile(file);
    edited.prepend("; tuned for room 3\r\n");
    edited.replace("\r\nMusic0.5=10\r\n", "\r\nOwner=front desk\r\nMusic0.5=10\r\n"); // foreign key in [Main]
    edited.replace("\r\nMusic0.0=10\r\n", "\r\nmusic0.0 = 99\r\n");                   // a changed value
    edited.replace("\r\nLOCK=0\r\n", "\r\n");                                         // a key removed
    edited.replace("\r\nMic0.0=10\r\n", "\nMic0.0=10\n");                             // LF-only lines
    edited += "\r\n[Other]\r\nX=1\r\n";
    writeFile(file, edited);

    // Another `defaults`: the value back in place, LOCK appended after the last key of
    // [Main], every other line as it was.
    QCOMPARE(runCtl({"preset", "defaults", file}).exitCode, 0);
    // Besides the two changes below, the comment line, the Owner line, the LF-only Mic0.0 line and
    // the [Other] section must come through unchanged, and the hand-written key case and blanks of
    // music0.0 are kept.
    QByteArray expected = edited;
    expected.replace("\r\nmusic0.0 = 99\r\n", "\r\nmusic0.0 = 10\r\n");
    expected.replace("\r\nVOL2.2=0\r\n", "\r\nVOL2.2=0\r\nLOCK=0\r\n");
    QCOMPARE(readFile(file), expected);

    // And a save from a panel with other settings over that again.
    PanelState panel;
    // Bank Music, mode 0, slot 0 is the Music0.0 key, so only that value and LOCK differ from the
    // last expected bytes.
    panel.setBankValue(Bank::Music, 0, 0, 3);
    panel.setLock(true);
    QVERIFY(SavePresetFile(panel, file).ok());
    expected.replace("\r\nmusic0.0 = 10\r\n", "\r\nmusic0.0 = 3\r\n");
    expected.replace("\r\nLOCK=0\r\n", "\r\nLOCK=1\r\n");
    QCOMPARE(readFile(file), expected);
    // The file written over all these hand edits must still pass the tool's own check.
    QCOMPARE(runCtl({"preset", "check", file}).exitCode, 0);
}

void KtvCtlPresetTest::commands_data() {
    QTest::addColumn<QStringList>("args"); // "@" stands for the test folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // clang-format off
    QTest::newRow("tool help")       << QStringList{"--help"} << 0 << "preset" << "";
    // Usage errors and unreadable files give exit code 2; a readable but refused file, or a diff
    // that finds differences, gives 1.
    QTest::newRow("no command")      << QStringList{} << 2 << "" << "usage:";
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << "" << "unknown command frob";
    QTest::newRow("preset help")     << QStringList{"preset", "--help"} << 0 << "preset diff A B" << "";
    QTest::newRow("unknown preset")  << QStringList{"preset", "load"} << 2 << "" << "unknown preset command load";
    QTest::newRow("defaults help")   << QStringList{"preset", "defaults", "--help"} << 0 << "preset defaults FILE" << "";
    QTest::newRow("check help")      << QStringList{"preset", "check", "-h"} << 0 << "preset check FILE" << "";
    QTest::newRow("show help")       << QStringList{"preset", "show", "--help"} << 0 << "preset show FILE" << "";
    QTest::newRow("diff help")       << QStringList{"preset", "diff", "--help"} << 0 << "preset diff A B" << "";
    QTest::newRow("unknown option")  << QStringList{"preset", "check", "-x", "@/good.txt"} << 2 << "" << "unknown option -x";
    QTest::newRow("missing argument")<< QStringList{"preset", "show"} << 2 << "" << "expected 1 argument";
    QTest::newRow("extra argument")  << QStringList{"preset", "diff", "@/good.txt"} << 2 << "" << "expected 2 arguments";
    QTest::newRow("check good")      << QStringList{"preset", "check", "@/good.txt"} << 0 << "imports" << "";
    // check prints a refusal and its first bad key on standard output, whereas show prints the bad
    // key on standard error.
    QTest::newRow("check bad value") << QStringList{"preset", "check", "@/bad.txt"} << 1 << DataErrorMessage.translated() + "\nfirst bad key: Music0.3" << "";
    QTest::newRow("check other model")<< QStringList{"preset", "check", "@/other.txt"} << 1 << WrongModelMessage() + "\nfirst bad key: Type" << "";
    QTest::newRow("check missing")   << QStringList{"preset", "check", "@/none.txt"} << 2 << "" << "none.txt";
    QTest::newRow("check folder")    << QStringList{"preset", "check", "@/folder"} << 2 << "" << "folder";
    // show prints one row per key: bank, mode, setting, the raw value and its displayed meaning; a
    // row only has to appear somewhere in the output.
    QTest::newRow("show")            << QStringList{"preset", "show", "@/changed.txt"} << 0 << "Music0.3     Music     MUSIC1  1KHz           13   +3dB" << "";
    QTest::newRow("show globals")    << QStringList{"preset", "show", "@/changed.txt"} << 0 << "VOL2.2       Power-on  Effect  Mode           5    EFF2" << "";
    QTest::newRow("show bad")        << QStringList{"preset", "show", "@/bad.txt"} << 1 << "" << "first bad key: Music0.3";
    QTest::newRow("diff same")       << QStringList{"preset", "diff", "@/good.txt", "@/good.txt"} << 0 << "" << "";
    // diff lists only the keys that differ, with each value followed by its meaning in
    // parentheses.
    QTest::newRow("diff")            << QStringList{"preset", "diff", "@/good.txt", "@/changed.txt"} << 1
                                     << "Key       Bank      Mode    Setting  A         B\n"
                                        "Music0.3  Music     MUSIC1  1KHz     10 (0dB)  13 (+3dB)\n"
                                        "VOL2.2    Power-on  Effect  Mode     0 (KTV1)  5 (EFF2)\n" << "";
    QTest::newRow("diff missing")    << QStringList{"preset", "diff", "@/good.txt", "@/none.txt"} << 2 << "" << "none.txt";
    // diff refuses to compare a bad file and names its bad key.
    QTest::newRow("diff refused")    << QStringList{"preset", "diff", "@/bad.txt", "@/good.txt"} << 2 << "" << "Music0.3";
    // defaults does not create a missing folder; the error names the target file.
    QTest::newRow("defaults into no folder") << QStringList{"preset", "defaults", "@/nowhere/x.txt"} << 2 << "" << "x.txt";
    // clang-format on
}

void KtvCtlPresetTest::commands() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Every "@" in an argument becomes the temporary folder path.
    for (QString& arg : args)
        arg.replace('@', m_dir.path());
    const Run run = runCtl(args);
    QCOMPARE(run.exitCode, exitCode);
    // An empty expected output with a failing exit code means nothing may appear on standard
    // output; with exit code 0 an empty expected output checks nothing, since contains("") is
    // always true.
    if (out.isEmpty() && exitCode != 0)
        QVERIFY(run.out.isEmpty());
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // An empty expected error text means standard error must stay empty.
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(KtvCtlPresetTest)
#include "tst_KtvCtlPreset.moc"
