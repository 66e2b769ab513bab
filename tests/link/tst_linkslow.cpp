// The link at its real intervals: 700 ms probe, 4000 ms answer time-out, 5000 ms
// keep-alive with a 4000 ms echo time-out, 1500 ms MUTE-off pause.

#include "core/texts/Texts.h"
#include "LinkTestSupport.h"
#include "SimHelper.h"

#include <QElapsedTimer>

using namespace ktv;

class LinkSlowTest : public QObject {
    Q_OBJECT
private slots:
    void probeTimeOutsBeforeTheThirdPort() {
        SilentPty first, second;
        SimProcess sim;
        QVERIFY(sim.start());
        setPanelPorts({first.device, second.device, sim.device});
        Panel panel{LinkTimings()};
        QElapsedTimer clock;
        clock.start();
        QVERIFY(panel.connection.ConnectDevice());
        QVERIFY(clock.elapsed() >= 1400);
        QVERIFY(clock.elapsed() < 2500);
    }

    // Two processors side by side for ten seconds: the one that echoes stays
    // connected, the one that does not is dropped 4 s after the first keep-alive.
    void keepAlive() {
        SimProcess echoing, mute;
        QVERIFY(echoing.start());
        QVERIFY(mute.start({"--no-echo"}));
        Panel good{LinkTimings()}, bad{LinkTimings()};
        setPanelPorts({echoing.device});
        QVERIFY(good.connection.ConnectDevice());
        setPanelPorts({mute.device});
        QVERIFY(bad.connection.ConnectDevice());
        QElapsedTimer clock;
        clock.start();
        good.connection.start();
        bad.connection.start();
        QTRY_COMPARE_WITH_TIMEOUT(bad.messages.size(), 1, 11000);
        const qint64 droppedAfter = clock.elapsed();
        QVERIFY2(droppedAfter >= 9000 && droppedAfter < 10000, qPrintable(QString::number(droppedAfter)));
        QTest::qWait(int(10500 - clock.elapsed()));
        QCOMPARE(echoing.trace().count("FC"), 2);
        QVERIFY(good.link.connected());
        QVERIFY(good.messages.isEmpty());
        QCOMPARE(bad.messages.size(), 1);
    }

    void answerTimeOutAndMutePause() {
        SimProcess sim;
        QVERIFY(sim.start({"--silent-after", "3"}));
        setPanelPorts({sim.device});
        Panel panel{LinkTimings()};
        QVERIFY(panel.connection.ConnectDevice());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(panel.edits.ToggleMute(), QString());
        QVERIFY(clock.elapsed() < 1000); // MUTE on: no pause
        clock.restart();
        QCOMPARE(panel.edits.ToggleMute(), QString());
        QVERIFY(clock.elapsed() >= 1500); // MUTE off: the pause before the wait
        clock.restart();
        QVERIFY(!panel.edits.FaderWrite(Bank::Music, 0, 5));
        QVERIFY(clock.elapsed() >= 4000);
        QCOMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
    }
};

QTEST_GUILESS_MAIN(LinkSlowTest)
#include "tst_linkslow.moc"
