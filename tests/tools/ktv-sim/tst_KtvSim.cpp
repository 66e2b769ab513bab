// The simulated processor itself, as the tests and benchmarks run it.

#include "tests/support/SimHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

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
};

QTEST_GUILESS_MAIN(KtvSimTest)
#include "tst_KtvSim.moc"
