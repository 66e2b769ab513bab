// The link at its real intervals (LinkTimings' defaults): 700 ms probe, 4000 ms answer
// time-out, 5000 ms keep-alive with a 4000 ms echo time-out, 1500 ms MUTE-off pause.

#include "core/texts/Texts.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QElapsedTimer>

using namespace ktv;

class LinkSlowTest : public QObject {
    Q_OBJECT
private slots:
    // The silent ports before the processor are greeted at the same time as it: the
    // panel connects after one probe time-out, not one for each of them.
    void probeTimeOutsBeforeTheThirdPort() {
        SilentPty first, second;
        SimProcess sim;
        QVERIFY(sim.start());
        const LinkTimings real;
        Panel panel{{first.device, second.device, sim.device}, real};
        QElapsedTimer clock;
        clock.start();
        QVERIFY(connectNow(panel.connection));
        QVERIFY(clock.elapsed() >= real.probeTimeout);
        QVERIFY(clock.elapsed() < 2 * real.probeTimeout);
    }

    // Two processors side by side for ten seconds: the one that echoes stays
    // connected, the one that does not is dropped 4 s after the first keep-alive.
    void keepAlive() {
        SimProcess echoing, mute;
        QVERIFY(echoing.start());
        QVERIFY(mute.start({"--no-echo"}));
        const LinkTimings real;
        Panel good{{echoing.device}, real}, bad{{mute.device}, real};
        QVERIFY(connectNow(good.connection));
        QVERIFY(connectNow(bad.connection));
        QElapsedTimer clock;
        clock.start();
        good.connection.start();
        bad.connection.start();
        const int dropAt = real.keepAlive + real.echoTimeout; // 9 s
        QTRY_COMPARE_WITH_TIMEOUT(bad.messages.size(), 1, dropAt + 2000);
        const qint64 droppedAfter = clock.elapsed();
        QVERIFY2(droppedAfter >= dropAt && droppedAfter < dropAt + 1000,
                 qPrintable(QString::number(droppedAfter)));
        QTest::qWait(int(2 * real.keepAlive + 500 - clock.elapsed()));
        QCOMPARE(echoing.trace().count("FC"), 2);
        QVERIFY(good.link.connected());
        QVERIFY(good.messages.isEmpty());
        QCOMPARE(bad.messages.size(), 1);
    }

    void answerTimeOutAndMutePause() {
        SimProcess sim;
        QVERIFY(sim.start({"--silent-after", "3"}));
        const LinkTimings real;
        Panel panel{{sim.device}, real};
        QVERIFY(connectNow(panel.connection));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(panel.edits.toggleMute(), ToggleOutcome::Toggled);
        QVERIFY(settled(panel.link));
        QVERIFY(clock.elapsed() < real.mutePause - 500); // MUTE on: no pause
        clock.restart();
        QCOMPARE(panel.edits.toggleMute(), ToggleOutcome::Toggled);
        QVERIFY(settled(panel.link));
        QVERIFY(clock.elapsed() >= real.mutePause); // MUTE off: the pause before the wait
        clock.restart();
        panel.edits.FaderWrite(Bank::Music, 0, 5);
        QVERIFY(settled(panel.link));
        QVERIFY(!panel.link.connected()); // the write failed
        QVERIFY(clock.elapsed() >= real.answerTimeout);
        QCOMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
    }
};

QTEST_GUILESS_MAIN(LinkSlowTest)
#include "tst_LinkTimings.moc"
