// ktv-ctl on several simulated processors at once, run as a user runs it: each port
// served by a job and a link of its own, one summary row a port, the exit code of the
// worst.

#include "core/link/BulkTransfers.h"
#include "core/texts/Texts.h"
#include "tests/support/SimHelper.h"
#include "tests/tools/ktv-ctl/KtvCtlRun.h"
#include "tools/ktv-ctl/ExitCodes.h"
#include "tools/ktv-ctl/ManyPorts.h"
#include "tools/ktv-ctl/RoomRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringEncoder>
#include <sys/stat.h>

namespace {

// The summary rows of `out` for `ports`, as "PORT | RESULT | DIFFERENCES" (the time
// left out), in the order printed.
QStringList summaryRows(const QString& out, const QStringList& ports) {
    QStringList rows;
    for (const QString& line : out.split('\n')) {
        QStringList cells = line.split(QRegularExpression(" {2,}"));
        if (cells.size() == 4 && ports.contains(cells.first())) {
            cells.removeAt(2);
            rows << cells.join(" | ");
        }
    }
    return rows;
}

} // namespace

class ManyRoomsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { readKtvCtlInEnglish(); }
    // The same preset to three processors; a compare on all three then finds each one
    // holding it, so each processor received the whole upload.
    void uploadReachesEveryProcessor() {
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        QVERIFY(!file.isEmpty());
        SimProcess sims;
        QVERIFY(sims.start({"--count", "3"}));
        const QStringList& rooms = sims.devices;

        const Run before =
            ktvCtl({"compare", file, "--port", rooms[0], "--port", rooms[1], "--port", rooms[2]});
        QCOMPARE(before.exitCode, int(ktv::ctl::ExitRefused));
        QCOMPARE(summaryRows(before.out, rooms),
                 (QStringList{rooms[0] + " | refused or differs | 3", rooms[1] + " | refused or differs | 3",
                              rooms[2] + " | refused or differs | 3"}));

        const Run upload =
            ktvCtl({"upload", file, "--port", rooms[0], "--port", rooms[1], "--port", rooms[2]});
        QVERIFY2(upload.exitCode == 0, qPrintable(upload.err));
        QCOMPARE(summaryRows(upload.out, rooms),
                 (QStringList{rooms[0] + " | ok | 0", rooms[1] + " | ok | 0", rooms[2] + " | ok | 0"}));
        for (const QString& room : rooms)
            QVERIFY2(upload.err.contains(room + ": ktv-ctl: uploaded " + QString::number(ktv::ReadAllFrames) +
                                         " settings from " + file),
                     qPrintable(upload.err));

        const Run after =
            ktvCtl({"compare", file, "--port", rooms[0], "--port", rooms[1], "--port", rooms[2]});
        QVERIFY2(after.exitCode == 0, qPrintable(after.err));
        QCOMPARE(summaryRows(after.out, rooms),
                 (QStringList{rooms[0] + " | ok | 0", rooms[1] + " | ok | 0", rooms[2] + " | ok | 0"}));
    }

    // A port without a processor fails on its own: the others are served, the run
    // ends with that port's code.
    void aMissingPortFailsAlone() {
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        QVERIFY(!file.isEmpty());
        SimProcess sims;
        QVERIFY(sims.start({"--count", "2"}));
        const QString missing = dir.filePath("no-such-tty");
        const QStringList ports{sims.devices[0], missing, sims.devices[1]};
        const Run run =
            ktvCtl({"upload", "--verify", file, "--port", ports[0], "--port", ports[1], "--port", ports[2]});
        QCOMPARE(run.exitCode, int(ktv::ctl::ExitNoProcessor));
        QCOMPARE(
            summaryRows(run.out, ports),
            (QStringList{ports[0] + " | ok | 0", missing + " | no such device | -", ports[2] + " | ok | 0"}));
        QVERIFY2(run.err.contains(missing + ": ktv-ctl: no processor found on " + missing),
                 qPrintable(run.err));
    }

    // Each port that fails says in the summary what it came to: a missing device, a port
    // another program holds, a terminal that hangs up, a server that closes the connection.
    void eachFailureNamedInTheSummary() {
        QTemporaryDir dir;
        SimProcess sims, hangsUp, serverCloses;
        QVERIFY(sims.start({"--count", "2"}));
        QVERIFY(hangsUp.start({"--hangup-after", "40"}));
        QVERIFY(serverCloses.startTcp({"--hangup-after", "40"}));
        const QString missing = dir.filePath("no-such-tty"), held = sims.devices[1];
        QProcess holder;
        holder.start(QStringLiteral(KTV_CTL_PATH), {"monitor", "--port", held, "--for", "60"});
        QString heard;
        QTRY_VERIFY_WITH_TIMEOUT((heard += QString::fromUtf8(holder.readAllStandardOutput())).contains("6E"),
                                 10000);
        const QStringList ports{sims.devices[0], missing, held, hangsUp.device, serverCloses.device};
        QStringList args{"read", dir.filePath("rooms")};
        for (const QString& port : ports)
            args << "--port" << port;
        const Run run = ktvCtl(args);
        holder.terminate();
        holder.waitForFinished(5000);
        QCOMPARE(run.exitCode, int(ktv::ctl::ExitLinkLost));
        QCOMPARE(
            summaryRows(run.out, ports),
            (QStringList{ports[0] + " | ok | -", missing + " | no such device | -", held + " | busy | -",
                         hangsUp.device + " | port gone | -", serverCloses.device + " | server closed | -"}));
        QVERIFY2(run.err.contains(hangsUp.device + ": ktv-ctl: link lost at frame 40 of 211: " +
                                  ktv::LossPortGone.translated()),
                 qPrintable(run.err));
    }

    // What a transfer's failure is called where the port cannot tell more: a byte beyond
    // the answers is a read error, silence a time-out.
    void transferFailuresNamed_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("word");
        QTest::newRow("read error") << int(ktv::TransferResult::ReadError) << "read error";
        QTest::newRow("no answer") << int(ktv::TransferResult::LinkLost) << "time-out";
        QTest::newRow("never connected") << int(ktv::TransferResult::NotConnected) << "";
    }
    void transferFailuresNamed() {
        QFETCH(int, result);
        QFETCH(QString, word);
        ktv::ctl::DeviceSession session("/dev/ktv-none", ktv::ctl::RoomOutput("/dev/ktv-none"));
        QCOMPARE(session.transferOutcome(ktv::TransferResult(result), ktv::ReadAllFrames),
                 int(ktv::ctl::ExitLinkLost));
        QCOMPARE(session.result(), word);
    }

    // read DIR: one preset a port, named after the port; the ports file's comments,
    // blank lines and duplicates are skipped, in UTF-8 or as Windows Notepad saves
    // "Unicode" (UTF-16 with its byte-order mark, CRLF).
    void readWritesOneFileAPort_data() {
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-8") << int(QStringConverter::Utf8);
        QTest::newRow("UTF-16, little-endian") << int(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16, big-endian") << int(QStringConverter::Utf16BE);
    }
    void readWritesOneFileAPort() {
        QFETCH(int, encoding);
        QTemporaryDir dir;
        SimProcess sims;
        QVERIFY(sims.start({"--count", "2"}));
        QFile venue(dir.filePath("venue.txt"));
        QVERIFY(venue.open(QIODevice::WriteOnly));
        QString text = "# two rooms\n" + sims.devices[0] + "\n\n" + sims.devices[1] + "  # bar\n" +
                       sims.devices[0] + "\n";
        if (encoding == QStringConverter::Utf8) {
            venue.write(text.toUtf8());
        } else {
            QStringEncoder encoder(QStringConverter::Encoding(encoding), QStringConverter::Flag::WriteBom);
            venue.write(encoder.encode(text.replace("\n", "\r\n")));
        }
        venue.close();
        const QString out = dir.filePath("rooms");
        const Run run = ktvCtl({"read", "--ports-file", venue.fileName(), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(summaryRows(run.out, sims.devices),
                 (QStringList{sims.devices[0] + " | ok | -", sims.devices[1] + " | ok | -"}));
        QStringList expected{ktv::ctl::fileNameForPort(sims.devices[0]) + ".txt",
                             ktv::ctl::fileNameForPort(sims.devices[1]) + ".txt"};
        expected.sort();
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), expected);
        for (const QString& name : expected)
            QCOMPARE(ktvCtl({"preset", "check", QDir(out).filePath(name)}).exitCode, 0);
    }

    // One processor given under two names (a link to its terminal; a host name and the
    // address it has) gets one upload: a second one at once would interleave with the
    // first on its line. The name dropped is told, with the name that stays.
    void onePortUnderTwoNames_data() {
        QTest::addColumn<bool>("network");
        QTest::newRow("a terminal and a link to it") << false;
        QTest::newRow("a host name and its address") << true;
    }
    void onePortUnderTwoNames() {
        QFETCH(bool, network);
        QTemporaryDir dir;
        const QString file = threeChanges(dir);
        QVERIFY(!file.isEmpty());
        SimProcess sim;
        QVERIFY(network ? sim.startTcp() : sim.start());
        QString other = dir.filePath("room1");
        if (network)
            other = QString(sim.device).replace("127.0.0.1", "localhost");
        else
            QVERIFY(QFile::link(sim.device, other));
        const Run run = ktvCtl({"upload", file, "--port", sim.device, "--port", other});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(summaryRows(run.out, {sim.device, other}), QStringList{sim.device + " | ok | 0"});
        QVERIFY2(run.err.contains(other + " is the same port as " + sim.device + ": served once, as " +
                                  sim.device),
                 qPrintable(run.err));
        QCOMPARE(sim.frames().size(), 1 + ktv::VerifiedUploadFrames);
    }

    // Each job is let go when it ends, only its outcome kept: a run over many ports
    // holds no more links than run at once.
    void jobsAreLetGoWhenDone() {
        QTemporaryDir dir;
        QStringList ports;
        for (int i = 0; i < 40; ++i)
            ports << dir.filePath(QString("room%1").arg(i));
        const int parallel = 4;
        ktv::ctl::RoomRunner rooms(parallel);
        const QVector<ktv::ctl::PortOutcome> outcomes = rooms.run(ports, [](const QString& port) {
            ktv::ctl::RoomTask task;
            task.kind = ktv::ctl::RoomTask::Kind::Compare;
            return std::make_unique<ktv::ctl::RoomJob>(port, task, ktv::ctl::RoomOutput(port));
        });
        QCOMPARE(outcomes.size(), ports.size());
        for (int i = 0; i < ports.size(); ++i) {
            QCOMPARE(outcomes[i].port, ports[i]);
            QCOMPARE(outcomes[i].exitCode, int(ktv::ctl::ExitNoProcessor));
        }
        QCOMPARE(rooms.mostHeld(), parallel);
    }

    // What is wrong for every port ends the run before any port is served: no
    // summary, one message, the code of a single-port run.
    void refusedBeforeAnyPort_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no ports file") << QStringList{"read", "--ports-file", "@/missing.txt", "@/out"}
                                       << int(ktv::ctl::ExitError) << "cannot read the ports file";
        QTest::newRow("ports file with comments only")
            << QStringList{"compare", "--ports-file", "@/venue.txt", "@/three.txt"}
            << int(ktv::ctl::ExitError) << "no port in";
        QTest::newRow("preset the import refuses")
            << QStringList{"upload", "--port", "@/a", "--port", "@/b", "@/bad.txt"}
            << int(ktv::ctl::ExitRefused) << "(key Mic0.0)";
        QTest::newRow("two ports, one file name")
            << QStringList{"read", "--port", "@/x:y", "--port", "@/x/y", "@/out"} << int(ktv::ctl::ExitError)
            << "would both be saved as";
        QTest::newRow("read into a file")
            << QStringList{"read", "--port", "@/a", "--port", "@/b", "@/three.txt"}
            << int(ktv::ctl::ExitError) << "cannot create the folder";
        // What is no ports file is not read: a device that never ends, a pipe nobody
        // writes to; nor is a line no port name can be.
        QTest::newRow("ports file that never ends")
            << QStringList{"read", "--ports-file", "/dev/zero", "@/out"} << int(ktv::ctl::ExitError)
            << "cannot read the ports file /dev/zero: not a regular file";
        QTest::newRow("ports file that is a pipe")
            << QStringList{"compare", "--ports-file", "@/pipe", "@/three.txt"} << int(ktv::ctl::ExitError)
            << "/pipe: not a regular file";
        QTest::newRow("a line too long for a port name")
            << QStringList{"upload", "--ports-file", "@/long.txt", "@/three.txt"} << int(ktv::ctl::ExitError)
            << "/long.txt, line 2: a port name of 1000000 characters (at most 512)";
        QTest::newRow("a --port too long for a port name")
            << QStringList{"compare", "--port", "@/a", "--port", QString(600, 'p'), "@/three.txt"}
            << int(ktv::ctl::ExitError) << "--port: a port name of 600 characters (at most 512)";
        QTest::newRow("a NUL in a ports file")
            << QStringList{"upload", "--ports-file", "@/nul.txt", "@/three.txt"} << int(ktv::ctl::ExitError)
            << "/nul.txt, line 2: a port name with the control character U+0000";
        QTest::newRow("a --port with a line break")
            << QStringList{"compare", "--port", "@/a", "--port", "@/b\nc", "@/three.txt"}
            << int(ktv::ctl::ExitError) << "--port: a port name with the control character U+000A";
    }
    void refusedBeforeAnyPort() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString room = threeChanges(dir);
        QVERIFY(!room.isEmpty());
        QFile venue(dir.filePath("venue.txt"));
        QVERIFY(venue.open(QIODevice::WriteOnly));
        venue.write("# no rooms yet\n\n");
        venue.close();
        QFile bad(dir.filePath("bad.txt"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[Main]\r\nType=QMX-510ZT\r\nMic0.0=256\r\n");
        bad.close();
        QFile longLine(dir.filePath("long.txt"));
        QVERIFY(longLine.open(QIODevice::WriteOnly));
        longLine.write("# the second line is no port\n" + QByteArray(1000000, 'p') + "\n");
        longLine.close();
        QFile nul(dir.filePath("nul.txt"));
        QVERIFY(nul.open(QIODevice::WriteOnly));
        nul.write(QByteArray("/dev/ttyUSB0\n/dev/tty") + QByteArray(1, '\0') + "ktv\n");
        nul.close();
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        args.replaceInStrings("@", dir.path());
        const Run run = ktvCtl(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY2(!run.err.contains(dir.path() + "/a: "), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(ManyRoomsTest)
#include "tst_ManyRooms.moc"
