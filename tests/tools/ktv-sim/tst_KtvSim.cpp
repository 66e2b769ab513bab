// The simulated processor itself, as the tests and benchmarks run it.

#include "tests/support/SimHelper.h"

#include <QElapsedTimer>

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
};

QTEST_GUILESS_MAIN(KtvSimTest)
#include "tst_KtvSim.moc"
