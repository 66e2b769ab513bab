// The simulated processor itself, as the tests and benchmarks run it.

#include "core/presets/PresetFile.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <csignal>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace ktv;

namespace {

// The first of `count` consecutive ports on 127.0.0.1 that are all free now.
int freePorts(int count) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTcpServer first;
        first.listen(QHostAddress::LocalHost);
        const int base = first.serverPort();
        std::vector<std::unique_ptr<QTcpServer>> rest;
        bool free = base + count - 1 <= 65535;
        for (int k = 1; k < count && free; ++k) {
            rest.push_back(std::make_unique<QTcpServer>());
            free = rest.back()->listen(QHostAddress::LocalHost, quint16(base + k));
        }
        if (free)
            return base;
    }
    return -1;
}

} // namespace

class KtvSimTest : public QObject {
    Q_OBJECT
private slots:
    // Nobody reads the simulator's answers (a hung panel that keeps the device open):
    // once the terminal's queue is full the answers are lost, as on a real line, and
    // the simulator keeps reading and stops when asked.
    void simAnswersNobodyReads() {
        SimProcess sim;
        QVERIFY(sim.start());
        const int fd = ::open(qPrintable(sim.device), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        const QByteArray frames = QByteArray("\xCD\xE2\x00\x00\x00\x6E", 6).repeated(1000);
        int written = 0;
        QElapsedTimer stalled;
        stalled.start();
        // Far more answers than the terminal holds (about 20 kB here).
        while (written < 40 * frames.size() && stalled.elapsed() < 2000) {
            const ssize_t n = ::write(fd, frames.constData(), size_t(frames.size()));
            if (n > 0) {
                written += int(n);
                stalled.restart();
            } else {
                QTest::qWait(10);
            }
        }
        ::close(fd);
        QVERIFY(written >= 40 * frames.size()); // the simulator kept reading
        sim.process.terminate();
        QVERIFY(sim.process.waitForFinished(3000));
    }

    // A preset name that is not UTF-8 cannot reach a file through Qt unchanged: the
    // simulator refuses it instead of loading or saving another file.
    void presetNameNotUtf8IsRefused_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("load") << "--load";
        QTest::newRow("save") << "--save";
    }
    void presetNameNotUtf8IsRefused() {
        QFETCH(QString, option);
        QTemporaryDir dir;
        QProcess sim;
        sim.setWorkingDirectory(dir.path());
        // QProcess passes arguments through UTF-8, so a shell makes the raw name.
        sim.start("/bin/sh", {"-c", "exec \"$0\" \"$1\" \"$(printf '\\377\\376-bad.txt')\"",
                              QStringLiteral(KTV_SIM_PATH), option});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(sim.readAllStandardError().contains("not valid UTF-8"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // One line per processor, the path the panel opens: terminals, or TCP ports on
    // 127.0.0.1 (consecutive from the one given, or each picked by the system for 0).
    void portsPrinted_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("terminals") << "pty";
        QTest::newRow("TCP, system's ports") << "any";
        QTest::newRow("TCP, consecutive ports") << "consecutive";
    }
    void portsPrinted() {
        QFETCH(QString, kind);
        const int base = kind == "consecutive" ? freePorts(3) : 0;
        QVERIFY(base >= 0);
        SimProcess sim;
        QVERIFY(sim.start(kind == "pty" ? QStringList{"--count", "3"}
                                        : QStringList{"--tcp", QString::number(base), "--count", "3"}));
        QCOMPARE(sim.devices.size(), 3);
        QCOMPARE(QSet<QString>(sim.devices.begin(), sim.devices.end()).size(), 3);
        for (int n = 0; n < 3; ++n) {
            if (kind == "pty")
                QVERIFY(sim.devices[n].startsWith("/dev/"));
            else
                QVERIFY(sim.devices[n].startsWith("tcp://127.0.0.1:"));
            if (kind == "consecutive")
                QCOMPARE(sim.devices[n], QStringLiteral("tcp://127.0.0.1:%1").arg(base + n));
            Panel panel({sim.devices[n]});
            QVERIFY(connectNow(panel.connection));
        }
    }

    // Each processor keeps its own settings, and with --save each saves its own
    // file: room.txt, room-2.txt.
    void eachProcessorHasItsOwnSettings_data() {
        QTest::addColumn<QStringList>("lineArgs");
        QTest::newRow("terminals") << QStringList{};
        QTest::newRow("TCP") << QStringList{"--tcp", "0"};
    }
    void eachProcessorHasItsOwnSettings() {
        QFETCH(QStringList, lineArgs);
        QTemporaryDir dir;
        SimProcess sim;
        QVERIFY(sim.start(lineArgs + QStringList{"--count", "2", "--save", dir.filePath("room.txt")}));
        {
            Panel second({sim.devices[1]});
            QVERIFY(connectNow(second.connection));
            second.state.setBankValue(Bank::Music, 0, 0, 3);
            QCOMPARE(uploadAll(second.bulk), TransferResult::Completed);
            Panel first({sim.devices[0]});
            QVERIFY(connectNow(first.connection));
            QCOMPARE(readAll(first.bulk), TransferResult::Completed);
            QCOMPARE(int(first.state.bankValue(Bank::Music, 0, 0)),
                     int(PanelState().bankValue(Bank::Music, 0, 0)));
        }
        sim.process.terminate();
        QVERIFY(sim.process.waitForFinished(3000));
        PanelState saved;
        QVERIFY(ImportPresetFile(saved, dir.filePath("room-2.txt")).ok());
        QCOMPARE(int(saved.bankValue(Bank::Music, 0, 0)), 3);
        QVERIFY(ImportPresetFile(saved, dir.filePath("room.txt")).ok());
        QCOMPARE(saved.bankValue(Bank::Music, 0, 0), PanelState().bankValue(Bank::Music, 0, 0));
    }

    // A second line reaches the same processor, as another program does through a serial
    // server: what it writes the first line reads. It answers plainly even when the
    // first line misbehaves on purpose.
    void secondLineSharesTheProcessor_data() {
        QTest::addColumn<QStringList>("lineArgs");
        QTest::newRow("terminals") << QStringList{};
        QTest::newRow("TCP") << QStringList{"--tcp", "0"};
        QTest::newRow("TCP, consecutive ports") << QStringList{"--tcp", QString::number(freePorts(4))};
    }
    void secondLineSharesTheProcessor() {
        QFETCH(QStringList, lineArgs);
        SimProcess sim;
        QVERIFY(sim.start(lineArgs + QStringList{"--count", "2", "--second-line", "--delay", "50"}));
        QCOMPARE(sim.secondDevices.size(), 2);
        if (lineArgs.size() == 2 && lineArgs[1] != "0")
            QCOMPARE(sim.secondDevices[1], QStringLiteral("tcp://127.0.0.1:%1").arg(lineArgs[1].toInt() + 3));
        // Music slot 0 of mode 0, given a value other than the factory's.
        const PanelState factory;
        const int address = factory.banks().address(Bank::Music, 0);
        const int value = factory.bankValue(Bank::Music, 0, 0) + 7;
        Panel behind({sim.secondDevices[1]});
        QVERIFY(connectNow(behind.connection));
        QElapsedTimer answer;
        answer.start();
        QVERIFY(sendAndWait(behind.link, Command::write(OpSet, 0, 0, address, value)).answered());
        QVERIFY(answer.elapsed() < 50); // --delay is the first line's
        Panel panel({sim.devices[1]});
        QVERIFY(connectNow(panel.connection));
        QCOMPARE(int(sendAndWait(panel.link, Command::ask(OpRead, 0, 0, address)).byte()), value);
        Panel other({sim.devices[0]});
        QVERIFY(connectNow(other.connection));
        QCOMPARE(int(sendAndWait(other.link, Command::ask(OpRead, 0, 0, address)).byte()),
                 int(factory.bankValue(Bank::Music, 0, 0)));
    }

    // On TCP one client is served at a time; after it has gone the next is served,
    // from a fresh line (nothing half received is kept).
    void nextConnectionAfterADrop() {
        SimProcess sim;
        QVERIFY(sim.startTcp());
        for (int round = 0; round < 3; ++round) {
            Panel panel({sim.device});
            QVERIFY(connectNow(panel.connection));
            panel.link.port().write(QByteArray("\xCD\x01", 2)); // half a frame, then gone
            panel.link.ClosePort();
        }
        QCOMPARE(sim.frames().count(QStringLiteral("CD E2 00 00 00 6E")), 3);
    }

    // A processor that hangs up (--hangup-after) is gone for good; the others serve on.
    void hangUpLeavesTheOthers() {
        SimProcess sim;
        QVERIFY(sim.startTcp({"--count", "2", "--hangup-after", "1"}));
        Panel first({sim.devices[0]});
        QVERIFY(connectNow(first.connection));
        QVERIFY(!sendAndWait(first.link, Command::ask(OpRead, 1, 0, 0)).answered());
        QVERIFY(!connectNow(first.connection));
        QCOMPARE(first.connection.lastScan().value(0).cause, PortScanCause::Refused);
        Panel second({sim.devices[1]});
        QVERIFY(connectNow(second.connection));
        QCOMPARE(sim.process.state(), QProcess::Running);
    }

    // --parent: the simulator ends when the process that started it does, however it ends;
    // one whose parent has already gone does not start at all.
    void endsWithItsParent() {
        QProcess shell;
        shell.start("sh", {"-c", "\"$0\" --tcp 0 --parent $$ >/dev/null & echo $!; wait", KTV_SIM_PATH});
        QVERIFY(shell.waitForReadyRead(5000));
        const pid_t simulator = pid_t(shell.readLine().trimmed().toInt());
        QVERIFY(simulator > 0);
        QTest::qWait(200);
        QVERIFY(::kill(simulator, 0) == 0);
        shell.kill();
        QVERIFY(shell.waitForFinished(5000));
        QVERIFY2(QTest::qWaitFor([&] { return processEnded(simulator); }, 5000),
                 "ktv-sim outlived its parent");
    }
    void parentAlreadyGone() {
        QProcess sim;
        // This test is the simulator's parent; process 1 is not.
        sim.start(QStringLiteral(KTV_SIM_PATH), {"--tcp", "0", "--parent", "1"});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 1);
        QVERIFY(sim.readAllStandardOutput().isEmpty());
    }

    void badLineOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no processors") << QStringList{"--count", "0"};
        QTest::newRow("port out of range") << QStringList{"--tcp", "65536"};
        QTest::newRow("negative port") << QStringList{"--tcp", "-1"};
        QTest::newRow("ports beyond the last") << QStringList{"--tcp", "65535", "--count", "2"};
        QTest::newRow("second lines beyond the last") << QStringList{"--tcp", "65535", "--second-line"};
        QTest::newRow("a link to a TCP port") << QStringList{"--tcp", "0", "--link", "/tmp/ktv-sim-tcp-link"};
        QTest::newRow("no parent process id") << QStringList{"--tcp", "0", "--parent", "0"};
    }
    void badLineOptions() {
        QFETCH(QStringList, args);
        QProcess sim;
        sim.start(QStringLiteral(KTV_SIM_PATH), args);
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(sim.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(KtvSimTest)
#include "tst_KtvSim.moc"
