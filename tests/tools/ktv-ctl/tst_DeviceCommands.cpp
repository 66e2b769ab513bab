/*
 * Runs ktv-ctl as a separate process against ktv-sim simulators, covering read, upload, ports and
 * monitor: a full round trip, refused or failed transfers with their exit codes and messages, the
 * reason the scan gives for each port, monitor's log lines, and a port lost while monitoring. Each
 * test starts its own simulators and hands ktv-ctl their devices through KTV_PANEL_PORTS (via
 * ktvCtl) or --port. It then checks the exit code, what ktv-ctl wrote, and the frames each
 * simulator traced. initTestCase switches ktv-ctl and the test to English first, so the expected
 * texts match.
 */
#include "core/link/ProcessorWatch.h"
#include "core/texts/Texts.h"
#include "tests/support/SimHelper.h"
#include "tests/tools/ktv-ctl/KtvCtlRun.h"

#include <QProcessEnvironment>
#include <QTextStream>

namespace {

// A preset with settings away from the factory defaults.
void writePreset(const QString& path) {
    QVERIFY(ktvCtl({"preset", "defaults", path}).exitCode == 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(f.readAll());
    f.close();
    // Five settings are moved off their defaults, so a round trip that lost any of them would show
    // up in the preset diff.
    text.replace(QRegularExpression("Music2\\.3=\\d+"), "Music2.3=13");
    text.replace(QRegularExpression("Eff1\\.9=\\d+"), "Eff1.9=3");
    text.replace(QRegularExpression("INPUTSELECT=\\d+"), "INPUTSELECT=3");
    text.replace(QRegularExpression("MUTE=\\d+"), "MUTE=1");
    text.replace(QRegularExpression("VOL2\\.2=\\d+"), "VOL2.2=6");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
}

} // namespace

class KtvCtlDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { readKtvCtlInEnglish(); }
    // read from one processor, upload to another: the second ends up with every
    // setting of the first, and reading never wrote one.
    void readThenUploadRoundTrips() {
        QTemporaryDir dir;
        const QString original = dir.filePath("original.txt"), readBack = dir.filePath("read.txt"),
                      final = dir.filePath("final.txt");
        writePreset(original);
        SimProcess source, target;
        // The source simulator starts holding the preset, so the read has something other than
        // defaults to bring back.
        QVERIFY(source.start({"--load", original}));
        // ktvCtl sets an empty port map here, so the port comes only from --port.
        const Run read = ktvCtl({"read", "--port", source.device, readBack});
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        // Standard error is a pipe here, not a terminal: no bar redrawn in place, a line
        // each tenth, the last at 100 %.
        QVERIFY2(!read.err.contains('\r'), qPrintable(read.err));
        QList<int> tenths;
        for (const QString& line : read.err.split('\n'))
            if (line.startsWith('['))
                tenths << line.section(' ', -1).chopped(1).toInt() / 10;
        QCOMPARE(tenths, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // These two frame kinds are the only ones writes() in the checked-transfer tests treats as
        // not writing a setting.
        for (const QString& frame : source.frames())
            QVERIFY2(frame.startsWith("CD 01 ") || frame.startsWith("CD E2 "), qPrintable(frame));
        // One CD E2 greeting, the frame the port probe sends, plus one frame for each of the 211
        // settings.
        QCOMPARE(source.frames().size(), 1 + 211);
        QCOMPARE(ktvCtl({"preset", "diff", original, readBack}).exitCode, 0);

        // --save makes the target write what it holds to final. The file is diffed only after
        // target.stop().
        QVERIFY(target.start({"--save", final}));
        const Run upload = ktvCtl({"upload", readBack}, target.device);
        QVERIFY2(upload.exitCode == 0, qPrintable(upload.err));
        // 212 upload frames are the 211 settings plus the frame that ends the upload.
        QCOMPARE(target.frames().size(), 1 + 212 + 211); // the upload, every setting read back
        target.stop();
        const Run diff = ktvCtl({"preset", "diff", original, final});
        QVERIFY2(diff.exitCode == 0, qPrintable(diff.out));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The exit codes are 3 when no processor answers, 4 for another model, 5 for a link lost
        // or timed out mid-transfer, 1 for a refused file and 2 for a missing file.
        QTest::newRow("no processor") << QStringList{"--silent"} << "read" << 3 << "no processor found";
        QTest::newRow("wrong model") << QStringList{"--model", "0x10"} << "read" << 4 << "another model";
        // The simulator stops answering after 40 frames; the message names frame 40 out of the
        // read's 211.
        QTest::newRow("time-out at frame 40")
            << QStringList{"--silent-after", "40"} << "read" << 5 << "time-out at frame 40 of 211";
        QTest::newRow("server closes at frame 40")
            << QStringList{"--tcp", "0", "--hangup-after", "40"} << "read" << 5
            << "link lost at frame 40 of 211: " + ktv::ScanServerClosed.translated();
        // A terminal that hangs up is found at once, as an adapter pulled out is: not a
        // processor that stopped answering.
        QTest::newRow("terminal hangs up at frame 40")
            << QStringList{"--hangup-after", "40"} << "read" << 5
            << "link lost at frame 40 of 211: " + ktv::LossPortGone.translated();
        // A file whose Type is not the expected model is refused, and the message names QMX-510ZT.
        QTest::newRow("bad file") << QStringList{} << "upload-bad" << 1 << "QMX-510ZT";
        QTest::newRow("missing file") << QStringList{} << "upload-missing" << 2 << "no such file";
    }
    void failures() {
        QFETCH(QStringList, simArgs);
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        QStringList args;
        if (command == "read") {
            args = {"read", dir.filePath("out.txt")};
        } else if (command == "upload-bad") {
            QFile bad(dir.filePath("bad.txt"));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("[Main]\nType=OTHER\n");
            bad.close();
            args = {"upload", bad.fileName()};
        } else {
            args = {"upload", dir.filePath("none.txt")};
        }
        const Run run = ktvCtl(args, sim.device);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // No row may leave out.txt behind; a failed read writes no partial file.
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
        if (command.startsWith("upload"))
            QCOMPARE(sim.frames().size(), 0); // a refused file sends nothing
    }

    void portsAndMonitor() {
        SimProcess sim;
        QVERIFY(sim.start());
        // The map is colon-separated and numbered from COM1: the missing path becomes COM1 and the
        // simulator COM2.
        const Run ports = ktvCtl({"ports"}, "/dev/ktv-none:" + sim.device);
        QCOMPARE(ports.exitCode, 0);
        QVERIFY(ports.out.contains(QRegularExpression("COM1 +/dev/ktv-none +missing")));
        QVERIFY(ports.out.contains(
            QRegularExpression("COM2 +" + QRegularExpression::escape(sim.device) + " +exists")));
        // The listing covers COM12 with a dash even though the map names only two ports.
        QVERIFY(ports.out.contains(QRegularExpression("COM12 +-")));

        // Over 0.5 s the monitor logs only the greeting sent and the 6E reply.
        const Run monitor = ktvCtl({"monitor", "--for", "0.5"}, sim.device);
        QCOMPARE(monitor.exitCode, 0);
        QCOMPARE(monitor.out, ktv::LogSentEntry.translated().arg("CD,E2,00,00,00,6E") + "\n" +
                                  ktv::LogReceivedEntry.translated().arg("6E") + "\n");

        // With the watch, its first burst of reads (a second after connecting) shows.
        const Run watching = ktvCtl({"monitor", "--watch", "--for", "2.5"}, sim.device);
        QCOMPARE(watching.exitCode, 0);
        // The expected frame is formatted as the log shows it: uppercase hex bytes separated by
        // commas.
        const QByteArray firstRead = ktv::ProcessorWatch::roundReads().front().frame.toByteArray();
        QVERIFY2(watching.out.contains(ktv::LogSentEntry.translated().arg(firstRead.toHex(',').toUpper())),
                 qPrintable(watching.out));
    }

    // read, upload and monitor say, port by port, why they found no processor when
    // they exit 3 or 4: a missing path, a silent line, another model, a port that
    // another ktv-ctl holds.
    void exitReasons_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read, missing") << "read"
                                       << "missing" << 3 << ktv::ScanNoSuchDevice.translated();
        QTest::newRow("upload, silent") << "upload"
                                        << "silent" << 3 << ktv::ScanNoAnswer.translated();
        QTest::newRow("monitor, silent") << "monitor"
                                         << "silent" << 3 << ktv::ScanNoAnswer.translated();
        QTest::newRow("read, other model") << "read"
                                           << "model" << 4 << ktv::ScanOtherModel.translated().arg("0x10");
        QTest::newRow("monitor, other model") << "monitor"
                                              << "model" << 4 << ktv::ScanOtherModel.translated().arg("0x10");
        QTest::newRow("compare, silent") << "compare"
                                         << "silent" << 3 << ktv::ScanNoAnswer.translated();
        QTest::newRow("compare, other model") << "compare"
                                              << "model" << 4 << ktv::ScanOtherModel.translated().arg("0x10");
        QTest::newRow("read, held by another program") << "read"
                                                       << "held" << 3 << ktv::ScanBusy.translated();
    }
    void exitReasons() {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        SimProcess sim;
        // The missing and held rows use a plain simulator; the missing row then ignores it and
        // uses a path that does not exist.
        QVERIFY(sim.start(kind == "silent"  ? QStringList{"--silent"}
                          : kind == "model" ? QStringList{"--model", "0x10"}
                                            : QStringList{}));
        const QString device = kind == "missing" ? QString("/dev/ktv-none") : sim.device;
        QProcess holder;
        if (kind == "held") {
            // A second ktv-ctl monitors the same port for 60 s to hold it during the tested run.
            holder.start(QStringLiteral(KTV_CTL_PATH), {"monitor", "--port", device, "--for", "60"});
            QString out;
            // Output is accumulated because readAllStandardOutput drains it. The wait ends once
            // the 6E reply appears, meaning the holder has connected.
            QTRY_VERIFY_WITH_TIMEOUT(
                (out += QString::fromUtf8(holder.readAllStandardOutput())).contains("6E"), 10000);
        }
        QStringList args;
        if (command == "upload" || command == "compare") {
            const QString preset = dir.filePath("preset.txt");
            QCOMPARE(ktvCtl({"preset", "defaults", preset}).exitCode, 0);
            args = {command, preset};
        } else if (command == "monitor") {
            args = {"monitor", "--for", "0.5"};
        } else {
            args = {"read", dir.filePath("out.txt")};
        }
        const Run run = ktvCtl(args, device);
        // The holder is ended before the checks, so a failing QCOMPARE does not leave it holding
        // the port.
        if (holder.state() != QProcess::NotRunning) {
            holder.terminate();
            holder.waitForFinished(5000);
        }
        QCOMPARE(run.exitCode, exitCode);
        // Each reason line has the "ktv-ctl:" prefix, three spaces, the port, then the reason.
        QVERIFY2(run.err.contains("ktv-ctl:   " + device + ": " + reason + "\n"), qPrintable(run.err));
    }

    // ports lists the map without touching a port; --probe scans it as the panel
    // does, writes no setting, and prints what each port did, up to the processor.
    void portsProbe() {
        SimProcess silent, other, good;
        QVERIFY(silent.start({"--silent"}));
        QVERIFY(other.start({"--model", "0x10"}));
        QVERIFY(good.start());
        // In map order the ports are COM1 (missing), COM2 (silent), COM3 (other model) and COM4
        // (the processor).
        const QString map = QStringList{"/dev/ktv-none", silent.device, other.device, good.device}.join(':');

        const Run listed = ktvCtl({"ports"}, map);
        QCOMPARE(listed.exitCode, 0);
        // Plain ports has no scan section, and the traces below show it sent nothing to any port.
        QVERIFY2(!listed.out.contains("scan:"), qPrintable(listed.out));
        QCOMPARE(good.frames(), QStringList());
        QCOMPARE(silent.frames(), QStringList());

        const Run probed = ktvCtl({"ports", "--probe"}, map);
        QCOMPARE(probed.exitCode, 0);
        QVERIFY2(probed.out.contains(
                     QRegularExpression("COM4 +" + QRegularExpression::escape(good.device) + " +exists")),
                 qPrintable(probed.out));
        // The scan reports the ports in map order, one indented line each, ending at the processor
        // it connected to.
        const QString scan = "\nscan:\n  /dev/ktv-none: " + ktv::ScanNoSuchDevice.translated() + "\n  " +
                             silent.device + ": " + ktv::ScanNoAnswer.translated() + "\n  " + other.device +
                             ": " + ktv::ScanOtherModel.translated().arg("0x10") + "\n  " + good.device +
                             ": " + ktv::ScanConnected.translated() + "\n";
        QVERIFY2(probed.out.endsWith(scan), qPrintable(probed.out));
        // The processor only got the greeting: probing reads and writes no setting.
        QCOMPARE(good.frames(), QStringList({"CD E2 00 00 00 6E"}));
    }

    // Over a map of several ports the scan greets them all at once: each line names the
    // port it crossed, each port's lines together.
    void monitorNamesThePorts() {
        SimProcess silent, good;
        QVERIFY(silent.start({"--silent"}));
        QVERIFY(good.start());
        const Run run = ktvCtl({"monitor", "--for", "0.5"}, silent.device + ":" + good.device);
        QCOMPARE(run.exitCode, 0);
        const QString identify = ktv::LogSentEntry.translated().arg("CD,E2,00,00,00,6E");
        // Both ports get the greeting, but only the processor's line has a reply. Each line
        // carries its port's name because the map holds two ports.
        QCOMPARE(run.out, silent.device + ": " + identify + "\n" + good.device + ": " + identify + "\n" +
                              good.device + ": " + ktv::LogReceivedEntry.translated().arg("6E") + "\n");
    }

    // How a timed monitor run ends, by what it found.
    void monitorExitCodes_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no processor") << QStringList{"--silent"} << "1" << 3 << "no processor found";
        QTest::newRow("wrong model") << QStringList{"--model", "0x10"} << "1" << 4 << "another model";
        // 1e10 seconds is outside the accepted --for range and is refused with exit 2.
        QTest::newRow("bad --for") << QStringList{} << "1e10" << 2 << "from 0.001 to 2147483";
    }
    void monitorExitCodes() {
        QFETCH(QStringList, simArgs);
        QFETCH(QString, seconds);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        const Run run = ktvCtl({"monitor", "--for", seconds}, sim.device);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // The processor's port goes away while monitored and does not come back: said so,
    // then exit 5.
    void monitorLinkLost() {
        // Through a link that goes with the simulator: its pseudo-terminal's number may be
        // handed to another test's simulator at once, and the monitor would find that one.
        SimProcess sim;
        // The link path lies in the simulator's own temporary directory.
        const QString device = sim.dir.filePath("sim");
        QVERIFY(sim.start({"--link", device}));
        QProcess monitor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without this, an inherited port map could point the monitor at other ports.
        env.remove("KTV_PANEL_PORTS");
        monitor.setProcessEnvironment(env);
        monitor.start(QStringLiteral(KTV_CTL_PATH), {"monitor", "--port", device, "--for", "3"});
        QString out;
        // The simulator is stopped only after the monitor has seen a reply, so the loss happens
        // mid-monitoring rather than during the scan.
        QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromUtf8(monitor.readAllStandardOutput()))
                                     .contains(ktv::LogReceivedEntry.translated().arg("6E")),
                                 10000);
        sim.stop();
        // The monitor must end on its own within 30 s once the port is gone.
        QVERIFY(monitor.waitForFinished(30000));
        const QString err = QString::fromUtf8(monitor.readAllStandardError());
        QCOMPARE(monitor.exitCode(), 5);
        QVERIFY2(err.contains(ktv::LossPortGone.translated()), qPrintable(err));
        QVERIFY2(err.contains("lost and not found again"), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(KtvCtlDeviceTest)
#include "tst_DeviceCommands.moc"
