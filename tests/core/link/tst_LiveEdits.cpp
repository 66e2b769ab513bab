// The frame each edit writes and what the panel keeps, over the in-memory port and
// against the simulated processor.

#include "core/link/CommLog.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QSignalSpy>
#include <QTest>

using namespace ktv;

// Each slot builds its own panel, either over FakeLink's in-memory port or against a freshly
// started SimProcess, so no state carries from one slot to the next.
class LiveEditsTest : public QObject {
    Q_OBJECT
private slots:

    // Only the first row keeps position 7. An answer of 0x00 on a connected link, or no connection
    // at all, ends at NaturalKey once the answer has been handled.
    void keyChange_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("finalPosition");
        QTest::newRow("accepted") << true << 0x33 << 7;
        QTest::newRow("refused") << true << 0x00 << NaturalKey;
        QTest::newRow("not connected") << false << 0x33 << NaturalKey;
    }
    void keyChange() {
        QFETCH(bool, connected);
        QFETCH(int, answer);
        QFETCH(int, finalPosition);
        FakeLink f(connected);
        // The fake port answers every write with the row's single byte, whatever frame was
        // written.
        f.port->answer = [answer](const QByteArray&) { return bytes({answer}); };
        PanelState state;
        LiveEdits edits(f.link, state);
        // The position is stored before any answer arrives, so the next comparison holds in every
        // row, offline included.
        edits.keyChange(7);
        QCOMPARE(state.keyPosition(), 7); // shown at once
        if (connected)
            QCOMPARE(f.port->written, bytes({0xCD, 0x02, 0x0B, 0x00, 0x00, 0x07}));
        // The 120 ms wait gives the answer, or its absence, time to act before the final position
        // is checked.
        QTest::qWait(120);
        QCOMPARE(state.keyPosition(), finalPosition);
    }

    // Offline, both toggles report NotConnected and leave their flags off. Reset still brings the
    // input select from 2 back to 1, and no byte reaches the port.
    void muteAndLockNeedAConnection() {
        FakeLink f(false);
        PanelState state;
        LiveEdits edits(f.link, state);
        QCOMPARE(edits.toggleMute(), ToggleOutcome::NotConnected);
        QCOMPARE(edits.toggleLock(), ToggleOutcome::NotConnected);
        QVERIFY(!state.mute() && !state.lock());
        state.setInputSelect(2);
        edits.reset();
        QCOMPARE(state.inputSelect(), 1);
        QVERIFY(f.port->written.isEmpty());
    }

    // With every write acknowledged, the lock toggles without a frame, while the mute writes one
    // frame ending in 01.
    void lockWritesNothing() {
        FakeLink f;
        f.ackAll();
        PanelState state;
        LiveEdits edits(f.link, state);
        QCOMPARE(edits.toggleLock(), ToggleOutcome::Toggled);
        QVERIFY(state.lock());
        QVERIFY(f.port->written.isEmpty());
        QCOMPARE(edits.toggleMute(), ToggleOutcome::Toggled);
        QCOMPARE(f.port->written, bytes({0xCD, 0x02, 0x07, 0x00, 0x00, 0x01}));
    }

    // Which frame each edit writes, and where it is stored.
    void liveEdits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("MUSIC3 1KHz to 13") << "music" << QStringList{"CD 02 00 02 03 0D"};
        QTest::newRow("EFF2 row") << "eff" << QStringList{"CD 02 02 15 52 05"};
        QTest::newRow("SUB Invert on") << "subinvert" << QStringList{"CD 02 00 00 1C 01"};
        QTest::newRow("mic master volume limited") << "mastervolume" << QStringList{"CD 02 06 00 01 3C"};
        QTest::newRow("input AUX") << "input" << QStringList{"CD 02 0C 00 00 02"};
        QTest::newRow("EX on") << "exciter" << QStringList{"CD 02 0A 00 00 01"};
        QTest::newRow("key #2") << "key" << QStringList{"CD 02 0B 00 00 07"};
        QTest::newRow("mute on, then off") << "mute" << QStringList{"CD 02 07 00 00 01", "CD 02 07 00 00 00"};
        QTest::newRow("lock") << "lock" << QStringList{};
        QTest::newRow("reset") << "reset" << QStringList{};
    }
    // Each row starts its own simulator, connects, applies one edit and compares every frame the
    // simulator recorded after its first against the row's list, so only the edit's own frames
    // count.
    void liveEdits() {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        LiveEdits& e = panel.edits;
        PanelState& s = panel.state;
        if (edit == "music") {
            // With music mode 2 selected, fader 3 set to 13 is stored in mode 2 only; the other
            // five modes keep 10.
            s.setMusicMode(2);
            e.FaderWrite(Bank::Music, 3, 13);
            for (int mode = 0; mode < 6; ++mode)
                QCOMPARE(int(s.bankValue(Bank::Music, mode, 3)), mode == 2 ? 13 : 10);
        } else if (edit == "eff") {
            // Echo selector 21 makes the EFF write land in row 1, while row 0 keeps 8; the frame
            // carries 15, which is 21 in hex.
            s.setEchoSelector(21);
            e.FaderWrite(Bank::Eff, 0, 5);
            QCOMPARE(int(s.bankValue(Bank::Eff, 1, 0)), 5);
            QCOMPARE(int(s.bankValue(Bank::Eff, 0, 0)), 8);
        } else if (edit == "subinvert") {
            // Switch 17 turned on stores 1 at index 17 of music mode 0.
            e.musicSwitchWrite(17, true);
            QCOMPARE(int(s.bankValue(Bank::Music, 0, 17)), 1);
        } else if (edit == "mastervolume") {
            // Confirming 60 in power-on field 4 caps group 1, so asking for 70 returns and stores
            // 60; the frame ends in 3C, which is 60.
            s.setPowerOnText(4, "60");
            QVERIFY(s.ValidatePowerOnField(4));
            QCOMPARE(e.masterVolumeWrite(1, 70), 60);
            QCOMPARE(s.masterVolume(1), 60);
        } else if (edit == "input") {
            e.selectInput(2);
        } else if (edit == "exciter") {
            e.setExciter(true);
        } else if (edit == "key") {
            e.keyChange(7);
            // The simulator accepts the key, so after the wait the position is still 7.
            QTest::qWait(100);
            QCOMPARE(s.keyPosition(), 7); // accepted: stays
        } else if (edit == "mute") {
            // Two toggles write 01 and then 00, and mute ends off.
            QCOMPARE(e.toggleMute(), ToggleOutcome::Toggled);
            QCOMPARE(e.toggleMute(), ToggleOutcome::Toggled);
            QVERIFY(!s.mute());
        } else if (edit == "lock") {
            QCOMPARE(e.toggleLock(), ToggleOutcome::Toggled);
            QVERIFY(s.lock());
        } else if (edit == "reset") {
            // Reset keeps the selected music mode 3 but returns the value set to 1 back to 10. The
            // row expects no frame.
            s.setMusicMode(3);
            s.setBankValue(Bank::Music, 3, 0, 1);
            e.reset();
            QCOMPARE(s.musicMode(), 3);
            QCOMPARE(int(s.bankValue(Bank::Music, 3, 0)), 10);
        }
        // The link must settle before frames are compared, and it must still be connected
        // afterwards.
        QVERIFY(settled(panel.link));
        QCOMPARE(sim.frames().mid(1), expected);
        QVERIFY(panel.link.connected());
    }

    // The trailing true stores 2 at index 8 in all six mic modes, yet only one frame goes out, and
    // its fourth byte is 04, the selected mode.
    void valueGlobalStoresEveryMode() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.state.setMicMode(4);
        panel.edits.FaderWrite(Bank::Mic, 8, 2, true);
        for (int mode = 0; mode < 6; ++mode)
            QCOMPARE(int(panel.state.bankValue(Bank::Mic, mode, 8)), 2);
        QVERIFY(settled(panel.link));
        QCOMPARE(sim.frames().mid(1).size(), 1);
        QVERIFY(sim.frames().last().startsWith("CD 02 01 04 "));
    }

    // kind 0 selects a music mode, 1 a mic mode and 2 an echo preset. count is the number of
    // frames the selection writes, each beginning with the prefix; for example, MUSIC4 at index 3
    // writes 18 frames starting CD 02 00 03.
    void modeSelections_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("MUSIC4") << 0 << 3 << 18 << "CD 02 00 03 ";
        QTest::newRow("MIC2") << 1 << 1 << 9 << "CD 02 01 01 ";
        QTest::newRow("KTV2") << 2 << 1 << 8 << "CD 02 02 01 ";
        QTest::newRow("EFF2") << 2 << 3 << 10 << "CD 02 02 15 ";
    }
    void modeSelections() {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, prefix);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        // busyChanged must fire exactly twice over the whole selection.
        QSignalSpy busy(&panel.edits, &LiveEdits::busyChanged);
        if (kind == 0)
            panel.edits.selectMusicMode(index);
        else if (kind == 1)
            panel.edits.selectMicMode(index);
        else
            panel.edits.SelectEchoPreset(index);
        QVERIFY(settled(panel.link));
        QVERIFY(panel.link.connected()); // every write answered
        const QStringList frames = sim.frames().mid(1);
        QCOMPARE(frames.size(), count);
        for (const QString& f : frames)
            QVERIFY2(f.startsWith(prefix), qPrintable(f));
        // Offset 12 of the frame text is its fifth byte, since each byte takes three characters.
        if (kind == 2)
            QCOMPARE(frames[0].mid(12, 2), QStringLiteral("52")); // Echo-A Rep
        QCOMPARE(busy.count(), 2);
    }

    // A Panel without a device still takes every edit into its state; the master volume asked at
    // 90 comes back as 80.
    void offlineEditsWriteNothing() {
        Panel panel;
        panel.state.setMusicMode(1);
        panel.edits.FaderWrite(Bank::Music, 0, 4);
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 1, 0)), 4);
        panel.edits.selectMicMode(3);
        QCOMPARE(panel.state.micMode(), 3);
        QCOMPARE(panel.edits.masterVolumeWrite(0, 90), 80);
    }

    void keyResetFromTheLine() {
        SimProcess sim;
        // The simulator resets the key on its own every 100 ms. The panel falls back to NaturalKey
        // without writing in reply, so only the 09 frame is recorded.
        QVERIFY(sim.start({"--key-reset-every", "100"}));
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.edits.keyChange(9);
        QCOMPARE(panel.state.keyPosition(), 9);
        QTRY_COMPARE(panel.state.keyPosition(), NaturalKey);
        QCOMPARE(sim.frames().mid(1), QStringList{"CD 02 0B 00 00 09"}); // nothing sent back
    }

    void refusedKeyFallsBack() {
        SimProcess sim;
        // After the refusal a fallback stays pending until the position returns to NaturalKey, and
        // the link remains connected throughout.
        QVERIFY(sim.start({"--refuse-key"}));
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.edits.keyChange(2);
        QVERIFY(settled(panel.link));
        QVERIFY(panel.edits.keyFallbackPending());
        QTRY_COMPARE(panel.state.keyPosition(), NaturalKey);
        QVERIFY(panel.link.connected());
    }

    // Noise on the line between acknowledged writes changes nothing.
    void noiseIsIgnored() {
        SimProcess sim;
        // With noise from the simulator on the line, connecting needs connectThroughNoise. Three
        // mode selections must then settle with the link connected and no message shown.
        QVERIFY(sim.start({"--noise-every", "3"}));
        Panel panel({sim.device});
        QVERIFY(connectThroughNoise(panel.connection));
        for (int i = 0; i < 3; ++i)
            panel.edits.selectMusicMode(i);
        QVERIFY(settled(panel.link));
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(LiveEditsTest)
#include "tst_LiveEdits.moc"
