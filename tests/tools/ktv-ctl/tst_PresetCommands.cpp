/*
 * Tests ktv-ctl's preset commands and its handling of file names by running the built tool as a
 * child process and checking its exit code, standard output, standard error and the files it
 * leaves. initTestCase writes every fixture file into the shared folder m_dir, starting from the
 * tool's own `preset defaults` output, so the other test functions depend on it having run first.
 * commands runs a table of argument lists, with "@" standing for that folder. saveOnFullDisk
 * mounts a 64 KiB tmpfs inside a private mount namespace through unshare and a shell script, and
 * skips itself where mounting is not allowed. fileNames hands the tool names as raw bytes through
 * /bin/sh, because QProcess would pass every argument through UTF-8.
 */
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "tests/support/SimHelper.h"
#include "tests/tools/ktv-ctl/KtvCtlRun.h"

#include <fcntl.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <unistd.h>

using namespace ktv;

namespace {

Run runCtl(const QStringList& args) {
    return ktvCtl(args, "/nonexistent/ktv-port"); // no real port is ever tried
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY inside this void helper marks the test failed but returns only from the helper, so the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Creates a file under a name given as raw bytes, which QFile cannot spell when they
// are not UTF-8.
bool writeRawNamedFile(const QByteArray& path, const QByteArray& bytes) {
    // O_TRUNC makes a second write under the same name replace the old content instead of keeping
    // any tail of it.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure. An empty `bytes` writes 0 bytes, which still counts as
    // success.
    const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    // close runs even after a failed write. The helper succeeds only when both the write and the
    // close succeed.
    return ::close(fd) == 0 && written;
}

QByteArray readRawNamedFile(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    // The marker text can never equal preset content or begin with "[Main]", so a comparison
    // against an unreadable file fails and shows why.
    if (fd < 0)
        return "<unreadable>";
    char buffer[4096];
    ssize_t n;
    // Reads until end of file (0) or an error (-1). On an error the bytes read so far are
    // returned.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, int(n));
    ::close(fd);
    return bytes;
}

// Everything in a folder, also broken links.
QStringList entriesOf(const QString& folder) {
    // QDir::System lists broken symlinks and QDir::Hidden lists dot files, so a before/after
    // comparison also catches leftover links and hidden temporary files.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs ktv-ctl in `folder` with `args` and then `rawArgument` as given, byte for byte:
// QProcess would pass every argument through UTF-8, so a shell reads it from a file.
Run runCtlWithRawArgument(const QString& folder, const QStringList& args, const QByteArray& rawArgument) {
    // The argument file is removed when this function returns, after the run has finished. If it
    // cannot be written in full, a default Run is returned and ktv-ctl is not started.
    QTemporaryFile argumentFile;
    if (!argumentFile.open() || argumentFile.write(rawArgument) != rawArgument.size() ||
        !argumentFile.flush())
        return {};
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KTV_PANEL_PORTS", "/nonexistent/ktv-port"); // no real port is ever tried
    env.insert("KTV_ARGUMENT_FILE", argumentFile.fileName());
    process.setProcessEnvironment(env);
    // "sh" becomes $0, so "$@" is KTV_CTL_PATH followed by `args`. The quoted $(cat ...) appends
    // the file's bytes as one last argument, untouched by any encoding. For example, args
    // {"preset","check"} runs ktv-ctl preset check followed by the raw name. Command substitution
    // drops trailing newlines.
    process.start("/bin/sh",
                  QStringList{"-c", "exec \"$@\" \"$(cat \"$KTV_ARGUMENT_FILE\")\"", "sh", KTV_CTL_PATH} +
                      args);
    return finishRun(process);
}

// Runs `script` with `args` as root of a mount namespace of its own, where it may
// mount a file system that vanishes with it. Returns the exit code, -1 when it did
// not run; its standard error goes to `err`.
int runInOwnMountNamespace(const QString& script, const QStringList& args, QString& err) {
    // findExecutable returns an empty string when no unshare program is on PATH.
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty()) {
        err = "no unshare program";
        return -1;
    }
    QProcess process;
    // --propagation private keeps the tmpfs mounted in the namespace from being seen outside it.
    // The script is $0-less text after -c, "sh" takes $0, and `args` become $1 onward.
    process.start(unshare,
                  QStringList{"--mount", "--propagation", "private", "/bin/sh", "-c", script, "sh"} + args);
    // A time-out of 60 seconds or a crash returns -1 and leaves `err` as it was.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    err = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
}

// Mounts a 64 KiB tmpfs on $1, puts the old file $3 (when given) there as
// EXISTING.txt, fills the disk and runs the rest of the arguments; "@" in them stands
// for the mount. Leaves ktv-ctl's standard error and exit code and a copy of what the
// disk holds afterwards (less the filling) in the folder $2.
const char FullDiskScript[] = R"(
mount -t tmpfs -o size=64k ktv-full "$1" || exit 1
mnt=$1 out=$2 old=$3
shift 3
[ -z "$old" ] || cp "$old" "$mnt/EXISTING.txt" || exit 1
dd if=/dev/zero of="$mnt/fill" bs=4096 2>/dev/null
for arg; do shift; [ "$arg" = "@" ] && arg=$mnt/EXISTING.txt; set -- "$@" "$arg"; done
"$@" 2>"$out/stderr"
echo $? >"$out/exit"
rm "$mnt/fill" && mkdir "$out/files" && cp -a "$mnt/." "$out/files/"
)";

// The words of the import's missing-file message before the file's name.
QString fileMissing() {
    // section(…, 0, 0) keeps the text before the first "%1", so the check does not depend on which
    // file name the message carries.
    return FileMissingMessage.translated().section(QStringLiteral("%1"), 0, 0);
}

} // namespace

// All slots share m_dir and the files initTestCase puts in it. Each data-driven slot runs once for
// every row of its _data table.
class KtvCtlPresetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultsIsAFreshPanelsSave();
    void defaultsOverEditedFileKeepsForeignLines();
    void commands_data();
    void commands();
    void saveOnFullDisk_data();
    void saveOnFullDisk();
    void fileNames_data();
    void fileNames();

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Each derived file changes exact CRLF-framed lines of good.txt. If such a line were missing,
// replace would change nothing and the derived file would silently equal good.txt.
void KtvCtlPresetTest::initTestCase() {
    readKtvCtlInEnglish();
    QVERIFY(m_dir.isValid());
    QCOMPARE(runCtl({"preset", "defaults", path("good.txt")}).exitCode, 0);
    const QByteArray good = readFile(path("good.txt"));
    QByteArray changed = good;
    changed.replace("\r\nMusic0.3=10\r\n", "\r\nMusic0.3=13\r\n");
    changed.replace("\r\nVOL2.2=0\r\n", "\r\nVOL2.2=5\r\n");
    writeFile(path("changed.txt"), changed);
    QByteArray bad = good;
    bad.replace("\r\nMusic0.3=10\r\n", "\r\nMusic0.3=\r\n");
    writeFile(path("bad.txt"), bad);
    QByteArray other = good;
    // Only the case of the model name differs, which "check other model" expects to be refused on
    // Type.
    other.replace("Type=QMX-510ZT", "Type=qmx-510zt");
    writeFile(path("other.txt"), other);
    // The panel imports these, each missing key as its default: no complete preset.
    writeFile(path("three.txt"), "[Main]\r\nType=QMX-510ZT\r\nMusic0.0=10\r\n");
    QByteArray lacksOne = good;
    // Dropping one line gives the "lacks 1 of the 211 settings ... VOL1.1=80" row in
    // commands_data.
    lacksOne.replace("\r\nVOL1.1=80\r\n", "\r\n");
    writeFile(path("lacks-one.txt"), lacksOne);
    // The folder gives "check folder" a path that exists but is not a file.
    QVERIFY(QDir().mkpath(path("folder")));
}

// The tool's defaults must match, byte for byte, what the library writes for a default-constructed
// PanelState.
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
    // The LF-only lines are kept as they are in every expectation below, so a rewrite must
    // preserve each line's own ending.
    edited.replace("\r\nMic0.0=10\r\n", "\nMic0.0=10\n");                             // LF-only lines
    edited += "\r\n[Other]\r\nX=1\r\n";
    writeFile(file, edited);

    // Another `defaults`: the value back in place, LOCK appended after the last key of
    // [Main], every other line as it was.
    QCOMPARE(runCtl({"preset", "defaults", file}).exitCode, 0);
    // Only the edited value returns to its default, and the key keeps its lowercase spelling and
    // spaces. The removed LOCK line comes back right after VOL2.2, the last key of [Main] in this
    // file.
    QByteArray expected = edited;
    expected.replace("\r\nmusic0.0 = 99\r\n", "\r\nmusic0.0 = 10\r\n");
    expected.replace("\r\nVOL2.2=0\r\n", "\r\nVOL2.2=0\r\nLOCK=0\r\n");
    QCOMPARE(readFile(file), expected);

    // And a save from a panel with other settings over that again.
    PanelState panel;
    // Bank Music, indexes 0 and 0, value 3 lands on the existing line "music0.0 = 10", giving
    // "music0.0 = 3". setLock(true) turns LOCK=0 into LOCK=1.
    panel.setBankValue(Bank::Music, 0, 0, 3);
    panel.setLock(true);
    QVERIFY(SavePresetFile(panel, file).ok());
    expected.replace("\r\nmusic0.0 = 10\r\n", "\r\nmusic0.0 = 3\r\n");
    expected.replace("\r\nLOCK=0\r\n", "\r\nLOCK=1\r\n");
    QCOMPARE(readFile(file), expected);
    // The file, with its foreign lines, still passes `check` with exit 0.
    QCOMPARE(runCtl({"preset", "check", file}).exitCode, 0);
}

void KtvCtlPresetTest::commands_data() {
    QTest::addColumn<QStringList>("args"); // "@" stands for the test folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // clang-format off
    QTest::newRow("tool help")       << QStringList{"--help"} << 0 << "preset" << "";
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
    QTest::newRow("check bad value") << QStringList{"preset", "check", "@/bad.txt"} << 1 << DataErrorMessage.translated() + "\nfirst bad key: Music0.3" << "";
    QTest::newRow("check other model")<< QStringList{"preset", "check", "@/other.txt"} << 1 << wrongModelMessage() + "\nfirst bad key: Type" << "";
    // three.txt holds 1 of the 211 settings, which leaves 210 missing. The second row on the same
    // file checks the end of that listing.
    QTest::newRow("check three lines") << QStringList{"preset", "check", "@/three.txt"} << 1
                                       << "/three.txt: not a complete preset: it lacks 210 of the 211 settings; the panel's import takes each as shown:\n"
                                          "  Music0.1=0  Music0.2=0  Music0.3=0" << "";
    QTest::newRow("check three lines, globals") << QStringList{"preset", "check", "@/three.txt"} << 1
                                                << "  Eff1.9=0  INPUTSELECT=0  EX=0  MUTE=0  LOCK=0  VOL0.0=0  VOL0.1=80  VOL0.2=0\n"
                                                   "  VOL1.0=0  VOL1.1=80  VOL1.2=0  VOL2.0=0  VOL2.1=80  VOL2.2=0\n" << "";
    QTest::newRow("check one key missing") << QStringList{"preset", "check", "@/lacks-one.txt"} << 1
                                           << "it lacks 1 of the 211 settings; the panel's import takes each as shown:\n  VOL1.1=80\n" << "";
    QTest::newRow("check missing")   << QStringList{"preset", "check", "@/none.txt"} << 2 << "" << "none.txt";
    QTest::newRow("check folder")    << QStringList{"preset", "check", "@/folder"} << 2 << "" << "folder";
    QTest::newRow("show")            << QStringList{"preset", "show", "@/changed.txt"} << 0 << "Music0.3     Music     MUSIC1  1KHz           13   +3dB" << "";
    QTest::newRow("show globals")    << QStringList{"preset", "show", "@/changed.txt"} << 0 << "VOL2.2       Power-on  Effect  Mode           5    EFF2" << "";
    QTest::newRow("show bad")        << QStringList{"preset", "show", "@/bad.txt"} << 1 << "" << "first bad key: Music0.3";
    QTest::newRow("diff same")       << QStringList{"preset", "diff", "@/good.txt", "@/good.txt"} << 0 << "" << "";
    QTest::newRow("diff")            << QStringList{"preset", "diff", "@/good.txt", "@/changed.txt"} << 1
                                     << "Key       Bank      Mode    Setting  A         B\n"
                                        "Music0.3  Music     MUSIC1  1KHz     10 (0dB)  13 (+3dB)\n"
                                        "VOL2.2    Power-on  Effect  Mode     0 (KTV1)  5 (EFF2)\n" << "";
    QTest::newRow("diff missing")    << QStringList{"preset", "diff", "@/good.txt", "@/none.txt"} << 2 << "" << "none.txt";
    QTest::newRow("diff refused")    << QStringList{"preset", "diff", "@/bad.txt", "@/good.txt"} << 2 << "" << "Music0.3";
    QTest::newRow("defaults into no folder") << QStringList{"preset", "defaults", "@/nowhere/x.txt"} << 2 << "" << "x.txt";
    // clang-format on
}

// Each row's expected out and err are substrings of what the tool prints, not its whole output.
void KtvCtlPresetTest::commands() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Every '@' in every argument becomes the folder path, for example "@/good.txt" becomes
    // m_dir/good.txt.
    for (QString& arg : args)
        arg.replace('@', m_dir.path());
    const Run run = runCtl(args);
    QCOMPARE(run.exitCode, exitCode);
    // An empty expected out with exit 0 proves nothing about stdout, because contains("") is
    // always true. Only failing rows demand that stdout be empty.
    if (out.isEmpty() && exitCode != 0)
        QVERIFY(run.out.isEmpty());
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // An empty expected err means stderr must be empty, not merely contain "".
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

// "<sim>" is replaced with a simulated processor's device when the row needs one.
void KtvCtlPresetTest::saveOnFullDisk_data() {
    QTest::addColumn<QStringList>("command"); // "@" stands for the file on the full disk
    QTest::addColumn<bool>("hasOld");
    QTest::newRow("defaults over a file") << QStringList{"preset", "defaults", "@"} << true;
    QTest::newRow("defaults into a new file") << QStringList{"preset", "defaults", "@"} << false;
    QTest::newRow("read over a file") << QStringList{"read", "--port", "<sim>", "@"} << true;
}

// On a disk that is full, saving fails with one message naming the file and exit 2;
// the old file keeps every byte and no empty file is left.
void KtvCtlPresetTest::saveOnFullDisk() {
    QFETCH(QStringList, command);
    QFETCH(bool, hasOld);
    QTemporaryDir work;
    const QString mount = work.filePath("disk"), out = work.filePath("out");
    QVERIFY(QDir().mkpath(mount) && QDir().mkpath(out));
    QString why;
    // A probe mount runs first, so hosts without root or mount rights skip the test instead of
    // failing it.
    if (runInOwnMountNamespace("mount -t tmpfs -o size=64k ktv-probe \"$1\"", {mount}, why) != 0)
        QSKIP(qPrintable("cannot mount a small tmpfs here (needs root and mount rights): " + why));

    SimProcess sim;
    if (command.contains("<sim>")) {
        QVERIFY(sim.start());
        // replace(index, value) swaps the "<sim>" element in place, keeping the order of the
        // arguments.
        command.replace(command.indexOf("<sim>"), sim.device);
    }
    const QString old = hasOld ? path("changed.txt") : QString();
    // The script gets $1 mount, $2 out, $3 old, then ktv-ctl and the command. An empty `old` makes
    // the script skip the copy, giving the "new file" case.
    QCOMPARE(
        runInOwnMountNamespace(FullDiskScript, QStringList{mount, out, old, KTV_CTL_PATH} + command, why), 0);

    // The script's echo wrote ktv-ctl's exit status into this file.
    QCOMPARE(readFile(out + "/exit").trimmed(), QByteArray("2"));
    const QString err = QString::fromUtf8(readFile(out + "/stderr"));
    // Exactly one stderr line may name EXISTING.txt, and it must carry the tool's "ktv-ctl: "
    // prefix.
    const QStringList naming = err.split('\n').filter("EXISTING.txt");
    QVERIFY2(naming.size() == 1 && naming[0].startsWith("ktv-ctl: "), qPrintable(err));
    const QString files = out + "/files";
    // The filler file is already removed by the script, so any extra entry here would be a
    // temporary or empty file the failed save left behind.
    QCOMPARE(entriesOf(files), hasOld ? QStringList{"EXISTING.txt"} : QStringList{});
    if (hasOld)
        QCOMPARE(readFile(files + "/EXISTING.txt"), readFile(old));
}

void KtvCtlPresetTest::fileNames_data() {
    QTest::addColumn<QByteArray>("name"); // the FILE argument, byte for byte
    QTest::addColumn<QString>("setup");   // what the folder holds under that name
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    const QStringList check{"preset", "check"}, show{"preset", "show"}, defaults{"preset", "defaults"},
        read{"read"}, upload{"upload"};
    // The expected messages spell each byte that is not valid UTF-8 as \x and two hex digits, as
    // the rows below show.
    const QString notUtf8 = "\"\\xFF\\xFE-bad.txt\" is not valid UTF-8";
    const QString loop = "too many levels of symbolic links";
    // clang-format off
    QTest::newRow("not UTF-8, check")        << QByteArray("\xFF\xFE-bad.txt") << "file" << check << 2 << notUtf8;
    QTest::newRow("not UTF-8, show")         << QByteArray("\xFF\xFE-bad.txt") << "file" << show << 2 << notUtf8;
    QTest::newRow("not UTF-8, defaults over")<< QByteArray("\xFF\xFE-bad.txt") << "file" << defaults << 2 << notUtf8;
    QTest::newRow("not UTF-8, defaults new") << QByteArray("\xFF\xFE-bad.txt") << "none" << defaults << 2 << notUtf8;
    QTest::newRow("not UTF-8, read")         << QByteArray("\xFF\xFE-bad.txt") << "none" << read << 2 << notUtf8;
    QTest::newRow("not UTF-8, upload")       << QByteArray("\xFF\xFE-bad.txt") << "file" << upload << 2 << notUtf8;
    QTest::newRow("Latin-1 name")            << QByteArray("caf\xE9.txt") << "file" << check << 2 << "\"caf\\xE9.txt\" is not valid UTF-8";
    QTest::newRow("lone continuation byte")  << QByteArray("\x80.txt") << "none" << defaults << 2 << "\"\\x80.txt\" is not";
    QTest::newRow("overlong '/'")            << QByteArray("a\xC0\xAF.txt") << "file" << check << 2 << "\"a\\xC0\\xAF.txt\" is not";
    QTest::newRow("encoded surrogate")       << QByteArray("\xED\xA0\x80.txt") << "file" << check << 2 << "is not valid UTF-8";
    QTest::newRow("cut-off sequence")        << QByteArray("\xE9\x85.txt") << "none" << defaults << 2 << "is not valid UTF-8";
    QTest::newRow("UTF-8 name, check")       << QByteArray("配置-好.txt") << "file" << check << 0 << "";
    QTest::newRow("UTF-8 name, defaults")    << QByteArray("配置-新.txt") << "none" << defaults << 0 << "";
    QTest::newRow("symlink loop, check")     << QByteArray("loop.txt") << "loop" << check << 2 << loop;
    QTest::newRow("symlink loop, show")      << QByteArray("loop.txt") << "loop" << show << 2 << loop;
    QTest::newRow("symlink loop, defaults")  << QByteArray("loop.txt") << "loop" << defaults << 2 << loop;
    // "loop/x.txt" passes through a folder name that is itself a symlink loop.
    QTest::newRow("loop in the folder")      << QByteArray("loop/x.txt") << "loop folder" << check << 2 << loop;
    // A link to a file that is not there is the only case where the missing-file message is
    // allowed.
    QTest::newRow("dangling link")           << QByteArray("dangling.txt") << "dangling" << check << 2 << fileMissing();
    // clang-format on
}

// A name reaches its own file or is refused: never "no such file" for a file that is
// there, never another file written in its place.
void KtvCtlPresetTest::fileNames() {
    QFETCH(QByteArray, name);
    QFETCH(QString, setup);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir folder;
    // Byte form with a trailing slash, so raw names can be appended without QString conversion.
    const QByteArray rawFolder = QFile::encodeName(folder.path()) + '/';
    const QByteArray good = readFile(path("good.txt"));
    // QTemporaryDir cannot remove a name it cannot spell.
    const auto removeRawNamed = qScopeGuard([&] { ::unlink((rawFolder + name).constData()); });
    if (setup == "file") {
        QVERIFY(writeRawNamedFile(rawFolder + name, good));
    } else if (setup == "loop" || setup == "loop folder") {
        // In the "loop folder" case the pair is named "loop" and "loop.2", so "loop/x.txt" cannot
        // be resolved.
        const QString link = setup == "loop" ? QString::fromUtf8(name) : "loop";
        // QFile::link(target, linkName): name points to name.2 and name.2 points back to name.
        QVERIFY(QFile::link(link + ".2", folder.filePath(link)) &&
                QFile::link(link, folder.filePath(link + ".2")));
    } else if (setup == "dangling") {
        QVERIFY(QFile::link("missing.txt", folder.filePath(QString::fromUtf8(name))));
    }
    // A snapshot of the folder taken before the run, so a failing run can be shown to have created
    // or removed nothing.
    const QStringList before = entriesOf(folder.path());

    const Run run = runCtlWithRawArgument(folder.path(), command, name);
    // The failure message carries both the exit code and stderr, because a wrong code alone would
    // not say why.
    QVERIFY2(run.exitCode == exitCode, qPrintable(QString::number(run.exitCode) + ' ' + run.err));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // On success the file must exist under the exact raw name and start with the preset header.
    // That holds both for `check` on the copy of good.txt and for `defaults` creating a new file.
    if (exitCode == 0) {
        QVERIFY2(readRawNamedFile(rawFolder + name).startsWith("[Main]\r\nType=QMX-510ZT\r\n"),
                 qPrintable(entriesOf(folder.path()).join(' ')));
        return;
    }
    // A refusal must never claim that an existing file is missing.
    QVERIFY2(!run.err.contains(fileMissing()) || setup == "dangling", qPrintable(run.err));
    QCOMPARE(entriesOf(folder.path()), before);
    if (setup == "file")
        QCOMPARE(readRawNamedFile(rawFolder + name), good);
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(KtvCtlPresetTest)
#include "tst_PresetCommands.moc"
