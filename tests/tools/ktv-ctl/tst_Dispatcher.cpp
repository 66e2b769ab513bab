// ktv-ctl's command lines decided without running a job: which command, with what,
// or which exit code and message end the run at once.

#include "tools/ktv-ctl/DeviceCommands.h"
#include "tools/ktv-ctl/Dispatcher.h"
#include "tools/ktv-ctl/ExitCodes.h"

#include "core/link/BulkTransfers.h"

#include <QRegularExpression>
#include <QTest>

using namespace ktv;
using namespace ktv::ctl;

class KtvCtlArgsTest : public QObject {
    Q_OBJECT
private slots:
    // Data rows: seconds as text and the milliseconds monitorDurationMs must give, -1 where it
    // returns no value. The ends of the range are traced here: 0.001 s is 1 ms, the least
    // accepted; 2147483 s is 2147483000 ms, still under the int maximum 2147483647, while 2147484
    // s would be 2147484000 ms and is refused.
    void monitorDuration_data() {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("ms"); // -1: refused
        QTest::newRow("half a second") << "0.5" << 500;
        QTest::newRow("shortest") << "0.001" << 1;
        QTest::newRow("longest the timer holds") << "2147483" << 2147483000;
        // Exponent notation is read as a number: 1e3 s is 1000 s, so 1000000 ms, while 1e10 falls
        // beyond the range and is refused.
        QTest::newRow("exponent in range") << "1e3" << 1000000;
        QTest::newRow("infinity") << "inf" << -1;
        QTest::newRow("minus infinity") << "-inf" << -1;
        QTest::newRow("not a number") << "nan" << -1;
        QTest::newRow("1e10") << "1e10" << -1;
        QTest::newRow("overflows the ms timer") << "2147484" << -1;
        QTest::newRow("zero") << "0" << -1;
        // 0.0004 s is 0.4 ms, which rounds to 0 ms and is refused like a plain zero.
        QTest::newRow("rounds to zero ms") << "0.0004" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("word") << "ten" << -1;
        // The whole text must be the number, so a unit written after it makes the value
        // unreadable.
        QTest::newRow("unit attached") << "5s" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void monitorDuration() {
        QFETCH(QString, seconds);
        QFETCH(int, ms);
        // value_or(-1) folds the empty result into the -1 of the data column, so accepted and
        // refused rows share one comparison.
        QCOMPARE(monitorDurationMs(seconds).value_or(-1), ms);
    }

    // The exit code comes from three facts: whether the link is up at the end, whether it was lost
    // during the run, and what the last scan found. A lost link gives 5 whatever the scan found;
    // without a loss the scan decides, 3 for nothing found and 4 for another model.
    void linkExitCode_data() {
        QTest::addColumn<bool>("connectedAtEnd");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<int>("lastScan");
        QTest::addColumn<int>("exitCode");
        using O = ConnectOutcome;
        QTest::newRow("connected") << true << false << int(O::Connected) << 0;
        QTest::newRow("never found") << false << false << int(O::NothingFound) << 3;
        QTest::newRow("other model") << false << false << int(O::WrongModel) << 4;
        QTest::newRow("lost, then nothing found") << false << true << int(O::NothingFound) << 5;
        QTest::newRow("lost, then another model") << false << true << int(O::WrongModel) << 5;
    }
    void linkExitCode() {
        QFETCH(bool, connectedAtEnd);
        QFETCH(bool, lost);
        QFETCH(int, lastScan);
        QFETCH(int, exitCode);
        QCOMPARE(ctl::linkExitCode(connectedAtEnd, lost, ConnectOutcome(lastScan)), exitCode);
    }

    // Each row gives the arguments and either the command decide picks (exit code -1) or an empty
    // name with the code that ends the run: 0 for help and version, 2 for a usage error.
    void decide_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("command"); // empty: the run ends at once
        QTest::addColumn<int>("exitCode");    // -1 when the command runs
        QTest::addColumn<QString>("text");    // in the output (exit 0) or the error
        // With no arguments at all the usage goes to the error text and the exit code is 2, not 0.
        QTest::newRow("nothing") << QStringList{} << "" << 2 << "usage: ktv-ctl COMMAND";
        QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "Commands:";
        QTest::newRow("version") << QStringList{"--version"} << "" << 0 << "ktv-ctl ";
        QTest::newRow("unknown command") << QStringList{"fly"} << "" << 2 << "unknown command fly";
        QTest::newRow("read") << QStringList{"read", "--port", "/dev/x", "a.txt"} << "read" << -1 << "";
        QTest::newRow("read without file") << QStringList{"read"} << "" << 2 << "expected 1 argument, got 0";
        // An option at the end of the line, with no value after it, is refused by name.
        QTest::newRow("read --port without path")
            << QStringList{"read", "a.txt", "--port"} << "" << 2 << "--port needs a device path";
        // --help after a command ends the run with that command's usage and exit 0, even with a
        // positional already given.
        QTest::newRow("upload help") << QStringList{"upload", "x", "--help"} << "" << 0
                                     << "usage: ktv-ctl upload";
        // Options may come before the file; --backup takes old.txt as its value, so only a.txt
        // counts as the one positional.
        QTest::newRow("upload --verify --backup")
            << QStringList{"upload", "--verify", "--backup", "old.txt", "a.txt"} << "upload" << -1 << "";
        QTest::newRow("upload --backup without file")
            << QStringList{"upload", "a.txt", "--backup"} << "" << 2 << "--backup needs a file name";
        QTest::newRow("compare") << QStringList{"compare", "--port", "/dev/x", "a.txt"} << "compare" << -1
                                 << "";
        QTest::newRow("compare two files")
            << QStringList{"compare", "a.txt", "b.txt"} << "" << 2 << "expected 1 argument, got 2";
        // --verify belongs to upload; compare refuses it like any other option it does not know.
        QTest::newRow("compare --verify")
            << QStringList{"compare", "--verify", "a.txt"} << "" << 2 << "unknown option --verify";
        QTest::newRow("snapshots") << QStringList{"snapshots"} << "snapshots" << -1 << "";
        QTest::newRow("snapshots with a file")
            << QStringList{"snapshots", "x"} << "" << 2 << "expected 0 arguments, got 1";
        QTest::newRow("unknown option") << QStringList{"ports", "--all"} << "" << 2 << "unknown option --all";
        QTest::newRow("ports") << QStringList{"ports"} << "ports" << -1 << "";
        QTest::newRow("ports --probe") << QStringList{"ports", "--probe"} << "ports" << -1 << "";
        QTest::newRow("ports --probe with an argument")
            << QStringList{"ports", "--probe", "x"} << "" << 2 << "expected 0 arguments, got 1";
        QTest::newRow("ports help") << QStringList{"ports", "--help"} << "" << 0
                                    << "usage: ktv-ctl ports [--probe]";
        QTest::newRow("monitor") << QStringList{"monitor"} << "monitor" << -1 << "";
        QTest::newRow("monitor --for") << QStringList{"monitor", "--for", "2.5"} << "monitor" << -1 << "";
        QTest::newRow("monitor --for inf")
            << QStringList{"monitor", "--for", "inf"} << "" << 2 << "from 0.001 to 2147483, not \"inf\"";
        // A second --for is refused and reported as an unknown option.
        QTest::newRow("monitor --for twice")
            << QStringList{"monitor", "--for", "1", "--for", "2"} << "" << 2 << "unknown option --for";
        QTest::newRow("monitor --for without value")
            << QStringList{"monitor", "--for"} << "" << 2 << "an option needs a value";
        QTest::newRow("preset diff") << QStringList{"preset", "diff", "a", "b"} << "preset" << -1 << "";
        QTest::newRow("preset diff one file")
            << QStringList{"preset", "diff", "a"} << "" << 2 << "expected 2 arguments, got 1";
        QTest::newRow("preset unknown")
            << QStringList{"preset", "merge"} << "" << 2 << "unknown preset command merge";
        // --lang is taken between a command's own options, and in the --lang=VALUE form before the
        // command name.
        QTest::newRow("--lang within a command")
            << QStringList{"read", "--lang", "en", "--port", "/dev/x", "a.txt"} << "read" << -1 << "";
        QTest::newRow("--lang= before the command")
            << QStringList{"--lang=zh", "preset", "diff", "a", "b"} << "preset" << -1 << "";
        // Only zh and en are accepted; any other value is quoted in the error.
        QTest::newRow("--lang of another language")
            << QStringList{"monitor", "--lang", "fr"} << "" << 2 << "--lang takes zh or en, not \"fr\"";
        QTest::newRow("--lang without its value")
            << QStringList{"snapshots", "--lang"} << "" << 2 << "--lang needs zh or en";
        QTest::newRow("preset show help")
            << QStringList{"preset", "show", "--help"} << "" << 0 << "usage: ktv-ctl preset show";
    }
    void decide() {
        QFETCH(QStringList, args);
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        const Decision d = ctl::decide(args);
        // A null command means the run ends at once; that case compares as the empty name.
        QCOMPARE(d.command ? QString(d.command->name) : QString(), command);
        QCOMPARE(d.line.exitCode, exitCode);
        // The error text is printed on failure so a wrong decision shows its message.
        QVERIFY2((exitCode == 0 ? d.line.output : d.line.error).contains(text), qPrintable(d.line.error));
    }

    // The program's help names every exit status a command gives; the upload's counts
    // the settings as the panel's notice does, the frame that ends the upload apart.
    void helpTellsWhatHappens() {
        // simplified() collapses line breaks and runs of spaces, so the patterns below match
        // however the help is wrapped; mid() keeps only the part from "Exit status:" on.
        const QString help = ctl::decide({"--help"}).line.output.simplified();
        const QString exits = help.mid(help.indexOf("Exit status:"));
        // Each code must stand after a colon or comma and a space and be followed by a lowercase
        // word, e.g. ", 3 n", so it is listed with a description rather than found inside another
        // number.
        for (int code : {int(ExitOk), int(ExitRefused), int(ExitError), int(ExitNoProcessor),
                         int(ExitWrongModel), int(ExitLinkLost)})
            QVERIFY2(exits.contains(QRegularExpression(QString("[:,] %1 [a-z]").arg(code))),
                     qPrintable(exits));
        const QString upload = ctl::decide({"upload", "--help"}).line.output.simplified();
        // The counts in the upload help are checked against the frame constants from
        // BulkTransfers, so changing a constant without the help text fails here.
        QVERIFY2(upload.contains(QString("all %1 settings").arg(ReadAllFrames)), qPrintable(upload));
        QVERIFY2(upload.contains(QString("(%1 frames in all)").arg(VerifiedUploadFrames)),
                 qPrintable(upload));
        QVERIFY2(upload.contains(QString("(%1 frames in all)").arg(UploadAllFrames)), qPrintable(upload));
    }

    // What a decided command runs with.
    void decidedOptions() {
        const Decision read = ctl::decide({"read", "--port", "/dev/x", "a.txt"});
        QCOMPARE(read.line.port, QStringLiteral("/dev/x"));
        QCOMPARE(read.line.positional, QStringList{"a.txt"});
        // 2.5 seconds becomes 2500 ms, the same conversion monitorDurationMs makes.
        QCOMPARE(ctl::decide({"monitor", "--for", "2.5"}).line.forMs, 2500);
        QCOMPARE(ctl::decide({"monitor"}).line.forMs, 0); // until interrupted
        QVERIFY(ctl::decide({"ports", "--probe"}).line.probe);
        QVERIFY(!ctl::decide({"ports"}).line.probe); // probing only when asked
        // preset keeps its subcommand as the first positional, ahead of the two files.
        QCOMPARE(ctl::decide({"preset", "diff", "a", "b"}).line.positional, QStringList({"diff", "a", "b"}));
        QCOMPARE(ctl::decide({"preset", "--lang", "en", "diff", "a", "b"}).line.positional,
                 QStringList({"diff", "a", "b"})); // --lang is no file
        // Options after the file and in any order are decided the same as before it.
        const Decision checked = ctl::decide({"upload", "a.txt", "--backup", "old.txt", "--verify"});
        QVERIFY(checked.line.verify);
        QCOMPARE(checked.line.backup, QStringLiteral("old.txt"));
        QCOMPARE(checked.line.positional, QStringList{"a.txt"});
        const Decision plain = ctl::decide({"upload", "a.txt"});
        QVERIFY(plain.line.verify); // read back unless told not to
        QVERIFY(plain.line.backup.isEmpty());
        // --no-verify is the only way shown here to turn the read-back off.
        QVERIFY(!ctl::decide({"upload", "--no-verify", "a.txt"}).line.verify);
    }
};

// A main without a GUI application runs the slots; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(KtvCtlArgsTest)
#include "tst_Dispatcher.moc"
