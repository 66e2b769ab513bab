// The connect-time synchronisation: the current modes read, then written, what the
// processor plays read; every frame against the simulated processor, and what an
// out-of-step processor may not put on the panel.

#include "core/link/BulkTransfers.h"
#include "core/link/EditStep.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv;

class ConnectSyncTest : public QObject {
    Q_OBJECT
private slots:
    void syncAfterConnect_data() {
        QTest::addColumn<int>("echoIndex");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("lastEchoFrame");
        QTest::addColumn<QString>("lastEchoRead");
        QTest::newRow("KTV1") << 0 << 77 << "CD 02 02 00 51 3F"
                              << "CD 01 02 00 51 00";
        QTest::newRow("EFF2") << 3 << 81 << "CD 02 02 15 6F 50"
                              << "CD 01 02 15 6F 00";
    }
    void syncAfterConnect() {
        QFETCH(int, echoIndex);
        QFETCH(int, total);
        QFETCH(QString, lastEchoFrame);
        QFETCH(QString, lastEchoRead);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device}, ShortTimings(), true);
        panel.edits.SelectEchoPreset(echoIndex);
        panel.edits.selectMusicMode(4);
        // A power-on upper limit below the processor's master volume of 30.
        panel.state.setPowerOnText(3, "10");
        QVERIFY(panel.state.ValidatePowerOnField(3));
        panel.state.setPowerOnText(4, "25");
        QVERIFY(panel.state.ValidatePowerOnField(4));
        QVERIFY(connectNow(panel.connection));
        QVERIFY(settled(panel.link));
        // The synchronisation, then the mic master volume it lowered to 25, written. The
        // current modes are read before they are written.
        const QStringList frames = sim.frames().mid(1);
        QCOMPARE(frames.size(), total + 1);
        QCOMPARE(total, syncFrames(panel.state.echoSelector()));
        const int modeSlots = currentModeSlots(panel.state.echoSelector());
        QCOMPARE(frames.first(), QStringLiteral("CD 01 00 04 00 00"));
        QCOMPARE(frames[modeSlots - 1], lastEchoRead);
        QCOMPARE(frames[modeSlots], QStringLiteral("CD 02 00 04 00 0A"));
        QCOMPARE(frames[total - 8], lastEchoFrame);
        QCOMPARE(frames[total - 7], QStringLiteral("CD 01 06 00 00 00"));
        QCOMPARE(frames[total - 1], QStringLiteral("CD 01 0C 00 00 00"));
        QCOMPARE(frames.last(), QStringLiteral("CD 02 06 00 01 19"));
        QCOMPARE(panel.state.masterVolume(1), 25);
        QCOMPARE(panel.state.masterVolume(0), 20);
        QCOMPARE(panel.link.progress(), 100);
    }

    // Connecting writes the panel's current modes over the processor's: what the
    // processor held there is read first, and one step takes it back, writing it again.
    // Nothing is told when the processor held what the panel writes.
    void connectKeepsAWayBack_data() {
        QTest::addColumn<bool>("tuned");
        QTest::newRow("a tuned room") << true;
        QTest::newRow("the panel's own settings") << false;
    }
    void connectKeepsAWayBack() {
        QFETCH(bool, tuned);
        QTemporaryDir dir;
        PanelState room;
        room.setEchoSelector(21); // EFF2, the panel's too
        if (tuned) {
            room.setBankValue(Bank::Music, 0, 2, 3);
            room.setBankValue(Bank::Mic, 0, 8, 1);
            room.setBankValue(Bank::Eff, 1, 9, 7);
            room.setBankValue(Bank::Music, 5, 0, 9); // not a current mode: never written
        }
        QVERIFY(SavePresetFile(room, dir.filePath("room.txt")).ok());
        SimProcess sim;
        QVERIFY(sim.start({"--load", dir.filePath("room.txt")}));
        Panel panel({sim.device}, ShortTimings(), true);
        panel.edits.SelectEchoPreset(3);
        PanelState before;
        before.assign(panel.state);
        std::vector<EditStep> steps;
        QObject::connect(&panel.edits, &LiveEdits::edited,
                         [&steps](const EditStep& s) { steps.push_back(s); });
        QVERIFY(connectNow(panel.connection));
        QVERIFY(settled(panel.link));
        QCOMPARE(int(steps.size()), tuned ? 1 : 0);
        QVERIFY(panel.state.banks() == before.banks());
        if (!tuned)
            return;
        const EditStep step = steps.front();
        QCOMPARE(step.kind(), EditStep::Kind::Connect);
        QCOMPARE(step.name(), ConnectWrittenName.translated());

        const int written = sim.frames().size();
        panel.edits.undo(step);
        QVERIFY(settled(panel.link));
        QCOMPARE(sim.frames().size(), written + currentModeSlots(21));
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        QVERIFY(panel.state.banks() == room.banks());

        panel.edits.redo(step);
        QVERIFY(settled(panel.link));
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        before.setBankValue(Bank::Music, 5, 0, 9);
        QVERIFY(panel.state.banks() == before.banks());
    }

    // The synchronisation takes what the processor plays only from answers in step with
    // their frames: a processor that answers every frame twice would otherwise put its
    // acknowledge byte (51) on the faders and Mute and Lock on.
    void syncTakesOnlyAnswersInStep_data() {
        QTest::addColumn<bool>("twice");
        QTest::addColumn<int>("musicVolume");
        QTest::addColumn<int>("result");
        QTest::newRow("in step") << false << 60 << int(TransferResult::Completed);
        QTest::newRow("every frame answered twice") << true << 60 << int(TransferResult::ReadError);
        QTest::newRow("a master volume beyond its fader") << false << 81 << int(TransferResult::ReadError);
    }
    void syncTakesOnlyAnswersInStep() {
        QFETCH(bool, twice);
        QFETCH(int, musicVolume);
        QFETCH(int, result);
        FakeLink f;
        const int played[] = {musicVolume, 50, 40};
        f.port->answer = [&](const QByteArray& w) {
            QByteArray answer = bytes({0x33});
            if (w.size() == 1)
                answer = w; // the keep-alive's echo
            else if (w[1] == char(OpRead))
                answer = bytes({w[2] == char(GroupMasterVolume) ? played[int(w[4])] : 0});
            return twice ? answer + answer : answer;
        };
        PanelState state;
        for (int g = 0; g < VolumeGroupCount; ++g)
            state.setMasterVolume(g, 10 + g);
        PanelState before;
        before.assign(state);
        BulkTransfers bulk(f.link, state);
        QSignalSpy told(&bulk, &BulkTransfers::synchronised);
        QCOMPARE(int(::syncAfterConnect(bulk)), result);
        QCOMPARE(told.count(), 1);
        if (result == int(TransferResult::Completed)) {
            QCOMPARE(state.masterVolume(0), 60);
            QCOMPARE(state.masterVolume(2), 40);
            QVERIFY(!state.mute() && !state.lock());
        } else {
            QVERIFY(state.sameSettings(before));
        }
    }
};

QTEST_GUILESS_MAIN(ConnectSyncTest)
#include "tst_ConnectSync.moc"
